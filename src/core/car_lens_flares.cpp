/*
 * Dims car and map light flares as the camera moves away from them. Start records a flare's
 * original brightness and Update computes from that value, so the dimming does not build up over
 * frames. Car flares measure from shared pivots, which must be set before a FrontLens starts; map
 * flares measure from themselves.
 */
#include "core/car_lens_flares.h"

#include <algorithm>

#include "core/stock_car_properties.h"
#include "core/the_manager.h"
#include "platform/render/lens_flare.h"

namespace redline {

rl::Ref<rl::GameObject> FrontLens::pivot, FrontLens::pivotRight, FrontLens::pivotLeft;
rl::Ref<rl::GameObject> RearLensFlare::pivot;

namespace {
// A missing camera or pivot counts as distance 0, which leaves the flare at full brightness.
float DistanceToCamera(const rl::GameObject* target) {
  const rl::GameObject* cam = TheManager::handles.cameraPosition.get();
  if (!cam || !target) return 0;
  return glm::length(cam->transform().position() - target->transform().position());
}
// The car a flare belongs to: the nearest ancestor with stock data.
const StockCarProperties* CarOf(rl::GameObject* o) {
  for (; o; o = o->parent())
    if (auto* scp = o->GetComponent<StockCarProperties>()) return scp;
  return nullptr;
}
}  // namespace

// With sb 5 and strength 1, a distance of 10 gives 5 - 100/70 = 3.57, and beyond about 18.7 the
// flare is dark. The inner max keeps the upper bound at 0 or more, as clamp requires.
float FrontLens::BrightnessAt(float sb, float d, float strength) {
  return std::clamp(sb - d * d / 70.f, 0.f, std::max(sb, 0.f)) * strength;
}

void FrontLens::Start() {
  lf = gameObject()->GetComponent<rl::LensFlare>();
  sb = lf ? lf->brightness : 0;
  const StockCarProperties* car = CarOf(gameObject());
  // The nearer side pivot is picked once, and a tie goes to the right.
  if (TheManager::scene.menu && car && car->adjustFrontLens && pivotRight && pivotLeft) {
    const rl::Vec3 me = transform().position();
    const float right = glm::length(pivotRight->transform().position() - me);
    const float left = glm::length(pivotLeft->transform().position() - me);
    currentPivot = left < right ? pivotLeft : pivotRight;
  } else {
    currentPivot = pivot;
  }
}

void FrontLens::Update() {
  if (!lf) return;
  distance = DistanceToCamera(currentPivot.get());
  lf->brightness = BrightnessAt(sb, distance, TheManager::visit.currentHeadLensFlareStrenght);
}

void RearLensFlare::Start() {
  lf = gameObject()->GetComponent<rl::LensFlare>();
  sb = lf ? lf->brightness : 0;
}

void RearLensFlare::Update() {
  if (!lf) return;
  distance = DistanceToCamera(pivot.get());
  lf->brightness = FrontLens::BrightnessAt(sb, distance, 1);
}

void LensFlareDistance::Start() {
  cameraTransform = TheManager::handles.mainGamePlayCam.get();
  lensFlare = gameObject()->GetComponent<rl::LensFlare>();
  lensBrightness = lensFlare ? lensFlare->brightness : 0;
  // Full brightness holds up to a distance of 30 and then falls as 30/distance: half at 60.
  brightnessValue = 30 * lensBrightness;
}

void LensFlareDistance::Update() {
  if (!lensFlare || !cameraTransform) return;
  distance = glm::length(cameraTransform->transform().position() - transform().position());
  lensFlare->brightness = distance > 0 ? std::clamp(brightnessValue / distance, 0.f, lensBrightness) : lensBrightness;
}

}  // namespace redline
