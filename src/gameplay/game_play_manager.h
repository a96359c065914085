// game_play_manager.h — the map's world controller: it builds the player's car, places the event
// markers, free-money offers and cash pick-ups, applies the graphics level and traffic, switches
// the world's zones as the car drives between them and keeps the day or night look in step with
// the sky. MenuController (the driving interface) is started by it, after the car and camera exist.
//
// One class; its operations live in several files by concern:
//   game_play_manager_start.cpp     creation and start steps, markers, pick-ups, graphics, traffic
//   game_play_manager_zones.cpp     EnableCity ... DisablePort, detail areas
//   game_play_manager_daynight.cpp  the building atlas, night objects and fog by day and night
//
// Its scene references are the map's objects of the same names ("cityParent", "eventsParent",
// "freeMoneySpawnpositions", "TrafficManager", "Sun", ...), found under `map` when it wakes.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace rl {
class Material;
class Texture;
}  // namespace rl

namespace redline {

class GamePlayManager : public rl::Component {
 public:
  static GamePlayManager* Instance;

  // The event kinds placed at map start, with how many of each.
  struct EventKind {
    const char* type;
    int count;
  };
  static constexpr EventKind kEventKinds[] = {{"TimeTrial", 7},    {"Parkour", 5}, {"SpeedCamera", 10},
                                              {"DriftExtreme", 4}, {"JumpX", 5},   {"StreetShow", 5}};

  rl::Ref<rl::GameObject> map;  // the map's root; set by the scene builder

  // ---- Start references ----
  rl::Ref<rl::GameObject> carStartPositionMain, eventsParent, freeMoneySpawnpositions, directionalLight, trafficManager,
      areasToDisableAtStart, cashParent;
  // ---- Zones ----
  rl::Ref<rl::GameObject> cityParent, offroadParent, airportParent, portParent;
  rl::Ref<rl::GameObject> cityAirportConnection, cityOffroadConnection, airportOffroadConnection, portCityConnection;
  rl::Ref<rl::GameObject> cityDetailsParent, detailAreasParent, allGatesLockedParent, trafficSpawnerObject;
  std::vector<rl::Ref<rl::GameObject>> detailAreas;
  // ---- Day and night ----
  std::shared_ptr<rl::Material> mainBuildingMaterial;
  std::shared_ptr<rl::Texture> mainBuildingAtlasDay, mainBuildingAtlasNight;  // loaded on first use
  std::vector<rl::Ref<rl::GameObject>> nightObjects;                          // tagged "no", collected at start
  rl::Color dayTimeFogColor{0.62f, 0.7f, 0.8f, 1}, nightTimeFogColor{0.05f, 0.06f, 0.1f, 1};
  bool nightTime = false;

  float defaultCameraFar = 350;  // the gameplay camera's far clip from the graphics level (m)
  float defaultRange = 0;        // the headlight's range at start (m)

  // ---- Zones (game_play_manager_zones.cpp); world triggers call them by name ----
  void EnableCity();
  void DisableCity();
  void EnableOffroad();
  void DisableOffroad();
  void EnableAirport();
  void DisableAirport();
  void EnablePort();
  void DisablePort();
  void SetActiveAllDetailAreas(bool active);
  // Traffic's cars shown or hidden (events hide them for their run); nothing without traffic.
  void ShowTrafficCars(bool on) { SetTrafficCars(on); }
  // The gameplay camera's far clip now (m); 0 without a camera.
  float cameraFar() const;

  // ---- Day and night (game_play_manager_daynight.cpp) ----
  void ApplyDayLook();
  void ApplyNightLook();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FindReferences();
  void CollectNightObjects();
  void PlaceEventStarters();
  void PlaceFreeMoney();
  void PlaceCashLayout();
  float ApplyGraphicsLevel();
  void ApplyTraffic();
  void SetTrafficCars(bool on);
  void SetCameraFar(float farClip);
  void SetHeadlightRange(float range);
  void ExposeOperations();
  void UpdateDayNight();
};

}  // namespace redline
