#include "gameplay/freeroam_scene.h"

#include "controls/desktop_driving.h"
#include "core/car_keeper.h"
#include "core/graphics_quality.h"
#include "core/the_manager.h"
#include "gameplay/hud.h"
#include "gameplay/menu_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/templates.h"
#include "platform/physics/car_camera_rig.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/render/static_batcher.h"

namespace redline {

namespace {

// The stored graphics level: far clip, sun shadows, the car's shadow projector, fog, draw scale.
// Returns the far clip chosen.
float ApplyGraphicsLevel(rl::GameObject* map) {
  const int level = TheManager::currentGraphicsLevel();
  const GraphicsQuality q = GraphicsQuality::ForLevel(level);
  GraphicsQuality::ApplyRenderScale(level);
  if (rl::GameObject* cam = TheManager::handles.mainGamePlayCam.get())
    if (auto* camera = cam->GetComponent<rl::Camera>()) camera->farClipPlane = q.farClip;
  if (rl::GameObject* sun = map ? map->FindChild("Sun") : nullptr)
    if (auto* light = sun->GetComponent<rl::Light>()) light->shadows = q.sunShadows;
  if (CarKeeper* keeper = TheManager::handles.carKeeper.get())
    if (rl::GameObject* projector = keeper->shadowProjector.get()) projector->SetActive(q.shadowProjector);
  // Fog closes in on the far clip, in the colour of the horizon, so the world's end fades out.
  rl::RenderSettings& look = rl::RenderSettings::Current();
  look.fog = q.fog;
  look.fogMode = rl::FogMode::Linear;
  look.fogColor = look.horizonColor;
  look.fogStartDistance = q.farClip * 0.45f;
  look.fogEndDistance = q.farClip * 0.98f;
  return q.farClip;
}

// Runs after the car's own set-up (its camera rig makes its camera when it wakes): hands the
// camera to the rest of the game and applies the graphics level.
class FreeroamStart : public rl::Component {
 public:
  rl::GameObject* map = nullptr;

 protected:
  void Awake() override {
    if (auto* rig = TheManager::handles.carCamera.get()) {
      TheManager::handles.mainGamePlayCam = rig->cameraObject();
      TheManager::handles.cameraPosition = rig->cameraObject();
    }
    const float farClip = ApplyGraphicsLevel(map);
    if (auto* menu = gameObject()->GetComponent<MenuController>()) menu->defaultCameraFar = farClip;
  }
};

}  // namespace

void BuildFreeroamScene(rl::Scene& scene) {
  TheManager::scene.currentScene = "Gameplay";
  TheManager::scene.menu = false;
  TheManager::scene.driftMode = false;
  TheManager::scene.driftExtremeMode = false;

  // The test track until the city map arrives.
  rl::GameObject* map = rl::Instantiate("Maps/TestTrack", nullptr);
  // The map's world stays put: merged by material into 60 m cells, culled cell by cell.
  if (map) rl::StaticBatcher::Batch(*map, {.cellSize = 60, .maxEdge = 60});
  rl::GameObject* start = map ? map->FindChild("CarStartPosition") : nullptr;
  if (!start) rl::LogError("the map has no CarStartPosition; the car starts at the origin");
  TheManager::CreateCarForGamePlay(start);

  rl::GameObject* root = scene.CreateObject("MenuController");
  MenuController::Hud hud;
  BuildDrivingHud(scene, root, hud);
  scene.CreateObject("desktopDriving")->AddComponent<DesktopDriving>();
  root->AddComponent<FreeroamStart>()->map = map;
  root->AddComponent<MenuController>()->hud = hud;
}

}  // namespace redline
