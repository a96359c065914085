// test_folder_lock.cpp — FolderLock: one holder per folder, released with its holder.
#include <gtest/gtest.h>

#include "platform/store/folder_lock.h"
#include "platform/store/store_test_util.h"

namespace rl {
namespace {

// Takes the lock on a temporary folder, tries it again through a second holder, then releases the
// first and lets the second succeed. Both holders live in one process, so the lock must belong to
// the holder object and not to the process.
TEST(FolderLockTest, ASecondHolderIsToldTheFolderIsTakenUntilTheFirstLetsGo) {
  testing::TempDir dir;
  // Declared after dir, so the locks are released before the folder is removed.
  std::unique_ptr<FolderLock> first, second;
  std::string message;
  ASSERT_EQ(FolderLock::Acquire(dir.path(), &first, &message), FolderLock::Result::Locked) << message;
  EXPECT_EQ(FolderLock::Acquire(dir.path(), &second, &message), FolderLock::Result::HeldByOther);
  EXPECT_EQ(message, "the game is already running with the data folder " + dir.path().string());
  EXPECT_EQ(second, nullptr);
  EXPECT_TRUE(dir.Entries().empty()) << "the lock writes no file";
  first.reset();
  EXPECT_EQ(FolderLock::Acquire(dir.path(), &second, &message), FolderLock::Result::Locked) << message;

  // A folder that does not exist is told apart from one in use, and the message carries the
  // system's own error text.
  EXPECT_EQ(FolderLock::Acquire(dir.path() / "missing", &first, &message), FolderLock::Result::Unavailable);
  EXPECT_NE(message.find("No such file or directory"), std::string::npos) << message;
}

}  // namespace
}  // namespace rl
