// car_camera_rig.cpp — chase-camera placement, field of view and shake.
#include "platform/physics/car_camera_rig.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/field_reader.h"
#include "platform/engine/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"

namespace rl {
namespace {

// Computes a chase camera's pose, field of view and shake. Place does the work: LateUpdate calls
// it each frame in third person, and Snap calls it with zero elapsed time. Clearing placed_ makes
// the next Place start at the target instead of easing towards it. Yaw, height and field of view
// ease through Blend, an exponential step that keeps the lag much the same at different frame
// rates; speed shake and jolts are added last.
float Blend(float rate, float dt) { return rate <= 0 ? 1.f : 1.f - std::exp(-rate * dt); }

// Heading around y, with 0 along +z and 90 along +x.
float YawOf(const Vec3& forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

}  // namespace

void CarCameraRig::Awake() {
  GameObject* cam = gameObject()->FindChild("Camera");
  if (!cam) cam = gameObject()->CreateChild("Camera");
  camera_ = cam;
  fov_ = minFOV;
}

void CarCameraRig::SetTarget(GameObject* car) {
  car_ = car;
  GameObject* c = car ? car->FindChild("c") : nullptr;
  target_ = c ? c : car;
  // A new target may be far away, so the next Place jumps there rather than gliding across the
  // world.
  placed_ = false;
}

void CarCameraRig::UseThirdPerson() {
  mode_ = Mode::ThirdPerson;
  if (GameObject* cam = camera_.get(); cam && cam->parent() != gameObject()) {
    cam->SetParent(gameObject(), false);
    cam->transform().SetLocalPosition(Vec3(0));
    cam->transform().SetLocalRotation(IdentityQuat());
  }
  placed_ = false;
}

void CarCameraRig::UseFirstPerson() { mode_ = Mode::FirstPerson; }

void CarCameraRig::Snap() {
  placed_ = false;
  Place(0, true);
}

void CarCameraRig::SnapToYaw(float yawDegrees) {
  // Snap has to run first: it sets placed_, so the second Place takes the easing branch. With dt 0
  // and a positive rate the blend is 0, and the yaw given here stays.
  Snap();
  yaw_ = yawDegrees;
  Place(0, false);
}

float CarCameraRig::CarSpeedKmh() const {
  GameObject* car = car_.get();
  if (!car) return 0;
  if (auto* vc = car->GetComponent<VehicleController>()) return vc->speed();
  if (auto* rb = car->GetComponent<Rigidbody>()) return glm::length(rb->velocity()) * 3.6f;
  return 0;
}

float CarCameraRig::TargetYaw() const {
  const Vec3 f = target_->transform().forward();
  // With almost no horizontal part the heading is undefined, and atan2 would swing on tiny
  // changes, so the last yaw is kept.
  if (std::fabs(f.x) + std::fabs(f.z) < 1e-4f) return yaw_;  // pointing straight up or down
  return YawOf(f);
}

void CarCameraRig::Place(float dt, bool snap) {
  GameObject* t = target_.get();
  if (!t) return;
  const Vec3 focus = t->transform().position();
  if (snap || !placed_) {
    yaw_ = TargetYaw();
    baseHeight_ = focus.y;
    fov_ = minFOV;
    placed_ = true;
  } else {
    // Only the heading freezes in the air; the height below goes on following the target.
    if (!airborne_) yaw_ += DeltaAngle(yaw_, TargetYaw()) * Blend(rotationSmoothing, dt);
    baseHeight_ += (focus.y - baseHeight_) * Blend(heightSmoothing, dt);
  }
  const float speed = CarSpeedKmh();
  // With the defaults, 90 km/h is half of 180 and asks for 55 + 17 * 0.5 = 63.5 degrees. The floor
  // of 1 avoids a division by zero.
  const float wantFov = minFOV + (maxFOV - minFOV) * std::clamp(speed / std::max(fovFullSpeed, 1.f), 0.f, 1.f);
  fov_ += (wantFov - fov_) * Blend(fovSmoothing, dt);

  const Quat turn = glm::angleAxis(glm::radians(yaw_), Vec3(0, 1, 0));
  // The position uses the smoothed height but the look point uses the real one, so a sudden bump
  // tilts the view before it lifts the camera.
  Vec3 pos = Vec3(focus.x, baseHeight_, focus.z) + turn * Vec3(0, 0, -distance) + Vec3(0, height, 0);
  const Vec3 look = focus + Vec3(0, lookHeight, 0) - pos;
  rotation_ = glm::length(look) > 1e-4f ? glm::quatLookAtLH(glm::normalize(look), Vec3(0, 1, 0)) : turn;

  shake_ = Vec3(0);
  if (shakeEnabled && shakeAmplitude > 0 && speed > shakeMinSpeed) {
    const float k = std::clamp((speed - shakeMinSpeed) / std::max(shakeFullSpeed - shakeMinSpeed, 1.f), 0.f, 1.f);
    time_ += dt;
    // Turned by rotation_, so the shake runs across the view and never along it. With the
    // defaults, 140 km/h gives k = 0.5 and an amplitude of 0.02 m on each axis.
    shake_ = rotation_ * Vec3(std::sin(time_ * 37.f), std::sin(time_ * 53.f + 1.3f), 0) * (shakeAmplitude * k);
  }
  shake_ += JoltOffset(dt);
  // `pos` is rebuilt from the target on each call, so offsets never add up from frame to frame,
  // and the look direction was taken without them.
  position_ = pos + shake_;
  transform().SetPosition(position_);
  transform().SetRotation(rotation_);
}

float CarCameraRig::JoltBound() const { return std::max(maxJolt, 0.f) * std::clamp(joltShare, 0.f, 1.f); }

void CarCameraRig::Jolt(float metres) {
  // The negated test turns away NaN as well as zero and negative sizes.
  if (!(metres > 0)) return;
  // Jolts add up to the bound: with the defaults, two of 0.2 m in quick succession leave 0.25 m,
  // not 0.4.
  jolt_ = std::clamp(jolt_ + metres * std::clamp(joltShare, 0.f, 1.f), 0.f, JoltBound());
}

Vec3 CarCameraRig::JoltOffset(float dt) {
  jolt_ = std::min(jolt_, JoltBound());  // a setting lowered mid-shake holds at once
  if (jolt_ <= 0) return Vec3(0);
  joltTime_ += dt;
  // Uses the amplitude from before this frame's fade, so a new jolt shows at its full strength
  // first.
  const Vec3 offset = rotation_ * Vec3(std::sin(joltTime_ * 71.f), std::sin(joltTime_ * 89.f + 0.7f), 0) * jolt_;
  // Linear fade: a full jolt is gone after joltDuration.
  jolt_ = std::max(0.f, jolt_ - std::max(JoltBound(), 1e-3f) * dt / std::max(joltDuration, 1e-3f));
  return offset;
}

void CarCameraRig::LateUpdate() {
  if (!target_.get()) return;
  const float dt = engine().time().deltaTime;
  if (mode_ == Mode::ThirdPerson) {
    Place(dt, false);
  } else {
    // The pose belongs to the game in this mode, so only the field of view is eased, by the same
    // rule as in Place.
    const float speed = CarSpeedKmh();
    const float wantFov = minFOV + (maxFOV - minFOV) * std::clamp(speed / std::max(fovFullSpeed, 1.f), 0.f, 1.f);
    fov_ += (wantFov - fov_) * Blend(fovSmoothing, dt);
  }
}

void CarCameraRig::Load(const nlohmann::json& j, TemplateContext& ctx) {
  FieldReader r(j, ctx, *gameObject());
  r.Float("distance", distance);
  r.Float("height", height);
  r.Float("lookHeight", lookHeight);
  r.Float("minFOV", minFOV);
  r.Float("maxFOV", maxFOV);
  r.Float("fovFullSpeed", fovFullSpeed);
  r.Float("rotationSmoothing", rotationSmoothing);
  r.Float("heightSmoothing", heightSmoothing);
  r.Float("fovSmoothing", fovSmoothing);
  r.Bool("shakeEnabled", shakeEnabled);
  r.Float("shakeAmplitude", shakeAmplitude);
  r.Float("shakeMinSpeed", shakeMinSpeed);
  r.Float("shakeFullSpeed", shakeFullSpeed);
  r.Float("maxJolt", maxJolt);
  r.Float("joltDuration", joltDuration);
  r.Float("joltShare", joltShare, 0, 1);
  r.Choice("mode", mode_, {{"TPS", Mode::ThirdPerson}, {"FPS", Mode::FirstPerson}});
  // Without the key the current target stays; with it, SetTarget also makes the next placement a
  // jump.
  if (r.Has("target")) SetTarget(r.Object("target"));
}

}  // namespace rl
