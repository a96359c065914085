/*
 * Instantiates the named icon under the marker, then picks what its badge shows from the
 * EventProperties on the same object. Awake reads the name that Load fills in; an empty name, a
 * failed instantiation or a missing record each end it early.
 */
#include "gameplay/events/event_icon_spawner.h"

#include <nlohmann/json.hpp>

#include "gameplay/world/event_properties.h"
#include "platform/engine/field_reader.h"
#include "platform/engine/templates.h"
#include "platform/ui/label.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

namespace {

// The event number as a whole number ("3" -> 3); 0 for text that is not one.
int EventNumber(const std::string& text) {
  int n = 0;
  for (char c : text) {
    // The size test comes before the multiplication, so n never passes 1000009 and cannot
    // overflow; empty text skips the loop and gives 0.
    if (c < '0' || c > '9' || n > 100000) return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

void ShowChild(rl::GameObject* icon, size_t index, bool show) {
  if (icon && index < icon->childCount()) icon->child(index)->SetActive(show);
}

}  // namespace

rl::Label* EventIconSpawner::DifficultyLabel(rl::GameObject* icon) {
  rl::GameObject* o = icon;
  for (int depth = 0; depth < 3; ++depth) {
    if (!o || o->childCount() == 0) return nullptr;
    o = o->child(0);
  }
  return o->GetComponent<rl::Label>();
}

void EventIconSpawner::Load(const nlohmann::json& data, rl::TemplateContext& context) {
  rl::FieldReader(data, context, *gameObject()).String("iconNameToSpawn", iconNameToSpawn);
}

void EventIconSpawner::Awake() {
  if (iconNameToSpawn.empty()) return;
  rl::GameObject* made =
      rl::Instantiate("Events/Icons/" + iconNameToSpawn, gameObject(), transform().position(), rl::IdentityQuat());
  icon_ = made;
  if (!made) return;
  const EventProperties* record = gameObject()->GetComponent<EventProperties>();
  if (!record) return;
  rl::Label* badge = DifficultyLabel(made);
  const std::string& type = record->eventType;
  if (type == "FreeMoney") {
    const bool cash = record->eventNo == "0";
    const bool diamond = record->eventNo == "1";
    // A free-money number other than "0" or "1" leaves the icon just as its template made it.
    if (!cash && !diamond) return;
    if (badge) badge->SetText(cash ? "CASH" : "DIAMOND");
    ShowChild(made, 3, cash);
    ShowChild(made, 4, diamond);
    return;
  }
  // These two kinds get no level number; their badge is left untouched here.
  if (type == "SpeedCamera" || type == "JumpX") return;
  // Stored levels count from 0, so a stored 0 is shown as "1".
  if (badge) badge->SetText(std::to_string(SaveData::GetInt(keys::Event(type, EventNumber(record->eventNo))) + 1));
}

}  // namespace redline
