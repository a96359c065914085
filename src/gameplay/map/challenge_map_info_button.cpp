// challenge_map_info_button.cpp — opening the shared event popup from a map cursor.
#include "gameplay/map/challenge_map_info_button.h"

#include "core/number_format.h"
#include "core/the_manager.h"
#include "gameplay/map/cursor_properties.h"
#include "gameplay/map/map_popup.h"
#include "gameplay/world/event_properties.h"
#include "platform/ui/label.h"

namespace redline {

// Passes the parent's position, since the button sits on a child of the cursor; a button without a
// parent uses its own. Nothing happens without a cursor or popup, while a missing event record
// still opens the popup, with a reward of 0 and the cursor's name.
void ChallengeMapInfoButton::OnClick() {
  CursorProperties* c = cursor.get();
  rl::GameObject* popup = TheManager::mapInfo.mapChallengeInfoParent.get();
  if (!c || !popup) return;
  OpenMapPopup(*popup, gameObject()->parent() ? *gameObject()->parent() : *gameObject());
  const EventProperties* e = c->eventProperties.get();
  if (rl::Label* bet = TheManager::mapInfo.mapChallengeBetLabel.get()) bet->SetText(FormatN0(e ? e->cashReward : 0));
  if (rl::Label* name = TheManager::mapInfo.mapChallengeNameLabel.get()) name->SetText(c->cursorEventName);
}

}  // namespace redline
