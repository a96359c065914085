// game_play_manager_daynight.cpp — the map's look by day and by night.
// Operations: ApplyDayLook, ApplyNightLook, Update (follows the sky).
//
// By day the buildings wear the day atlas on the lit shader and the night objects (lamp light on
// the roads, tagged "no") are hidden; by night the night atlas, whose lit windows glow, draws
// unlit, and the night objects are shown. Each frame the look follows the sky's day or night,
// and the fog takes the day or night colour with it.
#include "gameplay/game_play_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"
#include "platform/render/texture.h"
#include "platform/sky/sky.h"

namespace redline {

namespace {

std::shared_ptr<rl::Material> BuildingMaterial(GamePlayManager& gpm, rl::Resources& res) {
  if (!gpm.mainBuildingMaterial) gpm.mainBuildingMaterial = res.Load<rl::Material>("MapMaterials/mainBuilding");
  return gpm.mainBuildingMaterial;
}

}  // namespace

void GamePlayManager::ApplyDayLook() {
  rl::Resources& res = engine().resources();
  if (!mainBuildingAtlasDay) mainBuildingAtlasDay = res.Load<rl::Texture>("Misc/MainBuildingAtlasDay");
  if (auto m = BuildingMaterial(*this, res)) {
    m->SetMainTexture(mainBuildingAtlasDay);
    m->SetShader("Lit");
  }
  for (const auto& o : nightObjects)
    if (rl::GameObject* g = o.get()) g->SetActive(false);
}

void GamePlayManager::ApplyNightLook() {
  rl::Resources& res = engine().resources();
  if (!mainBuildingAtlasNight) mainBuildingAtlasNight = res.Load<rl::Texture>("Misc/MainBuildingAtlasNight");
  if (auto m = BuildingMaterial(*this, res)) {
    m->SetMainTexture(mainBuildingAtlasNight);
    m->SetShader("Unlit");
  }
  for (const auto& o : nightObjects)
    if (rl::GameObject* g = o.get()) g->SetActive(true);
}

void GamePlayManager::Update() { UpdateDayNight(); }

void GamePlayManager::UpdateDayNight() {
  const bool night = rl::Sky::Get().isNight();
  if (night && !nightTime) {
    ApplyNightLook();
    rl::RenderSettings::Current().fogColor = nightTimeFogColor;
    nightTime = true;
  } else if (!night && nightTime) {
    ApplyDayLook();
    rl::RenderSettings::Current().fogColor = dayTimeFogColor;
    nightTime = false;
  }
}

}  // namespace redline
