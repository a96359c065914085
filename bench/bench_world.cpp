// bench_world.cpp — the Freeroam map headless: one 60 Hz frame with the player's car and the
// city's traffic (physics, world and traffic logic, the driving interface; no renderer), as a
// share of the 16.7 ms frame budget; and the map's load (the world, its car, markers, pick-ups).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "headless_game.h"
#include "app/game.h"
#include "core/the_manager.h"
#include "gameplay/menu_controller.h"
#include "gameplay/traffic/traffic_car.h"
#include "gameplay/world/event_properties.h"
#include "platform/engine/engine.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/store/kv_store.h"
#include "save/save_data.h"

namespace {

// A save store in a fresh folder and an engine with every game component registered.
using Headless = redline::bench::HeadlessGame;

void BM_FreeroamFrameWithTraffic(benchmark::State& state) {
  Headless h;
  redline::TheManager::scene.trafficMode = true;
  h.engine->LoadSceneNow("Freeroam");
  h.engine->Frames(60);
  // The car drives on through the city while the traffic drives around it.
  if (auto* car = redline::TheManager::handles.carController.get()) car->gasInput = 0.6f;
  for (auto _ : state) h.engine->Frame(1.f / 60);
  int traffic = 0;
  for (rl::Component* c : h.engine->activeScene()->components())
    traffic += dynamic_cast<redline::TrafficCar*>(c) != nullptr;
  state.counters["trafficCars"] = traffic;
  state.counters["objects"] = double(h.engine->activeScene()->objectCount());
}
BENCHMARK(BM_FreeroamFrameWithTraffic)->Unit(benchmark::kMicrosecond)->MinTime(3);

// Args: traffic (0/1), cold (1: every template, mesh and texture read from its file again, as
// after the loading scene has released what nothing uses).
void BM_LoadFreeroam(benchmark::State& state) {
  Headless h;
  redline::TheManager::scene.trafficMode = state.range(0) != 0;
  const bool cold = state.range(1) != 0;
  for (auto _ : state) {
    h.engine->LoadSceneNow("Freeroam");
    state.PauseTiming();
    h.engine->LoadSceneNow("SceneLoader");
    if (cold) h.engine->resources().UnloadUnused();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadFreeroam)->Args({0, 0})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

// Starting a level-0 course: from accept to the player's car at GO!. The time reported is the
// slowest frame of the start (the one that places the course, its checkpoint trigger and the
// car); "wholeStartMs" is every frame's work added up (the start's waits are not counted).
// Arg: the event ("TimeTrial1", "Parkour0", "StreetShow0").
void BM_StartCourse(benchmark::State& state, const char* marker) {
  Headless h;
  redline::SaveData::SetInt("Cash", 1000000);
  h.engine->LoadSceneNow("Freeroam");
  h.engine->Frames(60);
  using Clock = std::chrono::steady_clock;
  using Phase = redline::MenuController::EventPhase;
  double whole = 0;
  for (auto _ : state) {
    redline::MenuController* menu = redline::MenuController::Instance;
    rl::GameObject* root = h.engine->Find(marker);
    if (!menu || !root || root->childCount() == 0) {
      state.SkipWithError("no such marker");
      return;
    }
    menu->eventProperties = root->child(0)->GetComponent<redline::EventProperties>();
    menu->ActivateEventTriggerParent();
    menu->ActivateAcceptBetParent();
    menu->StartEvent();
    double slowest = 0, sum = 0;
    for (int i = 0; i < 600 && menu->run.phase != Phase::Running; ++i) {
      const auto t0 = Clock::now();
      h.engine->Frame(1.f / 60);
      const double s = std::chrono::duration<double>(Clock::now() - t0).count();
      slowest = std::max(slowest, s);
      sum += s;
    }
    state.SetIterationTime(slowest);
    whole += sum;
    menu->LeaveButton();
    h.engine->Frames(30);
  }
  state.counters["wholeStartMs"] = 1000 * whole / double(state.iterations());
}
BENCHMARK_CAPTURE(BM_StartCourse, TimeTrial, "TimeTrial1")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_StartCourse, Parkour, "Parkour0")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_StartCourse, StreetShow, "StreetShow0")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
