// bench_templates.cpp — reading content: a car template and the test track map made from
// their JSON (every field through the field reader), as the garage and the map make them.
#include <benchmark/benchmark.h>

#include "app/game.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/templates.h"

namespace {

void BM_InstantiateTemplate(benchmark::State& state, const char* path) {
  rl::Engine engine(rl::Resources::FindContentRoot());
  redline::Game::RegisterAll(engine);
  engine.RegisterScene("Bay", [](rl::Scene&) {});
  engine.LoadSceneNow("Bay");
  auto t = engine.resources().Load<rl::Template>(path);
  if (!t) {
    state.SkipWithError("template missing");
    return;
  }
  for (auto _ : state) {
    rl::GameObject* o = rl::Instantiate(*t);
    benchmark::DoNotOptimize(o);
    engine.DestroyImmediate(o);
  }
}
BENCHMARK_CAPTURE(BM_InstantiateTemplate, car, "CarPrefabs/010_Car")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_InstantiateTemplate, test_track, "Maps/TestTrack")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  rl::SetLogQuiet(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
