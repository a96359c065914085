// bench_engine.cpp — the engine's own cost per frame: 10,000 idle game objects, with and
// without an idle component each, and the scene load of an object tree.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace {

class Idle : public rl::Component {};

void BuildIdle(rl::Scene& scene, int count, bool withComponent) {
  // A few hundred parents with children, like a map's props under their groups.
  rl::GameObject* group = nullptr;
  for (int i = 0; i < count; ++i) {
    if (i % 50 == 0) group = scene.CreateObject("group");
    rl::GameObject* o = scene.CreateObject("prop", group);
    o->transform().SetLocalPosition({float(i % 100), 0, float(i / 100)});
    if (withComponent) o->AddComponent<Idle>();
  }
}

void BM_FrameIdleObjects(benchmark::State& state) {
  const int count = int(state.range(0));
  const bool withComponent = state.range(1) != 0;
  rl::Engine engine;
  engine.RegisterScene("Idle", [&](rl::Scene& s) { BuildIdle(s, count, withComponent); });
  engine.LoadSceneNow("Idle");
  engine.Frame(1.f / 60);  // the first frame runs the Starts
  for (auto _ : state) engine.Frame(1.f / 60);
  state.counters["objects"] = double(engine.activeScene()->objectCount());
}
BENCHMARK(BM_FrameIdleObjects)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMicrosecond);

void BM_LoadSceneOfIdleObjects(benchmark::State& state) {
  rl::Engine engine;
  engine.RegisterScene("Idle", [&](rl::Scene& s) { BuildIdle(s, 10000, true); });
  engine.RegisterScene("Empty", [](rl::Scene&) {});
  for (auto _ : state) {
    engine.LoadSceneNow("Idle");
    engine.LoadSceneNow("Empty");
  }
}
BENCHMARK(BM_LoadSceneOfIdleObjects)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  rl::SetLogQuiet(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
