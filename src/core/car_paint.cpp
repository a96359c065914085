// car_paint.cpp — the materials shared by every car.
#include "core/the_manager.h"
#include "platform/engine/engine.h"
#include "platform/render/material.h"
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
