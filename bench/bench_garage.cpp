// bench_garage.cpp — the garage's start headless: the scene with every display car of the fleet
// built on the turntable (templates warm after the first load, as on every later opening), and
// one garage frame of logic with the fleet built.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/game.h"
#include "core/the_manager.h"
#include "garage/main_garage_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/store/kv_store.h"
#include "save/save_data.h"

namespace {

struct Fixture {
  std::filesystem::path dir;
  std::unique_ptr<rl::KeyValueStore> store;
  std::unique_ptr<rl::Engine> engine;
  Fixture() {
    char tmpl[] = "/tmp/redline-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    store = rl::KeyValueStore::Open(dir / "save.db");
    redline::SaveData::Bind(store.get());
    engine = std::make_unique<rl::Engine>(rl::Resources::FindContentRoot(""));  // the source tree's content
    redline::Game::RegisterAll(*engine);
    redline::TheManager::Reset();
  }
  ~Fixture() {
    engine.reset();
    redline::SaveData::Bind(nullptr);
    store.reset();
    std::filesystem::remove_all(dir);
  }
};

void BM_GarageStartWithEveryCar(benchmark::State& state) {
  Fixture f;
  f.engine->RegisterScene("Empty", [](rl::Scene&) {});
  f.engine->LoadSceneNow("MainGarage");  // first load reads the templates and meshes
  for (auto _ : state) {
    f.engine->LoadSceneNow("Empty");
    f.engine->LoadSceneNow("MainGarage");
  }
  state.counters["cars"] = double(redline::MainGarageManager::Instance->cars.size());
}
BENCHMARK(BM_GarageStartWithEveryCar)->Unit(benchmark::kMillisecond);

void BM_GarageFirstStart(benchmark::State& state) {
  for (auto _ : state) {
    Fixture f;  // cold: every template, mesh and material read from disk
    f.engine->LoadSceneNow("MainGarage");
  }
}
BENCHMARK(BM_GarageFirstStart)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GarageFrame(benchmark::State& state) {
  Fixture f;
  f.engine->LoadSceneNow("MainGarage");
  f.engine->Frames(30);
  for (auto _ : state) f.engine->Frame(1.f / 60);
}
BENCHMARK(BM_GarageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  rl::SetLogQuiet(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
