// stock_car_properties.h — the per-car data on every car template: identity, level, price,
// factory paint and parts, stock performance and camera distance.
#pragma once
#include <array>
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace redline {

class StockCarProperties : public rl::Component {
 public:
  std::string carID;        // three digits, prefix of the car's keys
  std::string displayName;  // the name the showroom shows ("" none)
  int requiredLevel = 1;    // price factor of parts and upgrades
  int price = 0;            // in cash, or in diamonds when diamondPrice
  bool diamondPrice = false;
  rl::Color stockColor{1, 1, 1, 1};
  float stockBodySoftness = 0.97f;
  rl::Color stockRimColor{0.8f, 0.8f, 0.8f, 1};
  std::string stockTireSizeID = "040";
  std::string stockRimID = "010";
  bool adjustFrontLens = false;
  float stockTorque = 300;      // engine torque before upgrades
  float stockTopSpeed = 180;    // km/h before upgrades
  float stockHandling = 0.3f;   // steering-assist strength before upgrades
  float stockGearDelay = 0.4f;  // seconds per gear shift before upgrades
  float stockRimMetallic = 0.5f;
  float stockRimSoftness = 0.8f;
  rl::Color stockWindowColor{0.05f, 0.05f, 0.08f, 0.6f};
  float stockCamber = 0;
  float stockSuspensionHeight = 0.2f;  // suspension travel, metres
  float stockLevelPointMultiplier = 1;
  float stockCarViewDistance = 5.5f;  // chase-camera distance, metres
  rl::Color stockCaliperColor{0.8f, 0.1f, 0.1f, 1};
  float stockOffroadAbility = 1;
  float weight = 1200;            // kg
  float stockFrontPositionX = 0;  // measured by the garage when it builds the car
  float stockRearPositionX = 0;
  std::array<rl::Ref<rl::GameObject>, 4> tiresFirst{};
  std::array<rl::Ref<rl::GameObject>, 4> rimsFirst{};
  float headLensStrenght = 1;  // headlight flare strength

  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;
};

}  // namespace redline
