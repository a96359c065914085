// test_folder_lock.cpp — FolderLock: one holder per folder, released with its holder.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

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

// A folder the game may write but not read (mode -wx) is still locked, through a file in it:
// the second game is refused, as on any other folder. Run as a user the mode binds (root is not
// bound by it: a forked child of root becomes nobody).
TEST(FolderLockTest, AFolderThatCannotBeReadIsLockedThroughAFileInIt) {
  testing::TempDir dir;
  const auto folder = dir.path() / "data";
  std::filesystem::create_directory(folder);
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_write | std::filesystem::perms::owner_exec |
                                           std::filesystem::perms::others_write | std::filesystem::perms::others_exec);
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  auto become_bound = [] {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
  };
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    become_bound();
    std::unique_ptr<FolderLock> lock;
    std::string message;
    const char result = char(FolderLock::Acquire(folder, &lock, &message));
    if (write(ready[1], &result, 1) != 1) _exit(11);
    char go;
    if (read(done[0], &go, 1) != 1) _exit(12);
    _exit(0);
  }
  char held = -1;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  EXPECT_EQ(held, char(FolderLock::Result::Locked));
  const pid_t second = fork();
  ASSERT_GE(second, 0);
  if (second == 0) {
    become_bound();
    std::unique_ptr<FolderLock> lock;
    std::string message;
    _exit(int(FolderLock::Acquire(folder, &lock, &message)));
  }
  int status = 0;
  waitpid(second, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), int(FolderLock::Result::HeldByOther)) << "the second game is refused";
  const char go = 1;
  ASSERT_EQ(write(done[1], &go, 1), 1);
  waitpid(holder, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(std::filesystem::exists(folder / FolderLock::kLockFileName));
  for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace rl
