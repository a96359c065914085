// folder_lock.h — one game per data folder: an exclusive lock on the folder itself, held for
// as long as the game runs.
//
// Two processes on the same save store would each keep their own copy of it in memory and
// overwrite each other's changes. So the game takes this lock before it opens the store, and a
// second game on the same folder is told that one is already running there and stops before it
// writes anything. The lock is flock(2) on the folder, so it writes no file (it works on a
// read-only folder too) and goes away with the process, however that ends. A folder that may be
// written but not read (its own descriptor cannot be opened) is locked through a file in it,
// kLockFileName, instead.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace rl {

class FolderLock {
 public:
  enum class Result {
    Locked,       // this process holds the folder
    HeldByOther,  // another process holds it: `*message` says so
    Unavailable,  // the folder cannot be opened (missing, unreadable): nothing to hold, nothing
                  // can be written there by anyone either; `*message` says why
  };

  static constexpr const char* kLockFileName = "redline.lock";

  // Takes the lock on `folder` without waiting.
  static Result Acquire(const std::filesystem::path& folder, std::unique_ptr<FolderLock>* out, std::string* message);

  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace rl
