// bench_damage.cpp — cost of the body dent at a hit, on every car template's real body.
//
// Each iteration: the car instantiated from its template (outside the timing) and one hard
// front hit (80 km/h) through VehicleController::DentBody: finding the body's renderers, the
// private copy of each mesh the dent reaches, the push with its bound and the normals. This
// is the whole cost a hit adds to the physics step on the frame thread (the first hit of a
// mesh pays the copy; later ones only the push, measured as "again").
//
//   cmake --build build --target bench_damage && build/bench/bench_damage
#include <benchmark/benchmark.h>

#include <string>

#include "app/game.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/templates.h"
#include "platform/physics/vehicle_controller.h"

namespace {

struct Bay {
  rl::Engine engine{rl::Resources::FindContentRoot()};
  Bay() {
    redline::Game::RegisterAll(engine);
    engine.RegisterScene("Bay", [](rl::Scene&) {});
    engine.LoadSceneNow("Bay");
  }
};

// The front of the car at bumper height, hit straight on.
void Hit(rl::VehicleController& vc) {
  const rl::Transform& t = vc.transform();
  vc.DentBody(t.TransformPoint({0.3f, 0.55f, 2.1f}), -t.forward(), 80);
}

void BM_DentAtAHit(benchmark::State& state, const char* carId, bool again) {
  Bay bay;
  auto t = bay.engine.resources().Load<rl::Template>(std::string("CarPrefabs/") + carId + "_Car");
  if (!t) {
    state.SkipWithError("template missing");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    rl::GameObject* car = rl::Instantiate(*t);
    auto* vc = car->GetComponent<rl::VehicleController>();
    if (again) Hit(*vc);
    state.ResumeTiming();
    Hit(*vc);
    benchmark::DoNotOptimize(vc->deepestDent());
    state.PauseTiming();
    if (!vc->bodyDented()) state.SkipWithError("the hit made no dent");
    bay.engine.DestroyImmediate(car);
    state.ResumeTiming();
  }
}

BENCHMARK_CAPTURE(BM_DentAtAHit, car_010, "010", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DentAtAHit, car_010_again, "010", true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DentAtAHit, car_030, "030", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DentAtAHit, car_050, "050", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DentAtAHit, car_050_again, "050", true)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  rl::SetLogQuiet(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
