// bench_map.cpp — the full map screen and the minimap: painting the world picture from the
// map's content, opening the map screen over a running Freeroam (its cursors and layout), and
// composing the minimap's window as the car turns (the worst case: every frame changes it).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "headless_game.h"
#include "app/game.h"
#include "core/the_manager.h"
#include "gameplay/map/map_screen.h"
#include "gameplay/map/minimap.h"
#include "gameplay/map/world_picture.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/store/kv_store.h"
#include "save/save_data.h"

namespace {

// The garage's first launch, then the map with its car settled.
struct Headless : redline::bench::HeadlessGame {
  Headless() {
    engine->LoadSceneNow("Freeroam");
    engine->Frames(30);
  }
};

void BM_WorldPicturePaint(benchmark::State& state) {
  rl::Resources resources(REDLINE_SOURCE_CONTENT_DIR);
  for (auto _ : state) {
    auto picture = redline::WorldPicture::Build(resources, {"Maps/Freeroam", "Misc/OffroadParent"});
    benchmark::DoNotOptimize(picture);
    state.counters["pieces"] = double(picture ? picture->pieces : 0);
  }
}
BENCHMARK(BM_WorldPicturePaint)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MapScreenOpen(benchmark::State& state) {
  Headless h;
  auto* map = h.engine->activeScene()->FindComponent<redline::MapScreen>();
  if (!map) return state.SkipWithError("no map screen");
  map->Prepare();  // the picture is painted once a process; this measures every later opening
  for (auto _ : state) {
    map->OpenMap();
    state.PauseTiming();
    map->CloseMap();
    h.engine->Frame(1.f / 60);  // the old cursors are destroyed at the end of a frame
    state.ResumeTiming();
  }
  state.counters["cursors"] = double(map->cursors().size());
}
BENCHMARK(BM_MapScreenOpen)->Unit(benchmark::kMillisecond);

void BM_MiniMapCompose(benchmark::State& state) {
  Headless h;
  auto* mini = h.engine->activeScene()->FindComponent<redline::MiniMap>();
  if (!mini) return state.SkipWithError("no minimap");
  float yaw = 0;
  for (auto _ : state) {
    yaw += 0.01f;
    mini->Compose({10.f * std::sin(yaw), -100.f}, {std::sin(yaw), std::cos(yaw)});
  }
}
BENCHMARK(BM_MiniMapCompose)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
