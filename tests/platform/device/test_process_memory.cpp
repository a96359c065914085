// The process's memory figures, and freed heap pages handed back to the system.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/device/process_memory.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitizerHeap = true;
#else
constexpr bool kSanitizerHeap = false;
#endif
#else
constexpr bool kSanitizerHeap = false;
#endif

// Blocks small enough to come from the heap's arena rather than a mapping of their own.
std::vector<std::unique_ptr<char[]>> TouchedBlocks(size_t count, size_t size) {
  std::vector<std::unique_ptr<char[]>> blocks;
  blocks.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    blocks.emplace_back(new char[size]);
    std::memset(blocks.back().get(), int(i), size);
  }
  return blocks;
}

TEST(ProcessMemory, ResidentIsTheSumOfItsParts) {
  const rl::ProcessMemory m = rl::ProcessMemory::Sample();
  EXPECT_GT(m.residentMb, 1.0);
  EXPECT_GT(m.fileMb, 0.0);  // the test program's own code
  EXPECT_NEAR(m.anonymousMb + m.fileMb, m.residentMb, 0.5);
}

TEST(ProcessMemory, HeapAndOwnPagesGrowWithWhatIsAllocated) {
  if (kSanitizerHeap) GTEST_SKIP() << "the sanitizer's allocator keeps its own figures";
  const rl::ProcessMemory before = rl::ProcessMemory::Sample();
  auto blocks = TouchedBlocks(16 * 1024, 4096);  // 64 MB
  const rl::ProcessMemory during = rl::ProcessMemory::Sample();
  EXPECT_GT(during.heapMb - before.heapMb, 60.0);
  EXPECT_GT(during.anonymousMb - before.anonymousMb, 60.0);
  blocks.clear();
  EXPECT_LT(rl::ProcessMemory::Sample().heapMb - before.heapMb, 4.0);
}

TEST(ProcessMemory, FreedPagesBelowALiveBlockGoBackOnlyWhenReturned) {
  if (kSanitizerHeap) GTEST_SKIP() << "the sanitizer's allocator keeps its own figures";
  auto blocks = TouchedBlocks(16 * 1024, 4096);  // 64 MB
  auto pin = TouchedBlocks(1, 4096);             // above them, so the heap's top cannot shrink
  const double held = rl::ProcessMemory::Sample().anonymousMb;
  blocks.clear();
  const double freed = rl::ProcessMemory::Sample().anonymousMb;
  EXPECT_GT(freed, held - 16.0) << "the allocator was expected to keep the freed pages";
  rl::ReturnFreeMemory();
  EXPECT_LT(rl::ProcessMemory::Sample().anonymousMb, freed - 48.0);
  EXPECT_EQ(pin[0][0], 0);
}

}  // namespace
