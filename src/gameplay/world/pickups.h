// pickups.h — things the car picks up on its way.
//
//   ItemProperties     (tag "item")     a collectible item; gone for good once collected
//   DiamondProperties  (tag "diamond")  a collectible diamond; gone for good once collected
//   PickupTrigger      (tag "pickup")   repair, double score, tyre burst, new tyres: when the
//                      player's car touches it, it hides itself and runs `operation` by name on
//                      the scene's controllers ("RepairCarTrigger", "DoubleScoreTrigger",
//                      "BurnedTires", "TireTrigger")
// The car's trigger handler does the collecting of items and diamonds; what they remember is
// the player's stored key, read when the pick-up is created.
#pragma once
#include <string>

#include "platform/engine/component.h"

namespace redline {

class ItemProperties : public rl::Component {
 public:
  std::string itemType, itemID;
  // The stored key of this item: player prefix + type + id.
  std::string Key() const;
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Awake() override;
};

class DiamondProperties : public rl::Component {
 public:
  std::string diamondID;
  // The stored key: player prefix + "DiamondCollected" + id.
  std::string Key() const;
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Awake() override;
};

class PickupTrigger : public rl::Component {
 public:
  std::string operation;
  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
  void OnTriggerEnter(const rl::Contact& other) override;
};

}  // namespace redline
