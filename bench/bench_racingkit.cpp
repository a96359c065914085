// bench_racingkit.cpp — cost of one physics step of the race circuit with 4, 20 and 100 cars,
// every one driven by the kit's computer driver.
//
// The race scene "RaceTrack" as the game builds it (its circuit: ground plane, road mesh, 355
// barrier boxes; its four cars, race frame and display), with the player's car handed to the
// computer and, for more than four, extra cars of the same kind spread round the circuit in
// two lanes, each with its own tracker and driver. After the start lights and a few seconds of
// racing, one iteration is one engine frame of 20 ms game time: exactly one physics step
// (every car's driver, engine model and four wheels, Bullet, the contacts) plus one frame of
// the trackers and the race frame.
//
//   cmake --build build --target bench_racingkit && build/bench/bench_racingkit
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/templates.h"
#include "platform/platform.h"
#include "racingkit/ai_control.h"
#include "racingkit/car_engine.h"
#include "racingkit/racing_kit.h"
#include "racingkit/track_manager.h"
#include "racingkit/ui_manager.h"
#include "racingkit/waypoint_manager.h"

namespace {

using namespace redline::racingkit;

constexpr float kStep = 0.02f;

struct Race {
  rl::Engine engine{REDLINE_SOURCE_CONTENT_DIR};
  std::vector<CarEngine*> cars;

  explicit Race(int carCount) {
    rl::SetLogQuiet(true);
    rl::RegisterPlatform(engine);
    RegisterRacingKit(engine);
    engine.LoadSceneNow("RaceTrack");
    rl::Scene& s = *engine.activeScene();
    auto* ui = s.FindComponent<UiManager>();
    ui->AiDrivesPlayerCar();
    auto* route = s.Find("Route")->GetComponent<WaypointManager>();
    std::vector<std::pair<TrackManager*, float>> placed;
    for (int k = 4; k < carCount; ++k) {
      // Round the circuit from the far side of the grid, alternating lanes.
      const float along = 200.f + float(k - 4) * (route->Length() - 260.f) / float(carCount - 4);
      const RoutePoint p = route->GetRoutePoint(along);
      const rl::Vec3 right(p.direction.z, 0, -p.direction.x);
      const rl::Vec3 at = p.position + right * ((k % 2) ? 2.5f : -2.5f) + rl::Vec3(0, 0.05f, 0);
      rl::GameObject* o = rl::Instantiate("RaceTrack/Cars/Car" + std::to_string(1 + k % 3), nullptr, at,
                                          glm::quatLookAtLH(p.direction, rl::Vec3(0, 1, 0)));
      o->SetName("Car" + std::to_string(k));
      rl::GameObject* target = s.CreateObject(o->name() + "Target");
      auto* tracker = o->GetComponent<TrackManager>();
      tracker->_waypointManager = route;
      tracker->_target = target;
      o->GetComponent<AiControl>()->SetTarget(target);
      placed.emplace_back(tracker, along);
    }
    engine.Frame(kStep);  // starts
    for (auto& [tracker, along] : placed) tracker->_progressDistance = along;
    while (!ui->running) engine.Frame(kStep);
    engine.Frames(250, kStep);  // five seconds under way
    for (CarEngine* c : CarEngine::All()) cars.push_back(c);
  }
};

void BM_RaceStep(benchmark::State& state) {
  Race race(int(state.range(0)));
  for (auto _ : state) race.engine.Frame(kStep);
  state.counters["cars"] = double(race.cars.size());
  state.SetLabel(std::to_string(race.cars.size()) + " cars");
}
BENCHMARK(BM_RaceStep)->Arg(4)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
