// headless_game.h — the benchmarks' game without a window: a save store in a fresh folder, an
// engine with every game component registered, and a first launch (the garage loaded once, so
// the player's car "010" and the settings are stored). The folder goes when the object does.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "app/game.h"
#include "core/the_manager.h"
#include "platform/engine/engine.h"
#include "platform/store/kv_store.h"
#include "save/save_data.h"

namespace redline::bench {

struct HeadlessGame {
  std::filesystem::path dir;
  std::unique_ptr<rl::KeyValueStore> store;
  std::unique_ptr<rl::Engine> engine;

  HeadlessGame() {
    char tmpl[] = "/tmp/redline-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    store = rl::KeyValueStore::Open(dir / "save.db");
    SaveData::Bind(store.get());
    engine = std::make_unique<rl::Engine>(REDLINE_SOURCE_CONTENT_DIR);
    Game::RegisterAll(*engine);
    TheManager::Reset();
    engine->LoadSceneNow("MainGarage");
  }
  ~HeadlessGame() {
    engine.reset();
    SaveData::Bind(nullptr);
    store.reset();
    std::filesystem::remove_all(dir);
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;
};

}  // namespace redline::bench
