// race_scene.cpp — building the race scene: circuit, cars, cameras, race frame and display.
//
// Sections: look · cars · cameras · scene
#include "racingkit/race_scene.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/templates.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_texture.h"
#include "platform/render/target_readback.h"
#include "platform/engine/resources.h"
#include "platform/ui/sprite.h"
#include "racingkit/ai_control.h"
#include "racingkit/ariel_cam.h"
#include "racingkit/car_control.h"
#include "racingkit/car_engine.h"
#include "racingkit/chase_cam.h"
#include "racingkit/driver_cam.h"
#include "racingkit/race_classification.h"
#include "racingkit/kit_widgets.h"
#include "racingkit/race_hud.h"
#include "racingkit/screen_cam.h"
#include "racingkit/starting_grid_dolly_cam.h"
#include "racingkit/static_cam.h"
#include "racingkit/track_manager.h"
#include "racingkit/ui_manager.h"
#include "racingkit/waypoint_manager.h"

namespace redline::racingkit {

namespace {

// Assembles the race scene in one pass: the look, the circuit, four cars on its grid, a manager
// object with the race frame and the results, the cameras and last the display. The order carries
// the data: the route found in the circuit goes to the cars' trackers, the finished cars go to the
// frame and the cameras, and the display takes the frame, the results and the player's control. A
// missing circuit, slot or car template is logged and passed on as null, so later steps test for
// null and the building carries on.
constexpr const char* kCircuit = "RaceTrack/Circuit";
// Drivers by car: car 0 is the player's.
constexpr std::array<const char*, 4> kDrivers = {"YOU", "BLUE", "YELLOW", "GREEN"};
// Grid slots by car: the player starts last.
constexpr std::array<int, 4> kSlots = {4, 1, 2, 3};

// ---- look ------------------------------------------------------------------------------------------

// The cameras' far clip at the full view distance, metres (the graphics level draws a share of it).
constexpr float kFullFarClip = 1200;

// A clear afternoon with a light haze over the far side of the circuit (where the graphics level
// allows haze; it closes in with the level's view distance).
void SetLook() {
  rl::RenderSettings& look = rl::RenderSettings::Current();
  const float reach = std::clamp(look.viewDistanceScale, 0.1f, 1.f);
  look.skyColor = {0.3f, 0.52f, 0.86f, 1};
  look.horizonColor = {0.78f, 0.85f, 0.92f, 1};
  look.groundColor = {0.3f, 0.34f, 0.24f, 1};
  look.ambientColor = {0.42f, 0.44f, 0.48f, 1};
  look.fog = look.fogAllowed;
  look.fogMode = rl::FogMode::Linear;
  look.fogColor = look.horizonColor;
  look.fogStartDistance = 250 * reach;
  look.fogEndDistance = 900 * reach;
}

RaceDressing& Dressing() {
  static RaceDressing dressing;
  return dressing;
}

// ---- cars ------------------------------------------------------------------------------------------

CarEngine* MakeCar(rl::Scene& scene, size_t index, rl::GameObject* circuit, WaypointManager* route) {
  // Slots are numbered from 1 and picked through kSlots: car 0 looks for GridSlot4, car 1 for
  // GridSlot1.
  const std::string slotName = "GridSlot" + std::to_string(kSlots[index]);
  rl::GameObject* slot = circuit ? circuit->FindChild(slotName) : nullptr;
  if (!slot) rl::LogError("race: the circuit has no " + slotName);
  // Without a slot the cars still line up 10 units apart down the z axis, half a unit up: car 2
  // lands at z = -20. This keeps them from being placed inside one another.
  const rl::Vec3 position = slot ? slot->transform().position() : rl::Vec3(0, 0.5f, -10.f * float(index));
  const rl::Quat rotation = slot ? slot->transform().rotation() : rl::IdentityQuat();
  rl::GameObject* o = rl::Instantiate("RaceTrack/Cars/Car" + std::to_string(index), nullptr, position, rotation);
  if (!o) {
    rl::LogError("race: no car template RaceTrack/Cars/Car" + std::to_string(index));
    return nullptr;
  }
  o->SetName("Car" + std::to_string(index));
  auto* engine = o->GetComponent<CarEngine>();
  // The target is an object of its own, starting where the car starts. The tracker and the
  // computer driver are given the same one, so the driver aims at whatever place the tracker moves
  // it to.
  rl::GameObject* target = scene.CreateObject(o->name() + "Target");
  target->transform().SetPosition(position);
  auto* tracker = o->GetComponent<TrackManager>();
  // A tracker that came with the template is kept; adding one regardless would leave two on the
  // car.
  if (!tracker) tracker = o->AddComponent<TrackManager>();
  tracker->_waypointManager = route;
  tracker->_target = target;
  tracker->_cName = kDrivers[index];
  auto* ai = o->GetComponent<AiControl>();
  if (ai) ai->SetTarget(target);
  // The player's car keeps its computer driver, target included, but disabled, so that it does not
  // drive against CarControl and can be enabled later without more wiring.
  if (index == 0 && engine) {
    engine->_isPlayer = true;
    o->AddComponent<CarControl>();
    if (ai) ai->SetEnabled(false);
  }
  // Null when the template has no CarEngine, although the car object itself stays in the scene.
  return engine;
}

// ---- cameras ---------------------------------------------------------------------------------------

rl::GameObject* CameraObject(rl::Scene& scene, const std::string& name, float fieldOfView, bool active) {
  rl::GameObject* o = scene.CreateObject(name);
  auto* cam = o->AddComponent<rl::Camera>();
  cam->fieldOfView = fieldOfView;
  cam->nearClipPlane = 0.1f;
  cam->farClipPlane = kFullFarClip * std::clamp(rl::RenderSettings::Current().viewDistanceScale, 0.1f, 1.f);
  o->SetTag("MainCamera");
  o->SetActive(active);
  return o;
}

// The race HUD's minimap (GpsCam: straight down from high over the car, turning with it) and
// rear-view mirror (MirrorCam: from the roof, looking back), each a small camera drawing into a
// texture that a HUD picture shows.
void AddScreenCams(rl::Scene& scene, rl::GameObject* player) {
  rl::GameObject* hud = scene.Find("raceHud");
  if (!player || !hud) return;
  KitWidgets w(scene);
  // The copies live as long as the scene's pictures: held by the follow component below.
  std::vector<std::shared_ptr<rl::Texture>> screenCopies;
  struct Screen {
    const char* name;
    const char* sprite;  // the texture's resource path
    rl::Vec3 mount;      // on the car, metres
    rl::Vec3 turn;       // degrees
    int width, height;
    rl::Anchor anchor;
    rl::Vec2 offset, size;
    bool gps;
  };
  const Screen screens[] = {
      {"GpsCam",
       "RaceTrack/Hud/GpsScreen",
       {0, 120, 0},
       {90, 0, 0},
       160,
       160,
       rl::Anchor::TopLeft,
       {24, 150},
       {170, 170},
       true},
      {"MirrorCam",
       "RaceTrack/Hud/MirrorScreen",
       {0, 1.5f, -0.6f},
       {4, 180, 0},
       288,
       80,
       rl::Anchor::Top,
       {0, 116},
       {324, 90},
       false},
  };
  for (const Screen& s : screens) {
    rl::GameObject* mount = scene.CreateObject(std::string(s.name) + "Mount", player);
    mount->transform().SetLocalPosition(s.mount);
    mount->transform().SetLocalEulerAngles(s.turn);
    rl::GameObject* o = scene.CreateObject(s.name);
    auto* cam = o->AddComponent<rl::Camera>();
    cam->targetTexture = std::make_shared<rl::RenderTexture>(s.width, s.height);
    cam->depth = -1;
    cam->clearFlags = rl::CameraClear::SolidColor;
    cam->backgroundColor = {0.18f, 0.3f, 0.16f, 1};
    cam->sunShadows = false;  // too small a picture for the shadow to show: no shadow pass for it
    if (s.gps) {
      cam->orthographic = true;
      cam->orthographicSize = 70;
      cam->nearClipPlane = 1;
      cam->farClipPlane = 200;
    } else {
      cam->fieldOfView = 30;
      cam->nearClipPlane = 0.5f;
      cam->farClipPlane = 150;
    }
    // The HUD shows a plain copy of the target, refreshed after every 3D pass.
    auto copy = std::make_shared<rl::Texture>(s.width, s.height, rl::Color{0.18f, 0.3f, 0.16f, 1});
    copy->mipmaps = false;
    copy->wrapMode = rl::WrapMode::Clamp;
    rl::TargetReadback::Add(cam->targetTexture, copy);
    scene.engine().resources().Put<rl::Texture>(s.sprite, copy);
    screenCopies.push_back(copy);
    w.Image(std::string(s.name) + "Frame", hud, s.anchor,
            s.offset - rl::Vec2(0, 4) + (s.anchor == rl::Anchor::TopLeft ? rl::Vec2(-4, 0) : rl::Vec2(0)),
            s.size + rl::Vec2(8), KitColors::kPanel, "rounded");
    rl::Sprite* picture =
        w.Image(std::string(s.name) + "Screen", hud, s.anchor, s.offset, s.size, {1, 1, 1, 1}, s.sprite);
    ScreenCam* screen = s.gps ? static_cast<ScreenCam*>(o->AddComponent<GpsCam>()) : o->AddComponent<MirrorCam>();
    screen->follow = mount;
    screen->screenSprite = picture;
    screen->screenCopy = screenCopies.back();
    screen->drawEvery = 3;  // 20 pictures a second
  }
}

}  // namespace

// ---- scene -----------------------------------------------------------------------------------------

void SetRaceDressing(RaceDressing dressing) { Dressing() = std::move(dressing); }

void BuildRaceScene(rl::Scene& scene) {
  SetLook();
  rl::GameObject* circuit = rl::Instantiate(kCircuit, nullptr);
  if (!circuit) rl::LogError(std::string("race: no circuit template ") + kCircuit);
  rl::GameObject* routeObject = circuit ? circuit->FindChild("Route") : nullptr;
  WaypointManager* route = routeObject ? routeObject->GetComponent<WaypointManager>() : nullptr;
  if (!route) rl::LogError("race: the circuit has no Route with a WaypointManager");

  std::array<CarEngine*, 4> cars{};
  for (size_t i = 0; i < cars.size(); ++i) cars[i] = MakeCar(scene, i, circuit, route);
  rl::GameObject* player = cars[0] ? cars[0]->gameObject() : nullptr;

  rl::GameObject* manager = scene.CreateObject("RaceManager");
  auto* ui = manager->AddComponent<UiManager>();
  for (CarEngine* c : cars) ui->car.emplace_back(c);
  ui->menuTemplate = "RaceTrack/PauseMenu";
  ui->totalLaps = 3;

  // Cameras: the chase camera first (what the race starts with), then the driver's, the
  // aerial and the trackside one; the grid camera glides in before the start.
  rl::GameObject* chase = CameraObject(scene, "Chase Camera", 58, false);
  auto* chaseCam = chase->AddComponent<ChaseCam>();
  chaseCam->Target = player;
  chaseCam->Height = 2.3f;
  chaseCam->TargetLookOffset = {0, 1.1f, 0};
  rl::GameObject* driver = CameraObject(scene, "Driver Camera", 55, false);
  auto* driverCam = driver->AddComponent<DriverCam>();
  driverCam->target = player ? player->FindChild("DriverView") : nullptr;
  driverCam->car = cars[0];
  rl::GameObject* aerial = CameraObject(scene, "Aerial Camera", 50, false);
  auto* arielCam = aerial->AddComponent<ArielCam>();
  arielCam->Target = player;
  // Steep enough that the stands' roofs (11 m) and the pits never come between it and the car.
  arielCam->Offset = {0, 34, -18};
  arielCam->OrbitSpeed = 12;
  rl::GameObject* tv = CameraObject(scene, "TV Camera", 30, false);
  if (rl::GameObject* spot = circuit ? circuit->FindChild("TvCamera") : nullptr) {
    tv->transform().SetPosition(spot->transform().position());
    tv->transform().SetRotation(spot->transform().rotation());
  }
  tv->AddComponent<StaticCam>()->target = player;
  ui->cameras = {chase, driver, aerial, tv};

  rl::GameObject* finalCam = CameraObject(scene, "Final Camera", 45, false);
  auto* orbit = finalCam->AddComponent<ArielCam>();
  orbit->Target = player;
  orbit->Offset = {0, 3.5f, -9};
  orbit->OrbitSpeed = 14;
  ui->finalCam = finalCam;

  rl::GameObject* grid = CameraObject(scene, "Grid Camera", 50, true);
  if (rl::GameObject* spot = circuit ? circuit->FindChild("GridCameraStart") : nullptr) {
    grid->transform().SetPosition(spot->transform().position());
    grid->transform().SetRotation(spot->transform().rotation());
  }
  auto* dolly = grid->AddComponent<StartingGridDollyCam>();
  dolly->target = player;
  dolly->targetOffSet = {0, chaseCam->Height, -chaseCam->Offset};
  dolly->camManager = ui;

  // Start lights on the gantry: the housing turns from red to green.
  if (rl::GameObject* lights = circuit ? circuit->FindChild("StartLights") : nullptr) {
    for (size_t i = 0; i < 3; ++i) ui->startLights[i] = lights->FindChild("StartLight" + std::to_string(i + 1));
    if (rl::GameObject* housing = lights->FindChild("Housing"))
      ui->rendStartLight = housing->GetComponent<rl::MeshRenderer>();
  }
  ui->lightTextureR = scene.engine().resources().Load<rl::Material>("RaceTrack/Materials/lights_red");
  ui->lightTextureG = scene.engine().resources().Load<rl::Material>("RaceTrack/Materials/lights_green");

  auto* results = manager->AddComponent<RaceClassification>();
  results->race = ui;
  results->names.assign(kDrivers.begin(), kDrivers.end());

  BuildRaceHud(scene, *ui, *results, player ? player->GetComponent<CarControl>() : nullptr);
  AddScreenCams(scene, player);

  if (Dressing()) {
    RaceField field{scene, cars, ui, results, route, manager};
    Dressing()(field);
  }
}

}  // namespace redline::racingkit
