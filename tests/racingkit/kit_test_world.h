// kit_test_world.h — headless worlds for the racing kit's tests: an engine on the source tree's
// content with the engine layer and the kit registered (the kit needs nothing else), a flat
// test ground with one kit car, and the race scene.
#pragma once
#include <functional>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/templates.h"
#include "platform/physics/physics.h"
#include "platform/platform.h"
#include "racingkit/ai_control.h"
#include "racingkit/car_engine.h"
#include "racingkit/racing_kit.h"

namespace redline::racingkit::test {

// Calls GetInput on its car every physics step with the inputs a test holds.
class HeldInput : public rl::Component {
 public:
  float steer = 0, accel = 0;
  std::function<void(HeldInput&)> each;  // runs first each step (a test's driver)

 protected:
  void FixedUpdate() override {
    if (each) each(*this);
    if (auto* car = gameObject()->GetComponent<CarEngine>()) car->GetInput(steer, accel, accel, 0);
  }
};

struct KitWorld {
  rl::Engine engine{REDLINE_SOURCE_CONTENT_DIR};
  explicit KitWorld(const std::string& scene = "Flat") {
    rl::RegisterPlatform(engine);
    RegisterRacingKit(engine);
    engine.RegisterScene("Flat", [](rl::Scene& s) {
      rl::GameObject* g = s.CreateObject("Ground");
      g->SetTag("Road");
      g->AddComponent<rl::PlaneCollider>();
    });
    engine.LoadSceneNow(scene);
  }
  rl::Scene& scene() { return *engine.activeScene(); }
  // Seconds of game time in frames of 1/60 s.
  void Run(float seconds) { engine.Frames(int(seconds * 60.f + 0.5f)); }
  // A car from its template at rest on the ground, driven by a HeldInput (no kit driver).
  CarEngine* Car(int index = 0, const rl::Vec3& at = {0, 0.05f, 0}, float yaw = 0) {
    rl::GameObject* o =
        rl::Instantiate("RaceTrack/Cars/Car" + std::to_string(index), nullptr, at, rl::QuatFromEuler({0, yaw, 0}));
    if (!o) return nullptr;
    if (auto* ai = o->GetComponent<AiControl>()) ai->SetEnabled(false);
    o->AddComponent<HeldInput>();
    return o->GetComponent<CarEngine>();
  }
};

}  // namespace redline::racingkit::test
