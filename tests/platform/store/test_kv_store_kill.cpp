// test_kv_store_kill.cpp — a write that returned survives the writing process being killed, and
// a batch is found whole or not at all.
//
// A child process writes keys one by one and, after each set returns, reports how many it has
// written through a pipe. The parent SIGKILLs it mid-way (with background checkpoints running),
// reopens the store and checks every reported write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>

#include "platform/store/kv_store.h"
#include "platform/store/store_test_util.h"

namespace rl {
namespace {

constexpr int32_t kChildWrites = 1'000'000;  // more than it can write before being killed

std::string KeyFor(int32_t i) { return "Key" + std::to_string(i); }
int32_t IntFor(int32_t i) { return i * 7 + 1; }
float FloatFor(int32_t i) { return static_cast<float>(i) * 0.25f + 0.1f; }
std::string StringFor(int32_t i) { return "value-" + std::to_string(i); }

// Runs in the child: only the store, write(2) and _exit.
[[noreturn]] void ChildWriter(const std::filesystem::path& file, int report_fd) {
  KeyValueStore::Options options;
  options.checkpoint_pages = 32;  // checkpoint often, so that the kill lands among them
  options.checkpoint_period = std::chrono::milliseconds(5);
  auto store = KeyValueStore::Open(file, options);
  if (!store) _exit(2);
  for (int32_t i = 0; i < kChildWrites; ++i) {
    switch (i % 3) {
      case 0: store->SetInt(KeyFor(i), IntFor(i)); break;
      case 1: store->SetFloat(KeyFor(i), FloatFor(i)); break;
      default: store->SetString(KeyFor(i), StringFor(i)); break;
    }
    const int32_t written = i + 1;
    if (write(report_fd, &written, sizeof written) != static_cast<ssize_t>(sizeof written)) _exit(3);
  }
  _exit(0);
}

// Forks the writer, kills it once it reported `kill_after` writes, returns the last count it
// reported (which may be higher: reports already in the pipe when the signal landed).
int32_t WriteUntilKilled(const std::filesystem::path& file, int32_t kill_after) {
  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return 0;
  }
  const pid_t child = fork();
  if (child < 0) {
    ADD_FAILURE() << "fork: " << std::strerror(errno);
    return 0;
  }
  if (child == 0) {
    close(fds[0]);
    ChildWriter(file, fds[1]);
  }
  close(fds[1]);
  int32_t reported = 0;
  bool killed = false;
  int32_t count = 0;
  ssize_t n;
  while ((n = read(fds[0], &count, sizeof count)) == static_cast<ssize_t>(sizeof count)) {
    reported = count;
    if (!killed && reported >= kill_after) {
      kill(child, SIGKILL);
      killed = true;
    }
  }
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the writer must die by SIGKILL, status " << status;
  return reported;
}

TEST(KvStoreKillTest, EveryReportedWriteSurvivesSigkill) {
  for (const int32_t kill_after : {1, 700, 5000}) {
    SCOPED_TRACE("killed after " + std::to_string(kill_after) + " writes");
    rl::testing::TempDir dir;
    const auto file = dir.path() / "save.db";
    const int32_t reported = WriteUntilKilled(file, kill_after);
    ASSERT_GE(reported, kill_after);
    ASSERT_LT(reported, kChildWrites) << "the writer finished before the kill";

    std::string message = "not cleared";
    auto store = KeyValueStore::Open(file, &message);
    ASSERT_NE(store, nullptr) << message;
    EXPECT_EQ(message, "") << "the killed writer's store is valid, not moved aside";
    int32_t missing = 0;
    for (int32_t i = 0; i < reported; ++i) {
      const std::string key = KeyFor(i);
      bool ok = false;
      switch (i % 3) {
        case 0: ok = store->GetInt(key) == IntFor(i); break;
        case 1: ok = store->GetFloat(key) == FloatFor(i); break;
        default: ok = store->GetString(key) == StringFor(i); break;
      }
      if (!ok && missing++ < 5) ADD_FAILURE() << "write " << i << " (" << key << ") was lost";
    }
    EXPECT_EQ(missing, 0) << "of " << reported << " reported writes";
    // At most the one write in flight when the signal landed can be there beyond the reports.
    EXPECT_LE(store->KeyCount(), static_cast<std::size_t>(reported) + 1);
  }
}

// A batch reaches the file whole or not at all. The child commits batch after batch, each
// setting the same keys to its number (long strings, so that one batch spans several WAL
// frames and the kill lands inside a commit as often as between them); after the kill every key
// holds one and the same batch's number, never a mix, and no reported batch is missing.
constexpr int kBatchKeys = 8;
std::string PartKey(int k) { return "Part" + std::to_string(k); }
std::string PartValue(int32_t batch) { return std::to_string(batch) + ":" + std::string(3000, 'p'); }

[[noreturn]] void ChildBatchWriter(const std::filesystem::path& file, int report_fd) {
  KeyValueStore::Options options;
  options.checkpoint_pages = 64;
  options.checkpoint_period = std::chrono::milliseconds(5);
  auto store = KeyValueStore::Open(file, options);
  if (!store) _exit(2);
  for (int32_t batch = 1; batch < kChildWrites; ++batch) {
    {
      KeyValueStore::Batch one(*store);
      store->SetInt("Cash", -batch);
      for (int k = 0; k < kBatchKeys; ++k) store->SetString(PartKey(k), PartValue(batch));
    }
    if (write(report_fd, &batch, sizeof batch) != static_cast<ssize_t>(sizeof batch)) _exit(3);
  }
  _exit(0);
}

TEST(KvStoreKillTest, EveryBatchIsWholeOrAbsentAfterSigkill) {
  int torn = 0;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    rl::testing::TempDir dir;
    const auto file = dir.path() / "save.db";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      ChildBatchWriter(file, fds[1]);
    }
    close(fds[1]);
    const int32_t kill_after = 1 + round * 37;
    int32_t reported = 0, count = 0;
    bool killed = false;
    while (read(fds[0], &count, sizeof count) == static_cast<ssize_t>(sizeof count)) {
      reported = count;
      if (!killed && reported >= kill_after) {
        // Let the next commits start, so that the signal lands at a different point each round.
        usleep(static_cast<useconds_t>(round * 53 % 400));
        kill(child, SIGKILL);
        killed = true;
      }
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    auto store = KeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    const int32_t batch = -store->GetInt("Cash");
    EXPECT_GE(batch, reported) << "a reported batch was lost";
    EXPECT_LE(batch, reported + 1) << "more batches than were written";
    for (int k = 0; k < kBatchKeys; ++k) {
      if (store->GetString(PartKey(k)) != PartValue(batch)) {
        ++torn;
        ADD_FAILURE() << PartKey(k) << " is not from batch " << batch << ": "
                      << store->GetString(PartKey(k)).substr(0, 12);
      }
    }
  }
  EXPECT_EQ(torn, 0);
}

}  // namespace
}  // namespace rl
