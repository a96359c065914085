// car_paint.cpp — the materials shared by every car, painted from the current car's keys, and
// the stance (camber and ride height) of its wheels.
// Operations: GetMaterials, SetPartColors, SetSuspension.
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

void TheManager::GetMaterials() {
  auto& r = rl::Engine::Get().resources();
  carMainMaterial = r.Load<rl::Material>("CarMaterials/carpaint_main");
  hoodMat = r.Load<rl::Material>("CarMaterials/carpaint_hood");
  roofMat = r.Load<rl::Material>("CarMaterials/carpaint_roof");
  spoilerMat = r.Load<rl::Material>("CarMaterials/carpaint_spoiler");
  caliperMat = r.Load<rl::Material>("CarMaterials/caliper");
  windowMat = r.Load<rl::Material>("CarMaterials/carpaint_windows");
  sideBackWindowMat = r.Load<rl::Material>("CarMaterials/carpaint_windows_sideback");
  rimMat = r.Load<rl::Material>("CarMaterials/rim");
  brakeLightMat = r.Load<rl::Material>("BrakeLightMaterials/" + SaveData::GetString(keys::kCurrentCarID));
  carLedMat = r.Load<rl::Material>("CarMaterials/carled");
}

}  // namespace redline

namespace redline {

namespace {
void SetColor(const std::shared_ptr<rl::Material>& m, const rl::Color& c) {
  if (m) m->SetColor(c);
}
void SetFloat(const std::shared_ptr<rl::Material>& m, const char* property, float v) {
  if (m) m->SetFloat(property, v);
}
}  // namespace

void TheManager::SetPartColors() {
  auto key = [](std::string_view name) { return keys::Car(currentCarID, name); };
  // 1. Colours of the painted parts.
  SetColor(carMainMaterial, SaveData::GetColor(key(keys::kCurrentBodyColor)));
  SetColor(hoodMat, SaveData::GetColor(key(keys::kCurrentHoodColor)));
  SetColor(roofMat, SaveData::GetColor(key(keys::kCurrentRoofColor)));
  SetColor(spoilerMat, SaveData::GetColor(key(keys::kCurrentSpoilerColor)));
  SetColor(caliperMat, SaveData::GetColor(key(keys::kCurrentCaliperColor)));
  // 2-3. The vinyl over body, hood and roof.
  // A car whose vinyl was never chosen has none.
  std::shared_ptr<rl::Texture> vinyl;
  if (!currentVinylType.empty() && !currentVinylID.empty())
    vinyl = rl::Engine::Get().resources().Load<rl::Texture>("Vinyls/" + currentVinylType + "/" + currentVinylID);
  const rl::Color vinylColor = SaveData::GetColor(key(keys::kCurrentVinylColor));
  for (const auto& m : {carMainMaterial, hoodMat, roofMat}) {
    if (!m) continue;
    m->SetTexture("_OverlayMainTex", vinyl);
    m->SetColor("_OverlayColor", vinylColor);
  }
  // 4. Window tint.
  const rl::Color window = SaveData::GetColor(key(keys::kCurrentWindowColor));
  SetColor(windowMat, window);
  SetColor(sideBackWindowMat, window);
  // 5. Rims: gloss unscaled.
  SetColor(rimMat, SaveData::GetColor(key(keys::kCurrentRimColor)));
  SetFloat(rimMat, "_Glossiness", SaveData::GetFloat(key(keys::kCurrentRimSoftness)));
  SetFloat(rimMat, "_Metallic", SaveData::GetFloat(key(keys::kCurrentRimMetallic)));
  // 6-8. Gloss, reflection gloss and metalness of the painted parts.
  struct Part {
    const std::shared_ptr<rl::Material>& material;
    std::string_view softness, metallic;
    bool reflects;
  };
  const Part parts[] = {
      {carMainMaterial, keys::kCurrentBodySoftness, keys::kCurrentBodyMetallic, true},
      {hoodMat, keys::kCurrentHoodSoftness, keys::kCurrentHoodMetallic, true},
      {roofMat, keys::kCurrentRoofSoftness, keys::kCurrentRoofMetallic, true},
      {spoilerMat, keys::kCurrentSpoilerSoftness, keys::kCurrentSpoilerMetallic, true},
      {caliperMat, keys::kCurrentCaliperSoftness, keys::kCurrentCaliperMetallic, false},
  };
  for (const Part& p : parts) {
    const float softness = SaveData::GetFloat(key(p.softness));
    SetFloat(p.material, "_Glossiness", softness * softnessMultiplier);
    if (p.reflects) SetFloat(p.material, "_ReflectionGlossiness", softness);
    SetFloat(p.material, "_Metallic", SaveData::GetFloat(key(p.metallic)));
  }
  // 9. Underglow, once installed.
  if (SaveData::GetInt(key(keys::kCarLedEnabled)) == 1)
    SetColor(carLedMat, SaveData::GetColor(key(keys::kCurrentCarLedColor)));
}

void TheManager::SetSuspension(float camberValue, float heightValue) {
  rl::VehicleController* car = carController.get();
  if (!car) {
    rl::LogError("SetSuspension: no car controller");
    return;
  }
  const float F = stockFrontPositionX, R = stockRearPositionX;
  const float x[4] = {-F - camberValue / 400.f, F + camberValue / 400.f, -R - camberValue / 200.f,
                      R + camberValue / 200.f};
  for (int i = 0; i < 4; ++i) {
    rl::WheelCollider* w = car->wheel(i);
    if (!w) continue;
    w->camber = camberValue;
    rl::Transform& t = w->gameObject()->transform();
    t.SetLocalPosition({x[i], t.localPosition().y, t.localPosition().z});
    w->suspensionDistance = heightValue;
  }
}

}  // namespace redline
