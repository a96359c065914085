// game_fixture.h — a headless game for world tests: a fresh save store in a temporary folder,
// an engine on the source tree's content, every component and scene registered.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/game.h"
#include "app/process_state.h"
#include "core/the_manager.h"
#include "core/scene_loader_manager.h"
#include "garage/main_garage_manager.h"
#include "platform/device/device.h"
#include "platform/engine/log.h"
#include "platform/engine/engine.h"
#include "platform/store/kv_store.h"
#include "save/save_data.h"

namespace redline::test {

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/redline-game-XXXXXX";
    dataDir = mkdtemp(tmpl);
    OpenStore();
    engine = std::make_unique<rl::Engine>(REDLINE_SOURCE_CONTENT_DIR);
    Game::RegisterAll(*engine);
    ResetProcessState();                     // a new process: the statics start as the game starts them
    rl::Device::SetHasAccelerometer(false);  // as headless: tests that tilt say so
  }
  void TearDown() override {
    engine.reset();
    SaveData::Bind(nullptr);
    store.reset();
    std::filesystem::remove_all(dataDir);
  }
  void OpenStore() {
    SaveData::Bind(nullptr);
    store.reset();
    store = rl::KeyValueStore::Open(dataDir / "save.db");
    ASSERT_NE(store, nullptr);
    SaveData::Bind(store.get());
  }
  void Load(const std::string& scene) { engine->LoadSceneNow(scene); }
  void Frames(int n) { engine->Frames(n); }
  // Steps until the named scene is active (at most `limit` frames).
  bool FramesUntilScene(const std::string& name, int limit = 300) {
    for (int i = 0; i < limit; ++i) {
      if (engine->activeScene() && engine->activeScene()->name() == name) return true;
      engine->Frame(1.f / 60);
    }
    return engine->activeScene() && engine->activeScene()->name() == name;
  }
  template <class T>
  T* Find(const std::string& name) {
    rl::GameObject* o = engine->Find(name);
    return o ? o->GetComponent<T>() : nullptr;
  }

  std::filesystem::path dataDir;
  std::unique_ptr<rl::KeyValueStore> store;
  std::unique_ptr<rl::Engine> engine;
};

}  // namespace redline::test
