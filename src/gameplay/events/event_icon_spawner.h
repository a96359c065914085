// event_icon_spawner.h — EventIconSpawner: on an event marker's trigger object. When created it puts the
// icon "Events/Icons/" + iconNameToSpawn at its own position (unturned) as its child and, when the object
// carries an EventProperties, fills the icon's level badge (the label at child 0 / child 0 / child 0 of
// the icon): the event's stored level + 1 for the staged kinds; "CASH" or "DIAMOND" for a free-money
// offer, which also shows the icon's child 3 (cash) or child 4 (diamond) and hides the other.
#pragma once
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rl {
class Label;
}

namespace redline {

class EventIconSpawner : public rl::Component {
 public:
  std::string iconNameToSpawn;

  // The icon made, or null (no name, or no such template).
  rl::GameObject* icon() const { return icon_.get(); }
  // The level badge of an icon (child 0 / child 0 / child 0), or null.
  static rl::Label* DifficultyLabel(rl::GameObject* icon);

  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Awake() override;

 private:
  rl::Ref<rl::GameObject> icon_;
};

}  // namespace redline
