// engine_test_util.h — a headless engine with one empty scene, and a component that counts the
// operations called on it, for the UI and tween tests.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace rl::testing {

// Counts calls of the operations it is made with.
class OperationCounter : public Component {
 public:
  explicit OperationCounter(std::initializer_list<const char*> operations) {
    for (const char* op : operations) AddOperation(op, [this, name = std::string(op)] { ++calls[name]; });
  }
  // Another operation, made by the test.
  void Add(std::string name, std::function<void()> operation) { AddOperation(std::move(name), std::move(operation)); }
  int Count(const std::string& op) const {
    auto it = calls.find(op);
    return it == calls.end() ? 0 : it->second;
  }
  std::map<std::string, int> calls;
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    engine.RegisterScene("T", [](Scene&) {});
    engine.LoadSceneNow("T");
  }
  Scene& scene() { return *engine.activeScene(); }
  GameObject* Make(const char* name, GameObject* parent = nullptr) { return scene().CreateObject(name, parent); }
  // Steps `count` frames of `seconds` real time each.
  void Step(int count, float seconds = 1.f / 60) { engine.Frames(count, seconds); }

  Engine engine;
};

}  // namespace rl::testing
