// engine_fixture.h — a headless engine with one empty scene, and a component that records its
// lifecycle calls.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace rl::test {

// Every callback appends "<name>.<Callback>" to a shared journal.
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>* journal, std::string name = "R") : journal_(journal), name_(name) {}
  int updates = 0, fixedUpdates = 0;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { ++fixedUpdates; }
  void Update() override { ++updates; }
  void LateUpdate() override {}
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { journal_->push_back(name_ + "." + what); }
  std::vector<std::string>* journal_;
  std::string name_;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.RegisterScene("A", [](Scene&) {});
    engine.RegisterScene("B", [](Scene& s) { s.CreateObject("OnlyInB"); });
    engine.LoadSceneNow("A");
  }
  Scene& scene() { return *engine.activeScene(); }
  void Frame(float dt = 1.f / 60.f) { engine.Frame(dt); }

  std::vector<std::string> journal;  // before the engine: its teardown still writes here
  Engine engine;
};

}  // namespace rl::test
