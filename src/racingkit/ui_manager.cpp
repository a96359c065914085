// ui_manager.cpp — the race frame: start-up, the light sequence, cameras and operations.
//
// Sections: start-up · lights · cameras · operations
#include "racingkit/ui_manager.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/templates.h"
#include "platform/render/mesh_renderer.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "racingkit/ai_control.h"
#include "racingkit/car_control.h"
#include "racingkit/car_engine.h"
#include "racingkit/kit_math.h"
#include "racingkit/racing_kit.h"
#include "racingkit/track_manager.h"
#include "racingkit/waypoint_manager.h"

namespace redline::racingkit {

namespace {
// The display's lamps: red in turn, all green at the start.
constexpr rl::Color kRedLamp{0.92f, 0.16f, 0.12f, 1};
constexpr rl::Color kGreenLamp{0.2f, 0.9f, 0.35f, 1};
// Height above the route's centre line at which a reset car is put down (m).
constexpr float kResetDrop = 0.6f;
}  // namespace

// ---- start-up ------------------------------------------------------------------------------------

void UiManager::Awake() {
  gameObject()->scene()->RegisterController(this);
  ExposeAll(this, {
                      {"IniciaStartGird", &UiManager::IniciaStartGird},
                      {"NextCamera", &UiManager::NextCamera},
                      {"SceneLoad", &UiManager::SceneLoad},
                      {"Quit", &UiManager::Quit},
                      {"AiDrivesPlayerCar", &UiManager::AiDrivesPlayerCar},
                      {"ResetCar", &UiManager::ResetCar},
                  });

  // The template is used only when no menu object is assigned yet. With neither a menu nor a
  // template path, the race simply runs without a pause menu.
  if (!instMenuUi && !menuTemplate.empty()) {
    instMenuUi = rl::Instantiate(menuTemplate, nullptr);
    if (!instMenuUi) rl::LogError("race: no pause menu template \"" + menuTemplate + "\"");
  }
  if (auto* s = speedometer.get()) s->SetActive(false);
  if (auto* hi = interiorHi.get()) hi->SetActive(false);
  if (auto* low = interiorLow.get()) low->SetActive(true);
  running = false;
  if (auto* label = txtCamName.get()) label->SetText("Change camera");
  // A wrong count is only logged. The code that follows works on however many cars there are, and
  // some may be null.
  if (car.size() != kCars)
    rl::LogError("race: the race frame needs exactly four cars, it has " + std::to_string(car.size()));
  // Trackers assigned earlier are dropped here. Entry i belongs to car[i] and stays null when that
  // car or its tracker is missing, so readers check both lists and entries.
  carControl.assign(car.size(), nullptr);
  for (size_t i = 0; i < car.size(); ++i) {
    CarEngine* c = car[i].get();
    if (!c) continue;
    c->_start = false;
    carControl[i] = c->gameObject()->GetComponent<TrackManager>();
    if (!carControl[i]) rl::LogError("race: car " + std::to_string(i) + " has no TrackManager");
  }
  // Nothing in the sequence touches a lamp before its first five-second wait, so the dark lamps
  // and red housing set just below hold until light 1.
  lights_ = StartSequence(LightSequence());
  ShowHousing(false);
  for (size_t i = 0; i < 3; ++i) SetLight(i, false);
}

void UiManager::OnDestroy() {}

// ---- lights --------------------------------------------------------------------------------------

void UiManager::SetLight(size_t index, bool on) {
  if (rl::GameObject* l = startLights[index].get()) l->SetActive(on);
  if (rl::GameObject* l = hudStartLights[index].get()) {
    l->SetActive(on);
    // The colour is set on every call, lit or not, so the lamp is red whatever colour the content
    // gave it.
    if (auto* lamp = l->GetComponent<rl::Sprite>()) lamp->SetColor(kRedLamp);
  }
}

void UiManager::ShowHousing(bool green) {
  if (rl::MeshRenderer* r = rendStartLight.get()) {
    // A housing material that was not supplied leaves the current one in place.
    const auto& m = green ? lightTextureG : lightTextureR;
    if (m) r->SetSharedMaterial(m);
  }
}

rl::Sequence UiManager::LightSequence() {
  // waitTime is read afresh at each later wait. With waitTime 1 the lamps light at 5, 6 and 7 s
  // and the green comes at 8 s.
  co_await rl::WaitSeconds(5);
  SetLight(0, true);
  co_await rl::WaitSeconds(waitTime);
  SetLight(0, false);
  SetLight(1, true);
  co_await rl::WaitSeconds(waitTime);
  SetLight(0, false);
  SetLight(1, false);
  SetLight(2, true);
  co_await rl::WaitSeconds(waitTime);
  // Green: the gantry's red lamps go out and its housing turns green.
  for (size_t i = 0; i < 3; ++i)
    if (rl::GameObject* l = startLights[i].get()) l->SetActive(false);
  ShowHousing(true);
  // From here IniciaStartGird no longer restarts the lights, and ResetCar, the stuck check and the
  // position display come alive. There is no wait between this and the engine loop, so all cars
  // are released in the same step.
  running = true;
  startTime_ = engine().time().time;
  for (const auto& c : car)
    if (CarEngine* e = c.get()) e->_start = true;
  // The race display's three lamps turn green under "GO!" for a moment, then the panel goes.
  for (size_t i = 0; i < 3; ++i)
    if (rl::GameObject* l = hudStartLights[i].get()) {
      // SetLight would not do here: it would relight the gantry's lamp and paint this one red
      // again.
      l->SetActive(true);
      if (auto* lamp = l->GetComponent<rl::Sprite>()) lamp->SetColor(kGreenLamp);
    }
  if (rl::GameObject* go = hudLightsGo.get()) go->SetActive(true);
  // The cars are already racing during this wait; only hiding the display's lights is left.
  co_await rl::WaitSeconds(1.5);
  if (rl::GameObject* go = hudLightsGo.get()) go->SetActive(false);
  if (rl::GameObject* panel = hudLightsPanel.get()) panel->SetActive(false);
}

void UiManager::IniciaStartGird() {
  if (!cameras.empty())
    if (rl::GameObject* c = cameras[0].get()) c->SetActive(true);
  currentActiveCam = 0;
  // The sequence starts again from the beginning (the race has not started yet).
  if (!running) {
    // The old sequence must stop first, or two would switch the same lamps. Stopped halfway it can
    // leave a lamp lit, hence the reset to dark lamps and red housing before the new one starts.
    StopSequence(lights_);
    ShowHousing(false);
    for (size_t i = 0; i < 3; ++i) SetLight(i, false);
    if (rl::GameObject* panel = hudLightsPanel.get()) panel->SetActive(true);
    lights_ = StartSequence(LightSequence());
  }
  if (auto* b = btoCams.get()) b->SetActive(true);
  if (auto* s = speedometer.get()) s->SetActive(true);
  if (auto* low = interiorLow.get()) low->SetActive(true);
  if (auto* hi = interiorHi.get()) hi->SetActive(false);
}

// ---- cameras -------------------------------------------------------------------------------------

void UiManager::NextCamera() {
  if (cameras.empty()) return;
  // The index wraps round: with three cameras, 2 is followed by 0.
  currentActiveCam = (currentActiveCam + 1) % int(cameras.size());
  for (size_t i = 0; i < cameras.size(); ++i)
    if (rl::GameObject* c = cameras[i].get()) c->SetActive(int(i) == currentActiveCam);
  rl::GameObject* active = cameras[size_t(currentActiveCam)].get();
  const std::string name = active ? active->name() : std::string();
  if (auto* label = txtCamName.get()) label->SetText(name);
  // The view from inside the car is recognised by the camera object's exact name, so renaming that
  // object in the content loses the interior display. An empty camera slot has an empty name and
  // counts as outside.
  const bool inside = name == "Driver Camera";
  if (CarEngine* c0 = car.empty() ? nullptr : car[0].get()) c0->interiorActive = inside ? 1 : 0;
  if (auto* s = speedometer.get()) s->SetActive(!inside);
  if (auto* low = interiorLow.get()) low->SetActive(!inside);
  if (auto* hi = interiorHi.get()) hi->SetActive(inside);
}

// ---- operations ----------------------------------------------------------------------------------

void UiManager::SceneLoad() {
  // Normal time speed is restored before the same scene is opened again by name, so a slowed or
  // stopped clock is not carried into the new race.
  engine().time().timeScale = 1;
  if (const rl::Scene* s = gameObject()->scene()) OpenScene(s->name());
}

void UiManager::Quit() { engine().Quit(); }

void UiManager::AiDrivesPlayerCar() {
  CarEngine* c0 = car.empty() ? nullptr : car[0].get();
  if (!c0) return;
  rl::GameObject* o = c0->gameObject();
  auto* ai = o->GetComponent<AiControl>();
  // This check comes before anything is switched, so a car without a computer driver stays under
  // the player's control.
  if (!ai) {
    rl::LogError("race: the player's car has no computer driver to take over");
    return;
  }
  if (auto* control = o->GetComponent<CarControl>()) control->SetEnabled(false);
  ai->SetEnabled(true);
  // A target the driver already has is kept; otherwise it gets the point that the car's own
  // tracker moves ahead of it.
  if (!ai->_target)
    if (TrackManager* t = o->GetComponent<TrackManager>()) ai->SetTarget(t->_target.get());
  ai->_start = true;
  // WatchForStuck counts only while this flag is set, so a computer-driven car is not offered a
  // reset.
  c0->_isPlayer = false;
}

void UiManager::ResetCar() {
  CarEngine* c0 = car.empty() ? nullptr : car[0].get();
  TrackManager* t0 = carControl.empty() ? nullptr : carControl[0].get();
  WaypointManager* route = t0 ? t0->_waypointManager.get() : nullptr;
  if (!c0 || !route || !route->ready() || !running || finished_) return;
  // Progress is summed over laps and the lookup wraps it: on a loop of 1860, progress 4000 gives
  // the point at 280.
  const RoutePoint at = route->GetRoutePoint(t0->_progressDistance);
  rl::Vec3 ahead = at.direction;
  // The slope is removed so the car is put down level. A direction with almost no horizontal part
  // cannot be normalised, so +z stands in for it.
  ahead.y = 0;
  if (glm::length(ahead) < 1e-4f) ahead = {0, 0, 1};
  rl::GameObject* o = c0->gameObject();
  o->transform().SetPosition(at.position + rl::Vec3(0, kResetDrop, 0));
  o->transform().SetRotation(LookRotation(glm::normalize(ahead)));
  // Without this the body would carry its old speed and spin into the new place.
  if (rl::Rigidbody* body = c0->body()) {
    body->SetVelocity(rl::Vec3(0));
    body->SetAngularVelocity(rl::Vec3(0));
  }
  // The tracker's remembered position moves with the car, so the jump does not count as distance
  // driven.
  t0->_lastPosition = o->transform().position();
  t0->_speed = 0;
  stuckFor_ = 0;
  resetOffered_ = false;
  if (rl::GameObject* offer = resetOffer.get()) offer->SetActive(false);
}

// Times how long the player's car has stood off the route and shows or hides the reset prompt.
// Failing any condition, such as before the green or after the finish, counts as not stuck and
// withdraws the offer.
void UiManager::WatchForStuck() {
  CarEngine* c0 = car.empty() ? nullptr : car[0].get();
  TrackManager* t0 = carControl.empty() ? nullptr : carControl[0].get();
  WaypointManager* route = t0 ? t0->_waypointManager.get() : nullptr;
  bool stuck = false;
  if (c0 && route && route->ready() && running && !finished_ && c0->_isPlayer) {
    const rl::Vec3 p = c0->transform().position();
    // The route's nearest point lies near the progress point: ahead of it while racing (progress
    // follows the car), behind it on the grid (the slots stand behind the line, progress 0).
    float nearest = 1e9f;
    // This looks up 51 points, 2 units apart, so the true nearest point can lie about 1 unit from
    // a sample. The error is small: a car 8 m off a straight measures at most about 8.06 m.
    for (float ahead = -50; ahead <= 50; ahead += 2) {
      const rl::Vec3 q = route->GetRoutePosition(t0->_progressDistance + ahead);
      // Only the horizontal distance counts; height above or below the route is ignored.
      nearest = std::min(nearest, glm::length(rl::Vec2(p.x - q.x, p.z - q.z)));
    }
    const float speed = c0->body() ? glm::length(c0->body()->velocity()) : 0.f;
    stuck = nearest > offRouteDistance && speed < stuckSpeed;
  }
  // The time must be unbroken: one frame of moving or being back near the route sets it to zero.
  stuckFor_ = stuck ? stuckFor_ + engine().time().deltaTime : 0;
  const bool offer = stuckFor_ >= stuckTime;
  // The prompt is switched only when the answer changes, not every frame.
  if (offer != resetOffered_) {
    resetOffered_ = offer;
    if (rl::GameObject* o = resetOffer.get()) o->SetActive(offer);
  }
}

}  // namespace redline::racingkit
