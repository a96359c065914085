// bench_store.cpp — latency of single save-store operations on the frame thread.
//
// Each write benchmark opens a fresh store in a temporary folder and times every operation on
// its own, over enough writes to cross many background checkpoints, then reports the
// distribution as counters in microseconds: p50, p99, p99.9 and max. The goal is a write that
// stays under 1 ms at p99.9 while checkpoints run.
//
// Counters: p50_us, p99_us, p99.9_us, max_us (per-operation latency), over_1ms (how many
// operations took longer), and what the checkpointer did meanwhile: checkpoints, restarts (WAL
// started over from the checkpointer), catch_ups (restarts that had to hold writes because the
// WAL reached its limit), wal_MB (the WAL file's size at the end).
//
// Write patterns: "frame_paced" writes 50 keys in a burst and then idles for a 60 Hz frame (more
// saving than play ever does); "stress" idles only 2 ms between bursts, or not at all.
//
// The folder is $REDLINE_BENCH_DIR if set, otherwise $TMPDIR or /tmp (the file system matters:
// fsync cost differs by orders of magnitude between tmpfs, ext4 on SSD and network disks).
//
//   bench_store --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/kv_store.h"
#include "save/color_codec.h"

namespace {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    const char* base = std::getenv("REDLINE_BENCH_DIR");
    if (!base) base = std::getenv("TMPDIR");
    std::string pattern = std::string(base ? base : "/tmp") + "/redline-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::vector<std::string> MakeKeys(int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back("010Key" + std::to_string(i));
  return keys;
}

void ReportLatencies(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  auto at = [&](double q) {
    const auto i = static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1));
    return micros[i];
  };
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["p99.9_us"] = at(0.999);
  state.counters["max_us"] = micros.back();
  state.counters["over_1ms"] =
      static_cast<double>(micros.end() - std::upper_bound(micros.begin(), micros.end(), 1000.0));
}

double WalMegabytes(const fs::path& file) {
  std::error_code ec;
  const auto size = fs::file_size(fs::path(file.string() + "-wal"), ec);
  return ec ? 0.0 : static_cast<double>(size) / (1024.0 * 1024.0);
}

void ReportStore(benchmark::State& state, const rl::KeyValueStore& store) {
  state.counters["wal_MB"] = WalMegabytes(store.file());
  const auto stats = store.stats();
  state.counters["checkpoints"] = static_cast<double>(stats.checkpoints);
  state.counters["restarts"] = static_cast<double>(stats.wal_restarts);
  state.counters["catch_ups"] = static_cast<double>(stats.forced_catch_ups);
}

// Arguments: range(0) = writes per burst (0: one sustained stream, no pauses); range(1) = pause
// after each burst in microseconds (16000: one 60 Hz frame); range(2) = 1 to restart the WAL from
// the checkpointer (the default), 0 to leave that to the writer.

std::unique_ptr<rl::KeyValueStore> OpenStore(const TempDir& dir, benchmark::State& state) {
  rl::KeyValueStore::Options options;
  options.restart_wal_in_background = state.range(2) != 0;
  auto store = rl::KeyValueStore::Open(dir.path() / "save.db", options);
  if (!store) state.SkipWithError("cannot open the store");
  return store;
}

void PauseBetweenBursts(benchmark::State& state, int n) {
  const int burst = static_cast<int>(state.range(0));
  if (burst > 0 && n > 0 && n % burst == 0) {
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::microseconds(state.range(1)));
    state.ResumeTiming();
  }
}

// One SetInt per iteration, cycling over 500 keys (a save store of a realistic size).
void BM_SetInt(benchmark::State& state) {
  TempDir dir;
  auto store = OpenStore(dir, state);
  if (!store) return;
  const auto keys = MakeKeys(500);
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  int32_t n = 0;
  for (auto _ : state) {
    PauseBetweenBursts(state, n);
    const auto start = std::chrono::steady_clock::now();
    store->SetInt(keys[static_cast<std::size_t>(n) % keys.size()], n);
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    ++n;
  }
  ReportStore(state, *store);
  ReportLatencies(state, micros);
}

// One colour write (SetString of the codec's text) per iteration, encoding included.
void BM_SetColor(benchmark::State& state) {
  TempDir dir;
  auto store = OpenStore(dir, state);
  if (!store) return;
  const auto keys = MakeKeys(100);
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  int n = 0;
  for (auto _ : state) {
    PauseBetweenBursts(state, n);
    const float t = static_cast<float>(n % 256) / 255.0f;
    const auto start = std::chrono::steady_clock::now();
    store->SetString(keys[static_cast<std::size_t>(n) % keys.size()], redline::EncodeColor({t, 1.0f - t, 0.5f, 1.0f}));
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    ++n;
  }
  ReportStore(state, *store);
  ReportLatencies(state, micros);
}

// GetInt on a store of 500 keys (served from memory).
void BM_GetInt(benchmark::State& state) {
  TempDir dir;
  auto store = rl::KeyValueStore::Open(dir.path() / "save.db");
  if (!store) return state.SkipWithError("cannot open the store");
  const auto keys = MakeKeys(500);
  for (std::size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int32_t>(i));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->GetInt(keys[i]));
    i = i + 1 == keys.size() ? 0 : i + 1;
  }
}

// A game's saves: 50 writes in every frame (far more than play ever does).
BENCHMARK(BM_SetInt)
    ->Name("BM_SetInt/frame_paced")
    ->ArgNames({"burst", "pause_us", "bg_restart"})
    ->Args({50, 16000, 1})
    ->Iterations(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetColor)
    ->Name("BM_SetColor/frame_paced")
    ->ArgNames({"burst", "pause_us", "bg_restart"})
    ->Args({50, 16000, 1})
    ->Iterations(50000)
    ->Unit(benchmark::kMicrosecond);
// Stress: bursts with short pauses, with and without the checkpointer's WAL restart; and one
// stream without any pause (the WAL can then only start over by holding writes).
BENCHMARK(BM_SetInt)
    ->Name("BM_SetInt/stress")
    ->ArgNames({"burst", "pause_us", "bg_restart"})
    ->Args({50, 2000, 1})
    ->Args({50, 2000, 0})
    ->Args({0, 0, 1})
    ->Iterations(200000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetColor)
    ->Name("BM_SetColor/stress")
    ->ArgNames({"burst", "pause_us", "bg_restart"})
    ->Args({0, 0, 1})
    ->Iterations(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetInt);

}  // namespace

BENCHMARK_MAIN();
