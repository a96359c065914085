// fuzz_scenario.cpp — the scenario runner on any script: every line is parsed and run against
// the garage of a headless game (frames step nothing, so that `frames N` costs nothing), and
// however wrong a line is, it is refused with a reason or holds.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/game.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/store/kv_store.h"
#include "save/save_data.h"
#include "scenario/scenario_runner.h"

namespace {

std::filesystem::path g_data;
rl::Engine* g_engine = nullptr;
rl::KeyValueStore* g_store = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/redline-fuzz-scenario-XXXXXX";
  if (!mkdtemp(pattern)) std::abort();
  g_data = pattern;
  rl::SetLogQuiet(true);
  g_store = rl::KeyValueStore::Open(g_data / "save.db").release();
  if (!g_store) std::abort();
  redline::SaveData::Bind(g_store);
  g_engine = new rl::Engine(REDLINE_SOURCE_CONTENT_DIR);
  redline::Game::RegisterAll(*g_engine);
  g_engine->LoadSceneNow("MainGarage");
  std::atexit([] {
    delete g_engine;
    redline::SaveData::Bind(nullptr);
    delete g_store;
    std::error_code ec;
    std::filesystem::remove_all(g_data, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return -1;
  static std::ostringstream sink;
  redline::ScenarioHooks hooks = redline::Game::ScriptHooks();
  hooks.stepFrame = [](float) {};
  redline::ScenarioRunner runner(*g_engine, hooks, sink, sink);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  for (std::string line; std::getline(in, line);) {
    std::string what;
    runner.RunLine(line, what);
  }
  sink.str("");
  return 0;
}
