// game_play_manager_start.cpp — the map's creation and start steps.
// Operations: Awake (creation: car, markers, free money, cash, graphics level, traffic, then
// MenuController's AwakeCall), Start (sky hour, day or night look, then StartCall), and the
// placement helpers they use.
#include <random>

#include "ads/advertisements.h"
#include "core/car_keeper.h"
#include "core/graphics_quality.h"
#include "core/the_manager.h"
#include "gameplay/events/event_icon_rotator.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/menu_controller.h"
#include "gameplay/world/event_properties.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/templates.h"
#include "platform/physics/car_camera_rig.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/sky/sky.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace redline {

// Points to the controller that woke last; null before the first Awake and after that controller
// is destroyed.
GamePlayManager* GamePlayManager::Instance = nullptr;

namespace {

// Height above the road at which a car back from a shop is put down at its door (m).
constexpr float kShopDoorHeight = 0.6f;

// One generator shared by all placements, seeded on first use, so layouts differ from run to run.
std::mt19937& Random() {
  static std::mt19937 random{std::random_device{}()};
  return random;
}

// Gives 0 to n - 1, both included, so RandomBelow(5) gives 0 to 4. n must be at least 1, or the
// range is invalid.
int RandomBelow(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Random()); }

// MenuController's start-up steps, called by name so the two controllers stay apart.
void CallMenuController(const char* operation) {
  // A missing controller or operation is only logged, and the map start goes on.
  MenuController* mc = MenuController::Instance;
  if (mc && mc->HasOperation(operation)) {
    mc->Invoke(operation);
  } else {
    rl::LogInfo(std::string("map start: MenuController has no ") + operation);
  }
}

}  // namespace

// A name that isn't found leaves its reference empty, so users of these fields must test them
// first. Without a map the method stops early and eventsParent stays empty too.
void GamePlayManager::FindReferences() {
  rl::GameObject* root = map.get();
  if (!root) {
    rl::LogError("GamePlayManager: no map to run");
    return;
  }
  auto find = [&](const char* name) { return rl::Ref<rl::GameObject>(root->FindChild(name)); };
  carStartPositionMain = find("CarStartPosition");
  eventsParent = find("eventsParent");
  freeMoneySpawnpositions = find("freeMoneySpawnpositions");
  directionalLight = find("Sun");
  trafficManager = find("TrafficManager");
  areasToDisableAtStart = find("areasToDisableAtStart");
  cityParent = find("cityParent");
  airportParent = find("airportParent");
  portParent = find("portParent");
  cityAirportConnection = find("cityAirportConnection");
  cityOffroadConnection = find("cityOffroadConnection");
  airportOffroadConnection = find("airportOffroadConnection");
  portCityConnection = find("portCityConnection");
  cityDetailsParent = find("cityDetailsParent");
  allGatesLockedParent = find("allGatesLockedParent");
  detailAreasParent = rl::Ref<rl::GameObject>(root->FindDescendant("detailAreas"));
  // Emptied first, so a repeated call doesn't list the areas twice.
  detailAreas.clear();
  if (rl::GameObject* areas = detailAreasParent.get())
    for (const auto& a : areas->children()) detailAreas.emplace_back(a.get());
  // Event starters and free-money offers are made under this object, so a map without one gets an
  // empty one.
  if (!eventsParent) eventsParent = root->CreateChild("eventsParent");
}

// Lists what is in the scene at the time of the call; night objects created later, by the steps
// that follow in Awake, aren't included.
void GamePlayManager::CollectNightObjects() {
  nightObjects.clear();
  // Every object tagged "no", active or not, so zones switched off at start are included.
  std::vector<rl::GameObject*> stack;
  for (const auto& r : gameObject()->scene()->roots()) stack.push_back(r.get());
  // Walks the whole tree with its own stack instead of recursion, so deep nesting can't exhaust
  // the call stack.
  while (!stack.empty()) {
    rl::GameObject* o = stack.back();
    stack.pop_back();
    if (o->tag() == "no") nightObjects.emplace_back(o);
    for (const auto& c : o->children()) stack.push_back(c.get());
  }
}

void GamePlayManager::ExposeOperations() {
  gameObject()->scene()->RegisterController(this);
  ExposeAll(this, {
                      {"EnableCity", &GamePlayManager::EnableCity},
                      {"DisableCity", &GamePlayManager::DisableCity},
                      {"EnableOffroad", &GamePlayManager::EnableOffroad},
                      {"DisableOffroad", &GamePlayManager::DisableOffroad},
                      {"EnableAirport", &GamePlayManager::EnableAirport},
                      {"DisableAirport", &GamePlayManager::DisableAirport},
                      {"EnablePort", &GamePlayManager::EnablePort},
                      {"DisablePort", &GamePlayManager::DisablePort},
                      {"ApplyDayLook", &GamePlayManager::ApplyDayLook},
                      {"ApplyNightLook", &GamePlayManager::ApplyNightLook},
                      // For scripts and tools: jump the sky to the evening or the morning (the look follows).
                      {"SetNightHour", [](GamePlayManager&) { rl::Sky::Get().SetHour(22); }},
                      {"SetDayHour", [](GamePlayManager&) { rl::Sky::Get().SetHour(11); }},
                  });
}

void GamePlayManager::Awake() {
  Instance = this;
  ExposeOperations();
  FindReferences();
  // 1. Night objects; detail areas show their detail only while the car is inside.
  CollectNightObjects();
  SetActiveAllDetailAreas(false);
  // 2, 3. Scene flags; normal game speed.
  TheManager::scene.currentScene = "Gameplay";
  TheManager::scene.menu = false;
  TheManager::scene.driftExtremeMode = false;
  TheManager::scene.driftMode = false;
  engine().time().timeScale = 1;
  // 4. The player's car.
  if (!carStartPositionMain) rl::LogError("the map has no CarStartPosition; the car starts at the origin");
  // Back from a shop: the car starts at its door.
  if (!TheManager::scene.returnToShop.empty()) {
    rl::GameObject* shop = gameObject()->scene()->Find(TheManager::scene.returnToShop);
    if (shop && carStartPositionMain) {
      const rl::Vec3 door = shop->transform().position();
      carStartPositionMain->transform().SetPosition({door.x, kShopDoorHeight, door.z});
      carStartPositionMain->transform().SetRotation(shop->transform().rotation());
    }
    TheManager::scene.returnToShop.clear();
  }
  TheManager::CreateCarForGamePlay(carStartPositionMain.get());
  TheManager::EnableCarSounds(true);
  // 5. The markers' container.
  TheManager::scene.currentEventParent = eventsParent;
  // 6, 7. Event starters and free-money offers.
  PlaceEventStarters();
  PlaceFreeMoney();
  // 8. A full nitro tank.
  TheManager::RefillNOSTank();
  // 9. One of the cash layouts.
  PlaceCashLayout();
  // 10. The gameplay camera is the one inside the chase rig.
  if (auto* rig = TheManager::handles.carCamera.get()) {
    TheManager::handles.mainGamePlayCam = rig->cameraObject();
  }
  // The markers' icons face the driving camera.
  EventIconRotator::ct = TheManager::handles.mainGamePlayCam;
  // 11. Graphics level.
  defaultCameraFar = ApplyGraphicsLevel();
  // 12. MenuController gets the far clip and this controller; the lens flares face the camera.
  if (MenuController* mc = MenuController::Instance) {
    mc->defaultCameraFar = defaultCameraFar;
    mc->gpm = gameObject();
  }
  TheManager::handles.cameraPosition = TheManager::handles.mainGamePlayCam;
  if (rl::Light* head = TheManager::handles.headLight.get()) defaultRange = head->range;
  // 13. Traffic.
  ApplyTraffic();
  // 14. Areas that start with their first child hidden.
  if (rl::GameObject* areas = areasToDisableAtStart.get())
    for (const auto& a : areas->children())
      if (a->childCount() > 0) a->child(0)->SetActive(false);
  // 15. The driving interface's own start-up.
  CallMenuController("AwakeCall");
}

void GamePlayManager::Start() {
  rl::Sky::Get().SetHour(TheManager::visit.theGameHour);
  nightTime = rl::Sky::Get().isNight();
  if (nightTime) ApplyNightLook();
  else ApplyDayLook();
  CallMenuController("StartCall");
}

void GamePlayManager::OnDestroy() {
  // If another controller has already taken over Instance, destroying this one must not clear it.
  if (Instance == this) Instance = nullptr;
}

void GamePlayManager::PlaceEventStarters() {
  rl::Resources& res = engine().resources();
  for (const EventKind& kind : kEventKinds)
    for (int n = 0; n < kind.count; ++n) {
      const int level = SaveData::GetInt(keys::Event(kind.type, n));
      const std::string path =
          "Events/EventStarters/" + std::to_string(level) + "/" + kind.type + "/" + std::to_string(n);
      if (auto t = res.Load<rl::Template>(path)) rl::Instantiate(*t, eventsParent.get());
    }
}

void GamePlayManager::PlaceFreeMoney() {
  auto t = engine().resources().Load<rl::Template>("Events/FreeMoney");
  rl::GameObject* groups = freeMoneySpawnpositions.get();
  // Free money is a video offer: with videos switched off there is none to place.
  if (!t || !groups || !Advertisements::VideosEnabled()) return;
  for (size_t g = 0; g < groups->childCount() && g < 4; ++g) {
    rl::GameObject* group = groups->child(g);
    const int count = static_cast<int>(group->childCount());
    if (count < 3) {
      rl::LogError("free-money group " + group->name() + " has fewer than three positions");
      continue;
    }
    std::vector<int> used;
    for (int k = 0; k < 3; ++k) {
      int pick = RandomBelow(count);
      while (std::find(used.begin(), used.end(), pick) != used.end()) pick = RandomBelow(count);
      used.push_back(pick);
      rl::GameObject* offer = rl::Instantiate(*t, eventsParent.get());
      if (!offer || offer->childCount() == 0) continue;
      rl::GameObject* first = offer->child(0);
      if (auto* ep = first->GetComponent<EventProperties>())
        ep->eventNo = k < 2 ? std::to_string(k) : std::to_string(RandomBelow(2));
      first->transform().SetPosition(group->child(pick)->transform().position() +
                                     (first->transform().position() - offer->transform().position()));
    }
  }
}

// Picks one of five layouts, "CashParents/0" to "CashParents/4", and places it at the origin
// without a turn.
void GamePlayManager::PlaceCashLayout() {
  const std::string path = "CashParents/" + std::to_string(RandomBelow(5));
  cashParent = rl::Instantiate(path, nullptr, rl::Vec3(0), rl::IdentityQuat());
}

float GamePlayManager::ApplyGraphicsLevel() {
  const int level = TheManager::currentGraphicsLevel();
  const GraphicsQuality q = GraphicsQuality::ForLevel(level);
  GraphicsQuality::Apply(level);
  if (rl::GameObject* cam = TheManager::handles.mainGamePlayCam.get())
    if (auto* camera = cam->GetComponent<rl::Camera>()) camera->farClipPlane = q.farClip;
  if (rl::GameObject* sun = directionalLight.get())
    if (auto* light = sun->GetComponent<rl::Light>()) light->shadows = q.sunShadows;
  if (CarKeeper* keeper = TheManager::handles.carKeeper.get())
    if (rl::GameObject* projector = keeper->shadowProjector.get()) projector->SetActive(q.shadowProjector);
  // Fog closes in on the far clip, so the world's end fades out.
  rl::RenderSettings& look = rl::RenderSettings::Current();
  look.fog = q.fog;
  look.fogMode = rl::FogMode::Linear;
  look.fogStartDistance = q.farClip * 0.45f;
  look.fogEndDistance = q.farClip * 0.98f;
  return q.farClip;
}

// In traffic mode the map's TrafficManager stays and a spawner is added as the car's child, so it
// travels with the car. In other modes the TrafficManager is destroyed.
void GamePlayManager::ApplyTraffic() {
  if (TheManager::scene.trafficMode) {
    rl::GameObject* car = TheManager::handles.carObject.get();
    trafficSpawnerObject = rl::Instantiate("Misc/TrafficSpawner", car);
    if (rl::GameObject* s = trafficSpawnerObject.get()) {
      // Clears any offset or turn from the template, so the spawner sits exactly on the car.
      s->transform().SetLocalPosition(rl::Vec3(0));
      s->transform().SetLocalRotation(rl::IdentityQuat());
    }
  } else if (rl::GameObject* tm = trafficManager.get()) {
    engine().Destroy(tm);
  }
}

}  // namespace redline
