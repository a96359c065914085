// bench_physics.cpp — cost of one physics step with 1, 10 and 50 cars in a city.
//
// The city: an endless ground plane and 500 static boxes (a 25 × 20 grid of blocks, 20 m
// square, 10–40 m tall, on a 40 m pitch: about 1 km × 0.8 km). Each car is a 1200 kg box
// body on four ray-cast wheels with a vehicle controller, driving at part throttle down
// the streets between the blocks and wrapping round at the city's edge. One iteration is
// one engine frame of 20 ms game time: exactly one physics step (every FixedUpdate, the
// wheels, Bullet, the callbacks) plus the engine's per-frame work, which is negligible here.
//
//   cmake --build build --target bench_physics && build/bench/bench_physics
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/physics.h"

namespace {

using namespace rl;

constexpr float kStep = 0.02f;

struct City {
  Engine engine;
  std::vector<GameObject*> cars;

  explicit City(int carCount, bool syncStatics) {
    SetLogQuiet(true);
    engine.RegisterScene("City", [](Scene&) {});
    engine.LoadSceneNow("City");
    Scene& s = *engine.activeScene();
    PhysicsWorld::Of(engine).autoSyncStaticColliders = syncStatics;
    s.CreateObject("Ground")->AddComponent<PlaneCollider>();
    for (int i = 0; i < 25; ++i)
      for (int j = 0; j < 20; ++j) {
        const float h = 10.f + float((i * 7 + j * 13) % 30);
        GameObject* b = s.CreateObject("Block");
        b->transform().SetPosition({float(i - 12) * 40.f, h * 0.5f, (float(j) - 9.5f) * 40.f});
        b->AddComponent<BoxCollider>()->SetSize({20, h, 20});
      }
    for (int c = 0; c < carCount; ++c) {
      const float x = float(c % 24 - 12) * 40.f + 20.f;  // a street between two block columns
      const float z = -350.f + float(c / 24) * 100.f;
      cars.push_back(BuildCar(s, {x, 0.6f, z}));
    }
    engine.Frames(50, kStep);  // settle
    for (GameObject* car : cars) car->GetComponent<VehicleController>()->gasInput = 0.5f;
    engine.Frames(150, kStep);  // under way
  }

  static GameObject* BuildCar(Scene& s, const Vec3& at) {
    GameObject* car = s.CreateObject("Car");
    car->transform().SetPosition(at);
    car->AddComponent<Rigidbody>()->mass = 1200;
    auto* box = car->AddComponent<BoxCollider>();
    box->SetSize({1.8f, 0.7f, 4.2f});
    box->SetCenter({0, 0.35f, 0});
    const Vec3 spots[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
    for (const Vec3& p : spots) {
      GameObject* w = s.CreateObject("Wheel", car);
      w->transform().SetLocalPosition(p);
      w->AddComponent<WheelCollider>()->forceAppPointDistance = 0.2f;
    }
    auto* vc = car->AddComponent<VehicleController>();
    vc->maxSpeed = 90;
    return car;
  }

  // Streets wrap round at the city's edge (a teleport keeps the car's speed).
  void Wrap() {
    for (GameObject* car : cars) {
      const Vec3 p = car->transform().position();
      if (p.z > 420.f) car->transform().SetPosition({p.x, p.y, p.z - 840.f});
    }
  }
};

void PhysicsStep(benchmark::State& state, bool syncStatics) {
  City city(int(state.range(0)), syncStatics);
  int n = 0;
  for (auto _ : state) {
    city.engine.Frame(kStep);
    if (++n % 25 == 0) city.Wrap();
  }
  state.counters["cars"] = double(state.range(0));
  // Seconds of step per car (shown with an SI prefix: "u" is microseconds).
  state.counters["per_car"] = benchmark::Counter(double(state.iterations()) * double(state.range(0)),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PhysicsStep(benchmark::State& state) { PhysicsStep(state, true); }
void BM_PhysicsStepStaticsUnchecked(benchmark::State& state) { PhysicsStep(state, false); }

BENCHMARK(BM_PhysicsStep)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepStaticsUnchecked)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
