// menu_damage.cpp — MenuController: what the player sees, hears and feels of a crash.
// Owns: UpdateDamage (every frame), ImpactFeedback, ShowHeavyDamage, ClearCrashSigns.
//
// The vehicle controller measures each hit and dents the body (vehicle_damage.cpp); here
// every new hit gets its feedback once: a crash sound by strength on the effect source, sparks
// at the contact on hard hits, a camera jolt (the rig scales and bounds it by the player's
// camera-shake setting) and a controller rumble. When the car's damage reaches heavyDamage,
// crashedWarningParent shows and smoke rises from the engine until a repair pick-up or the
// repair button clears both (RepairCarTrigger in menu_world.cpp, RepairCar in
// menu_settings.cpp). Nothing of it is stored: a new map visit builds a whole car.
#include <algorithm>
#include <cmath>

#include "core/the_manager.h"
#include "gameplay/menu_controller.h"
#include "gameplay/menu_keys.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/engine/templates.h"
#include "platform/input/rumble.h"
#include "platform/physics/car_camera_rig.h"
#include "platform/physics/vehicle_controller.h"

namespace redline {
namespace {
constexpr float kSoundKmh = 5;    // softer hits make no sound
constexpr float kMediumKmh = 25;  // from here the medium crash clip
constexpr float kHeavyKmh = 55;   // from here the heavy one
constexpr float kSparksKmh = 30;  // sparks at the contact from here
constexpr float kRumbleKmh = 12;
constexpr float kFullKmh = 80;  // a hit this hard gets the full jolt and rumble
}  // namespace

void MenuController::UpdateDamage() {
  const rl::VehicleController* vc = TheManager::handles.carController.get();
  if (!vc) return;
  const rl::VehicleController::Impact& hit = vc->lastImpact();
  if (hit.serial == damage.seenImpact) return;
  damage.seenImpact = hit.serial;
  ImpactFeedback(hit.strengthKmh, hit.point, hit.normal);
  if (!damage.heavy && vc->damage() >= damage.heavyDamage) ShowHeavyDamage();
}

void MenuController::ImpactFeedback(float strengthKmh, const rl::Vec3& point, const rl::Vec3& normal) {
  if (!(strengthKmh >= kSoundKmh)) return;
  rl::Resources& res = engine().resources();
  std::shared_ptr<rl::AudioClip>* clip = &damage.smallClip;
  const char* path = "Audios/Crash/Small";
  if (strengthKmh >= kHeavyKmh) {
    clip = &damage.heavyClip;
    path = "Audios/Crash/Impact0";
  } else if (strengthKmh >= kMediumKmh) {
    clip = &damage.mediumClip;
    path = "Audios/Crash/Impact1";
  }
  if (!*clip) *clip = res.Load<rl::AudioClip>(path);
  const float k = std::clamp(strengthKmh / kFullKmh, 0.f, 1.f);
  if (auto* fx = sound.effectAudioSource.get(); fx && *clip) fx->PlayOneShot(*clip, 0.3f + 0.7f * k);

  if (strengthKmh >= kSparksKmh) {
    // The burst opens wide around "up, a little back out of the dent": the sparks fan along the
    // wall and over the car, past its sides and roof, where the chase camera sees them even when
    // the contact itself is behind the car. They start a hand's width out of whatever was hit.
    const rl::Vec3 back = glm::dot(normal, normal) > 0.5f ? glm::normalize(normal) : rl::Vec3(0);
    const rl::Vec3 out = glm::normalize(back * 0.35f + rl::Vec3(0, 1, 0));
    const rl::Quat facing = glm::quatLookAtLH(out, std::fabs(out.y) > 0.9f ? rl::Vec3(1, 0, 0) : rl::Vec3(0, 1, 0));
    rl::Instantiate("Misc/ImpactSparks", nullptr, point + back * 0.08f, facing);
  }
  if (rl::CarCameraRig* rig = TheManager::handles.carCamera.get()) rig->Jolt(rig->maxJolt * k);
  if (strengthKmh >= kRumbleKmh) rl::RumbleControllers(0.4f + 0.6f * k, k, uint32_t(120 + 280 * k));
}

void MenuController::ShowHeavyDamage() {
  damage.heavy = true;
  if (auto* w = hud.crashedWarningParent.get()) {
    TheManager::AlphaTweener(w);
    w->SetActive(true);
  }
  if (rl::GameObject* smoke = damage.crashSmoke.get()) {
    smoke->SetActive(true);
    return;
  }
  rl::GameObject* car = TheManager::handles.carObject.get();
  if (!car) return;
  // From under the bonnet: the front of the car, a little up.
  const rl::Transform& t = car->transform();
  const rl::Vec3 engineBay = t.position() + t.rotation() * rl::Vec3(0, 0.8f, 1.3f);
  damage.crashSmoke = rl::Instantiate("Misc/EngineCrashedSmoke", car, engineBay, t.rotation());
  if (rl::GameObject* smoke = damage.crashSmoke.get()) smoke->SetName("crashSmoke");
}

void MenuController::ClearCrashSigns() {
  damage.heavy = false;
  if (auto* w = hud.crashedWarningParent.get()) w->SetActive(false);
  if (rl::GameObject* smoke = damage.crashSmoke.get()) smoke->SetActive(false);
}

}  // namespace redline
