// physics_test_scene.h — a headless engine with one empty scene and builders for the
// physics tests: ground, boxes, a contact recorder and a test car made of primitives.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/physics.h"

namespace rl::test {

// An engine with the empty scene "T" loaded.
struct PhysicsScene {
  Engine engine;
  PhysicsScene() {
    engine.RegisterScene("T", [](Scene&) {});
    engine.LoadSceneNow("T");
  }
  Scene& scene() { return *engine.activeScene(); }
  PhysicsWorld& world() { return PhysicsWorld::Of(engine); }
  // Steps whole 1/60 s frames covering `seconds` of game time.
  void Run(float seconds) { engine.Frames(int(seconds * 60.f + 0.5f)); }

  GameObject* Object(const std::string& name, const Vec3& position, GameObject* parent = nullptr) {
    GameObject* o = scene().CreateObject(name, parent);
    o->transform().SetPosition(position);
    return o;
  }
  // An endless plane at height y.
  GameObject* Ground(float y = 0, const std::string& tag = "ground") {
    GameObject* g = Object("Ground", {0, y, 0});
    g->SetTag(tag);
    g->AddComponent<PlaneCollider>();
    return g;
  }
  // A box; mass 0 makes it static.
  GameObject* Box(const std::string& name, const Vec3& position, const Vec3& size, float mass = 0,
                  bool trigger = false) {
    GameObject* o = Object(name, position);
    o->SetTag(name);
    if (mass > 0) o->AddComponent<Rigidbody>()->mass = mass;
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return o;
  }
};

// Records the trigger and collision callbacks its object receives.
class ContactLog : public Component {
 public:
  struct Entry {
    std::string kind;  // "enter", "exit" or "collision"
    std::string otherTag;
    GameObject* other;
    int64_t step;  // the world's step count when it was called
  };
  std::vector<Entry> entries;
  int Count(const std::string& kind, const std::string& tag = "") const {
    int n = 0;
    for (auto& e : entries) n += e.kind == kind && (tag.empty() || e.otherTag == tag) ? 1 : 0;
    return n;
  }
  void OnTriggerEnter(const Contact& c) override { Add("enter", c); }
  void OnTriggerExit(const Contact& c) override { Add("exit", c); }
  void OnCollisionEnter(const Contact& c) override { Add("collision", c); }

 private:
  void Add(const char* kind, const Contact& c) {
    entries.push_back({kind, c.otherTag, c.other, PhysicsWorld::Of(Engine::Get()).stepCount()});
  }
};

// A 1200 kg car: a box body, four wheel colliders and a camera target "c".
struct TestCar {
  GameObject* root = nullptr;
  Rigidbody* body = nullptr;
  VehicleController* controller = nullptr;
  WheelCollider* wheels[4] = {};  // FL, FR, RL, RR
};

inline TestCar BuildTestCar(PhysicsScene& s, const Vec3& position, float yawDegrees = 0) {
  TestCar car;
  car.root = s.Object("Car", position);
  car.root->SetTag("Player");
  car.root->transform().SetEulerAngles({0, yawDegrees, 0});
  car.body = car.root->AddComponent<Rigidbody>();
  car.body->mass = 1200;
  car.body->angularDrag = 0.05f;
  auto* box = car.root->AddComponent<BoxCollider>();
  box->SetSize({1.8f, 0.7f, 4.2f});
  box->SetCenter({0, 0.35f, 0});
  const Vec3 spots[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
  const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  for (int i = 0; i < 4; ++i) {
    GameObject* w = s.scene().CreateObject(names[i], car.root);
    w->transform().SetLocalPosition(spots[i]);
    car.wheels[i] = w->AddComponent<WheelCollider>();
    car.wheels[i]->radius = 0.35f;
    car.wheels[i]->suspensionDistance = 0.3f;
    car.wheels[i]->forceAppPointDistance = 0.2f;
  }
  s.scene().CreateObject("c", car.root)->transform().SetLocalPosition({0, 1, 0});
  car.controller = car.root->AddComponent<VehicleController>();
  car.controller->maxSpeed = 160;
  car.controller->maxEngineTorque = 350;
  car.controller->wheelFL = car.wheels[0];
  car.controller->wheelFR = car.wheels[1];
  car.controller->wheelRL = car.wheels[2];
  car.controller->wheelRR = car.wheels[3];
  return car;
}

}  // namespace rl::test
