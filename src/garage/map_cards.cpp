// map_cards.cpp — MapKeeper's fields, the press on a card, and the cards' scaling.
#include "garage/map_cards.h"

#include <algorithm>
#include <cmath>

#include "garage/main_garage_manager.h"
#include "platform/engine/field_reader.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_layout.h"

namespace redline {

// The title and scene name are mandatory, and the price is read with limits of 0 and one billion,
// which fit a 32-bit int.
void MapKeeper::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader r(data, context, *gameObject());
  r.String("mapID", mapID);
  r.String("mapTitle", mapTitle, rl::Need::Required);
  r.Int("mapPrice", mapPrice, 0, 1'000'000'000);
  r.String("mapSceneName", mapSceneName, rl::Need::Required);
  r.Bool("trafficMode", trafficMode);
}

MapButton::MapButton() { ExposeAll(this, {{"OnClick", &MapButton::OnClick}}); }

void MapButton::OnClick() {
  MainGarageManager* garage = mgm ? mgm : MainGarageManager::Instance;
  if (!garage) return;
  const int n = garage->currentMapArrayNo;
  // The index comes from MapParentSizeSetter::Update. A press on a side card ends here, before
  // mapKeepers is read with the same index, so the two lists must stay parallel.
  if (n < 0 || size_t(n) >= garage->mapParents.size() || garage->mapParents[size_t(n)].get() != gameObject()) return;
  MapKeeper* keeper = garage->mapKeepers[size_t(n)].get();
  if (!keeper) return;
  // UnlockMap takes no arguments, so the price must be in the manager before the call.
  garage->currentPrice = keeper->mapPrice;
  garage->UnlockMap();
}

float MapParentSizeSetter::ScaleAt(float offset) {
  // At offset 0 the quotient 0.8 is raised to 1, so a card keeps full size up to 0.25 units away.
  // A neighbour at 1.35 gives 1.88, cut to 1.8, and is drawn at about 0.56.
  const float f = std::clamp((std::fabs(offset) + 1.0f) / 1.25f, 1.0f, 1.8f);
  return 1.0f / f;
}

void MapParentSizeSetter::Update() {
  MainGarageManager* garage = mgm ? mgm : MainGarageManager::Instance;
  if (!garage || garage->mapParents.empty()) return;
  const rl::UiLayout layout;
  const float viewX = layout.ReferenceRect(*gameObject()).center().x;
  // Every scale is positive, so the first existing card beats -1; if all are null, index 0 stands.
  p = -1;
  n = 0;
  // 1.35 map units between two cards' centres.
  const float unitsPerPixel = 1.35f / kCardSpacing;
  for (i = 0; i < int(garage->mapParents.size()); ++i) {
    rl::GameObject* card = garage->mapParents[size_t(i)].get();
    if (!card) continue;
    // The rectangle before this frame's scale: the scale is about the card's centre.
    const float offset = (layout.ReferenceRect(*card).center().x - viewX) * unitsPerPixel;
    const float s = ScaleAt(offset);
    card->transform().SetLocalScale({s, s, 1});
    // Strictly greater: of two equally large cards the earlier one stays centred.
    if (s > p) {
      p = s;
      n = i;
    }
  }
  garage->currentMapArrayNo = n;
  if (rl::Button* start = garage->ui.nextMapButton.get()) {
    // A missing keeper counts as locked.
    MapKeeper* keeper = garage->mapKeepers[size_t(n)].get();
    const bool ready = keeper && keeper->unlocked;
    if (start->isEnabled() != ready) start->SetIsEnabled(ready);
  }
  // Called last, after currentMapArrayNo has this frame's value.
  garage->SetActiveMapArrows();
}

}  // namespace redline
