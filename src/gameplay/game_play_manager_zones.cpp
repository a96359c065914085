// game_play_manager_zones.cpp — switching the world's zones as the car drives between them.
// Operations: EnableCity, DisableCity, EnableOffroad, DisableOffroad, EnableAirport,
// DisableAirport, EnablePort, DisablePort, SetActiveAllDetailAreas, and the camera, headlight
// and traffic switches they use.
//
// Only the zones around the car are active; the road pieces between two zones are switched with
// them, and the camera sees farther in the open zones (x 2.2 off-road, x 3 at the airport).
#include "core/the_manager.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/traffic/traffic_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/templates.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"

namespace redline {

namespace {

// An empty reference is skipped, so the zone methods can switch parts that do not exist yet, such
// as the off-road zone before its first use.
void Set(const rl::Ref<rl::GameObject>& o, bool active) {
  if (rl::GameObject* g = o.get()) g->SetActive(active);
}

// An empty reference counts as inactive. The Disable methods use this as their guard, so disabling
// a zone that is already off leaves the connections alone.
bool Active(const rl::Ref<rl::GameObject>& o) {
  rl::GameObject* g = o.get();
  return g && g->activeSelf();
}

}  // namespace

// Returns 0 when the camera object or its component is absent, so 0 means "no camera" here and not
// a distance.
float GamePlayManager::cameraFar() const {
  if (rl::GameObject* cam = TheManager::handles.mainGamePlayCam.get())
    if (auto* camera = cam->GetComponent<rl::Camera>()) return camera->farClipPlane;
  return 0;
}

void GamePlayManager::SetCameraFar(float farClip) {
  if (rl::GameObject* cam = TheManager::handles.mainGamePlayCam.get())
    if (auto* camera = cam->GetComponent<rl::Camera>()) camera->farClipPlane = farClip;
}

void GamePlayManager::SetHeadlightRange(float range) {
  if (rl::Light* head = TheManager::handles.headLight.get()) head->range = range;
}

// Does nothing outside traffic mode, so EnableCity and DisableCity can call it without checking
// the mode.
void GamePlayManager::SetTrafficCars(bool on) {
  if (!TheManager::scene.trafficMode) return;
  if (rl::GameObject* tm = trafficManager.get())
    if (auto* manager = tm->GetComponent<TrafficManager>()) manager->SetCarsActive(on);
}

void GamePlayManager::EnableCity() {
  Set(cityParent, true);
  SetCameraFar(defaultCameraFar);
  SetTrafficCars(true);
  Set(cityDetailsParent, true);
  SetHeadlightRange(defaultRange);
}

// The road pieces depend on which neighbour is active, so that zone has to be enabled first; with
// none active, the pieces, camera and headlights keep their state. The three checks run in order
// and a later one overrides an earlier one: with off-road and airport both on, the result is x 3
// and cityOffroadConnection off.
void GamePlayManager::DisableCity() {
  if (!Active(cityParent)) return;
  if (Active(portParent)) {
    Set(airportOffroadConnection, false);
    Set(cityOffroadConnection, false);
    Set(cityAirportConnection, false);
    Set(portCityConnection, true);
  }
  if (Active(offroadParent)) {
    Set(airportOffroadConnection, true);
    Set(cityAirportConnection, false);
    Set(portCityConnection, false);
    SetHeadlightRange(150);
    // With a default of 500 this gives 1100, and the airport branch gives 1500. EnableCity
    // restores both the distance and the headlight range.
    SetCameraFar(defaultCameraFar * 2.2f);
  }
  if (Active(airportParent)) {
    Set(airportOffroadConnection, true);
    Set(portCityConnection, false);
    Set(cityOffroadConnection, false);
    Set(cityAirportConnection, true);
    SetHeadlightRange(150);
    SetCameraFar(defaultCameraFar * 3);
  }
  Set(cityParent, false);
  SetTrafficCars(false);
  Set(cityDetailsParent, false);
}

void GamePlayManager::EnableOffroad() {
  // The zone is created under the map on first use; later calls find the reference set and only
  // switch it on again.
  if (!offroadParent) {
    offroadParent = rl::Instantiate("Misc/OffroadParent", map.get());
  }
  Set(offroadParent, true);
  Set(portCityConnection, false);
  Set(cityAirportConnection, false);
  Set(cityOffroadConnection, true);
  Set(airportOffroadConnection, true);
}

// With city and airport both active, the airport block has the last word: airportOffroadConnection
// ends on and cityOffroadConnection off.
void GamePlayManager::DisableOffroad() {
  if (!Active(offroadParent)) return;
  Set(offroadParent, false);
  if (Active(cityParent)) {
    Set(airportOffroadConnection, false);
    Set(portCityConnection, true);
    Set(cityOffroadConnection, true);
    Set(cityAirportConnection, true);
  }
  if (Active(airportParent)) {
    Set(airportOffroadConnection, true);
    Set(cityAirportConnection, true);
    Set(cityOffroadConnection, false);
  }
}

void GamePlayManager::EnableAirport() {
  Set(airportParent, true);
  Set(portCityConnection, false);
  Set(cityOffroadConnection, false);
  Set(airportOffroadConnection, true);
  Set(cityAirportConnection, true);
}

// With city and off-road both active, the off-road block runs last, so airportOffroadConnection
// ends on and cityAirportConnection off.
void GamePlayManager::DisableAirport() {
  if (!Active(airportParent)) return;
  Set(airportParent, false);
  if (Active(cityParent)) {
    Set(airportOffroadConnection, false);
    Set(portCityConnection, true);
    Set(cityOffroadConnection, true);
  }
  if (Active(offroadParent)) {
    Set(airportOffroadConnection, true);
    Set(cityAirportConnection, false);
    Set(cityOffroadConnection, true);
  }
}

void GamePlayManager::EnablePort() { Set(portParent, true); }

// Does not look at the neighbours: the three city connections go on whichever zone is active, and
// airportOffroadConnection keeps its state.
void GamePlayManager::DisablePort() {
  if (!Active(portParent)) return;
  Set(portParent, false);
  Set(cityOffroadConnection, true);
  Set(cityAirportConnection, true);
  Set(portCityConnection, true);
}

void GamePlayManager::SetActiveAllDetailAreas(bool active) {
  // Only the first child is switched, so the area object itself keeps its state; an area without
  // children is skipped.
  for (const auto& area : detailAreas)
    if (rl::GameObject* a = area.get())
      if (a->childCount() > 0) a->child(0)->SetActive(active);
}

}  // namespace redline
