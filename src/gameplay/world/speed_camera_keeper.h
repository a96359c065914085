// speed_camera_keeper.h — SpeedCameraKeeper: (tag "speedCamera") the speed a camera asks for (km/h).
// When the camera is placed it asks 10 km/h less for each lower-speed offer the player has bought
// for it in the current league, but never less than its lowest speed, so that it stays winnable.
//   requiredSpeed  km/h the camera asks for (lowered when placed)
//   lowestSpeed    km/h the offers cannot take it below: what the stock car reaches on its approach
//                  (never below 30, where no pass is judged)
#pragma once
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace redline {

class SpeedCameraKeeper : public rl::Component {
 public:
  static constexpr float kLowerStep = 10;        // km/h an offer takes off
  static constexpr float kJudgedFromSpeed = 30;  // km/h: slower passes are not judged

  float requiredSpeed = 0;  // km/h
  float lowestSpeed = kJudgedFromSpeed;
  float baseSpeed = 0;  // km/h, as the template set it

  // The car's speed as a ramp or a camera judges it: km/h to the hundredth, so that a car driven
  // at exactly a limit is not judged by the last bit of a float.
  static float SpeedAtTrigger(float kmh);

  // `base` lowered by `count` steps, held at the floor (unless `base` is below it already).
  static float Lowered(float base, int count, float lowest);
  // The floor this camera's offers stop at.
  float floorSpeed() const;
  // Whether one more offer would still lower it.
  bool CanLower() const { return requiredSpeed - 0.001f > floorSpeed(); }
  // The stored key counting this camera's bought offers in the current league.
  static std::string LowerSpeedKey(const std::string& eventNo);
  // requiredSpeed from the template's speed and the stored count.
  void ApplyStoredCount();

  void Load(const nlohmann::json& data, rl::TemplateContext& context) override;

 protected:
  void Awake() override;
};

}  // namespace redline
