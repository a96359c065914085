// player_settings.h — the player's settings that both the garage's settings page and the map's
// pause menu change: the distance unit (and TheManager::units, which follows it), the steering
// control type, the sound volume, the chase camera's view distance and its shake at a crash.
//
// Each is stored under TheManager::visit.currentPlayerName + its key (save_keys.h); the rules
// live here and the two controllers only show the result on their own buttons and labels.
#pragma once
#include <optional>

namespace redline {

class PlayerSettings {
 public:
  // ---- Distance unit ----
  static constexpr float kMileFactor = 0.621371f;  // miles per kilometre

  // Store the unit ("DistanceUnit" = "KM" or "Mile") and set TheManager::units to it.
  static void UseKM();
  static void UseMile();
  // TheManager::units for kilometres or miles, storing nothing.
  static void SetUnits(bool miles);
  // Whether the stored unit is miles; nothing when neither known value is stored.
  static std::optional<bool> StoredMiles();

  // ---- Steering control ----
  enum ControllerType : int { kArrows = 0, kSteeringWheel = 1, kTilt = 2 };
  // The stored type; a value outside the three reads as the arrows.
  static int Controller();
  // The type that can steer on this device: tilt needs an accelerometer, else the arrows.
  static int UsableController(int type);
  // Stores the type (outside the three: the arrows). Tilt on a device without an
  // accelerometer is refused and nothing is stored; returns whether it was stored.
  static bool SetController(int type);

  // ---- Sound ----
  static float AudioVolume();  // 0..1; 1 when never stored
  static void SetAudioVolume(float volume);

  // ---- Chase-camera view distance ----
  // The factor on the car's chase-camera distance; 1 when never stored.
  static float ViewDistance();
  static void SetViewDistance(float multiplier);
  // The two screens' sliders scale the factor differently (0..1 on each slider).
  struct ViewDistanceSlider {
    float scale, offset;
    float ToMultiplier(float value) const { return value * scale + offset; }
    float ToValue(float multiplier) const { return (multiplier - offset) / scale; }
  };
  static constexpr ViewDistanceSlider kGarageViewDistanceSlider{0.25f, 0.9f};  // 0.9 .. 1.15
  static constexpr ViewDistanceSlider kMapViewDistanceSlider{0.5f, 0.87f};     // 0.87 .. 1.37

  // ---- Camera shake at a crash ----
  // The share 0..1 of the chase camera's largest jolt (CarCameraRig::joltShare); 1 when never
  // stored. Both screens' sliders show it as it is; stored and read clamped to 0..1.
  static float CameraShake();
  static void SetCameraShake(float share);
};

}  // namespace redline
