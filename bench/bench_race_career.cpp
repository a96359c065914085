// bench_race_career.cpp — building the circuit race headless: the kit's own field, and the
// career's (the player's car dressed in its own body, wheels and LEDs and tuned from its
// upgrades, three league opponents dressed and painted, the prize table), templates warm.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "headless_game.h"
#include "app/game.h"
#include "core/the_manager.h"
#include "platform/engine/engine.h"
#include "platform/store/kv_store.h"
#include "save/save_data.h"
#include "save/save_keys.h"

namespace {

using Headless = redline::bench::HeadlessGame;  // first launch: the player's car "010"

// Arg: 0 the kit's own field (no owned current car), 1 the career's field (car 010 with LEDs,
// upgraded to level 10 on every track).
void BM_LoadRaceTrack(benchmark::State& state) {
  Headless h;
  namespace keys = redline::keys;
  if (state.range(0) == 0) {
    redline::SaveData::SetString(keys::kCurrentCarID, "");
  } else {
    redline::SaveData::SetInt(keys::Car("010", keys::kCarLedEnabled), 1);
    redline::SaveData::SetInt(keys::Car("010", keys::kCurrentEngineLevel), 10);
    redline::SaveData::SetInt(keys::Car("010", keys::kCurrentTireLevel), 10);
  }
  h.engine->LoadSceneNow("RaceTrack");  // warm the templates
  for (auto _ : state) {
    h.engine->LoadSceneNow("RaceTrack");
    h.engine->Frame(1.f / 60);
  }
}
BENCHMARK(BM_LoadRaceTrack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
