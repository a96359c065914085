// bench_ghosts.cpp — what a Time Trial ghost costs: the frame of the Freeroam map headless with a
// ghost car replaying a run and the run being recorded, beside the same frame without them (the
// difference is the ghost's logic: its replay, its recorder, the moved model); and the size and
// coding time of a minute's record.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "headless_game.h"
#include "app/game.h"
#include "core/the_manager.h"
#include "gameplay/ghosts/ghost_codec.h"
#include "gameplay/ghosts/ghost_recorder.h"
#include "gameplay/ghosts/ghost_replayer.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/kv_store.h"
#include "save/base64.h"
#include "save/save_data.h"

namespace {

using Headless = redline::bench::HeadlessGame;

// A minute round the city: 28 m/s along a wide bend, turning with it.
redline::GhostRun Minute() {
  redline::GhostRun run;
  run.eventType = "TimeTrial";
  run.eventNo = "1";
  run.carID = "010";
  const int n = redline::GhostRun::kSampleRate * 60 + 1;
  for (int i = 0; i < n; ++i) {
    const float t = float(i) / redline::GhostRun::kSampleRate;
    const float a = t * 0.05f;
    run.poses.push_back({{400 * std::sin(a) - 200, 0.3f + 0.02f * std::sin(t * 3), 400 * std::cos(a) - 400},
                         rl::QuatFromEuler({0.5f * std::sin(t), glm::degrees(a) + 90, 0.8f * std::cos(t * 2)})});
  }
  for (int k = 1; k <= 12; ++k) run.splits.push_back(5.f * float(k));
  run.totalTime = 60;
  return run;
}

// Arg 0: free roam, the car driving; arg 1: the same with a ghost replaying and the run recorded.
void BM_FreeroamFrameWithGhost(benchmark::State& state) {
  Headless h;
  h.engine->LoadSceneNow("Freeroam");
  h.engine->Frames(60);
  rl::GameObject* car = redline::TheManager::handles.carObject.get();
  if (auto* vc = redline::TheManager::handles.carController.get()) vc->gasInput = 0.6f;
  double triangles = 0;
  if (state.range(0) == 1 && car) {
    rl::GameObject* ghost = redline::MakeGhostCar(car);
    if (auto* r = ghost->GetComponentInChildren<rl::MeshRenderer>()) triangles = double(r->mesh->triangleCount());
    ghost->GetComponent<redline::GhostReplayer>()->Play(Minute());
    auto* recorder = h.engine->activeScene()->CreateObject("ghostRecorder")->AddComponent<redline::GhostRecorder>();
    recorder->Begin(car, {});
  }
  for (auto _ : state) h.engine->Frame(1.f / 60);
  state.counters["ghostTriangles"] = triangles;
}
BENCHMARK(BM_FreeroamFrameWithGhost)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(3);

// The replay's own work a frame: the pose at the clock and the model moved there.
void BM_GhostPose(benchmark::State& state) {
  Headless h;
  h.engine->LoadSceneNow("Freeroam");
  rl::GameObject* ghost = redline::MakeGhostCar(redline::TheManager::handles.carObject.get());
  auto* replayer = ghost->GetComponent<redline::GhostReplayer>();
  replayer->Play(Minute());
  float t = 0;
  for (auto _ : state) {
    t = std::fmod(t + 1.f / 60, 60.f);
    const redline::GhostRun::Pose p = replayer->PoseAt(t);
    ghost->transform().SetPosition(p.position);
    ghost->transform().SetRotation(p.rotation);
    benchmark::DoNotOptimize(ghost->transform().localToWorldMatrix());
  }
}
BENCHMARK(BM_GhostPose);

// A minute's record: coded and read back; its size in bytes and as the stored Base64 text.
void BM_GhostCodeMinute(benchmark::State& state) {
  const redline::GhostRun run = Minute();
  size_t bytes = 0, text = 0;
  for (auto _ : state) {
    const std::vector<uint8_t> b = redline::EncodeGhost(run);
    const std::string t = redline::Base64Encode(b);
    auto back = redline::DecodeGhost(*redline::Base64Decode(t));
    benchmark::DoNotOptimize(back);
    bytes = b.size();
    text = t.size();
  }
  state.counters["bytes"] = double(bytes);
  state.counters["storedBytes"] = double(text);
}
BENCHMARK(BM_GhostCodeMinute)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
