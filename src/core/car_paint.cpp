// car_paint.cpp — the materials shared by every car, painted from the current car's keys, and
// the stance (camber and ride height) of its wheels.
// Operations: GetMaterials, SetPartColors, SetSuspension, CamberTrackWidening,
// DrivenSuspensionHeight.
#include <algorithm>

#include "core/the_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

// Fills the shared material handles that SetPartColors paints. The brake light material is chosen
// by the car ID held in the save data at the time of the call, so after a change of car this has
// to run again before that handle matches.
void TheManager::GetMaterials() {
  auto& r = rl::Engine::Get().resources();
  materials.carMainMaterial = r.Load<rl::Material>("CarMaterials/carpaint_main");
  materials.hoodMat = r.Load<rl::Material>("CarMaterials/carpaint_hood");
  materials.roofMat = r.Load<rl::Material>("CarMaterials/carpaint_roof");
  materials.spoilerMat = r.Load<rl::Material>("CarMaterials/carpaint_spoiler");
  materials.caliperMat = r.Load<rl::Material>("CarMaterials/caliper");
  materials.windowMat = r.Load<rl::Material>("CarMaterials/carpaint_windows");
  materials.sideBackWindowMat = r.Load<rl::Material>("CarMaterials/carpaint_windows_sideback");
  materials.rimMat = r.Load<rl::Material>("CarMaterials/rim");
  // Looked up by the stored ID, while SetPartColors builds its keys from currentCar.currentCarID;
  // the two have to name the same car for the handles and the colours to belong together.
  materials.brakeLightMat = r.Load<rl::Material>("BrakeLightMaterials/" + SaveData::GetString(keys::kCurrentCarID));
  materials.carLedMat = r.Load<rl::Material>("CarMaterials/carled");
}

}  // namespace redline

namespace redline {

namespace {
// A material that is null is passed over, so one missing part does not keep the others from being
// painted.
void SetColor(const std::shared_ptr<rl::Material>& m, const rl::Color& c) {
  if (m) m->SetColor(c);
}
void SetFloat(const std::shared_ptr<rl::Material>& m, const char* property, float v) {
  if (m) m->SetFloat(property, v);
}
}  // namespace

// Repaints the shared materials from the current car's saved keys. Because the cars share these
// materials, each value is written on every call, even an empty vinyl; a value left out would keep
// showing the previous car's look. GetMaterials has to have filled the handles first, as null ones
// are skipped.
void TheManager::SetPartColors() {
  auto key = [](std::string_view name) { return keys::Car(currentCar.currentCarID, name); };
  // Colours of the painted parts.
  SetColor(materials.carMainMaterial, SaveData::GetColor(key(keys::kCurrentBodyColor)));
  SetColor(materials.hoodMat, SaveData::GetColor(key(keys::kCurrentHoodColor)));
  SetColor(materials.roofMat, SaveData::GetColor(key(keys::kCurrentRoofColor)));
  SetColor(materials.spoilerMat, SaveData::GetColor(key(keys::kCurrentSpoilerColor)));
  SetColor(materials.caliperMat, SaveData::GetColor(key(keys::kCurrentCaliperColor)));
  // The vinyl over body, hood and roof.
  // A car whose vinyl was never chosen has none.
  std::shared_ptr<rl::Texture> vinyl;
  // Both the type and the ID are needed to form the resource path. With either one empty the
  // pointer stays null.
  if (!currentCar.currentVinylType.empty() && !currentCar.currentVinylID.empty())
    vinyl = rl::Engine::Get().resources().Load<rl::Texture>("Vinyls/" + currentCar.currentVinylType + "/" +
                                                            currentCar.currentVinylID);
  const rl::Color vinylColor = SaveData::GetColor(key(keys::kCurrentVinylColor));
  for (const auto& m : {materials.carMainMaterial, materials.hoodMat, materials.roofMat}) {
    if (!m) continue;
    // Set even when null, which takes off the vinyl that an earlier car left on the shared
    // material.
    m->SetTexture("_OverlayMainTex", vinyl);
    m->SetColor("_OverlayColor", vinylColor);
  }
  // Window tint.
  const rl::Color window = SaveData::GetColor(key(keys::kCurrentWindowColor));
  SetColor(materials.windowMat, window);
  SetColor(materials.sideBackWindowMat, window);
  // Rims: gloss unscaled.
  SetColor(materials.rimMat, SaveData::GetColor(key(keys::kCurrentRimColor)));
  SetFloat(materials.rimMat, "_Glossiness", SaveData::GetFloat(key(keys::kCurrentRimSoftness)));
  SetFloat(materials.rimMat, "_Metallic", SaveData::GetFloat(key(keys::kCurrentRimMetallic)));
  // Gloss, reflection gloss and metalness of the painted parts.
  struct Part {
    // A reference to the handle, not a copy, so a Part must not outlive the materials it points
    // into; the array is local to this call.
    const std::shared_ptr<rl::Material>& material;
    std::string_view softness, metallic;
    // False for the caliper alone, whose _ReflectionGlossiness is left untouched.
    bool reflects;
  };
  const Part parts[] = {
      {materials.carMainMaterial, keys::kCurrentBodySoftness, keys::kCurrentBodyMetallic, true},
      {materials.hoodMat, keys::kCurrentHoodSoftness, keys::kCurrentHoodMetallic, true},
      {materials.roofMat, keys::kCurrentRoofSoftness, keys::kCurrentRoofMetallic, true},
      {materials.spoilerMat, keys::kCurrentSpoilerSoftness, keys::kCurrentSpoilerMetallic, true},
      {materials.caliperMat, keys::kCurrentCaliperSoftness, keys::kCurrentCaliperMetallic, false},
  };
  for (const Part& p : parts) {
    const float softness = SaveData::GetFloat(key(p.softness));
    // Only the direct gloss is scaled by softnessMultiplier; the reflection gloss below takes the
    // saved softness as it is.
    SetFloat(p.material, "_Glossiness", softness * softnessMultiplier);
    if (p.reflects) SetFloat(p.material, "_ReflectionGlossiness", softness);
    SetFloat(p.material, "_Metallic", SaveData::GetFloat(key(p.metallic)));
  }
  // Underglow, once installed.
  if (SaveData::GetInt(key(keys::kCarLedEnabled)) == 1)
    SetColor(materials.carLedMat, SaveData::GetColor(key(keys::kCurrentCarLedColor)));
}

// Gives all four wheels the same camber and suspension distance and moves them sideways to suit
// the camber. The height is written as passed in, without the limits of DrivenSuspensionHeight.
void TheManager::SetSuspension(float camberValue, float heightValue) {
  rl::VehicleController* car = handles.carController.get();
  if (!car) {
    rl::LogError("SetSuspension: no car controller");
    return;
  }
  const float F = currentCar.stockFrontPositionX, R = currentCar.stockRearPositionX;
  const float front = CamberTrackWidening(camberValue, true), rear = CamberTrackWidening(camberValue, false);
  // Wheels in index order: the front pair, then the rear pair, with the negative side first in
  // each. Positions start from the stock values and not from where the wheels are now, so repeated
  // calls do not add up. With F = 0.8 and a camber of 8, the front wheels go to -0.82 and 0.82.
  const float x[4] = {-F - front, F + front, -R - rear, R + rear};
  for (int i = 0; i < 4; ++i) {
    rl::WheelCollider* w = car->wheel(i);
    if (!w) continue;
    w->camber = camberValue;
    rl::Transform& t = w->gameObject()->transform();
    // Only the sideways position changes; the wheel keeps its own y and z.
    t.SetLocalPosition({x[i], t.localPosition().y, t.localPosition().z});
    w->suspensionDistance = heightValue;
  }
}

// The rear moves twice as far as the front for the same camber: 8 gives 0.02 in front and 0.04 at
// the rear. The sign carries through, so a negative camber draws the wheels inwards.
float TheManager::CamberTrackWidening(float camberValue, bool front) { return camberValue / (front ? 400.f : 200.f); }

// Keeps a stored height within 0.06 to 0.5: 0.02 becomes 0.06, and 0.3 stays as it is.
float TheManager::DrivenSuspensionHeight(float storedHeight) { return std::clamp(storedHeight, 0.06f, 0.5f); }

}  // namespace redline
