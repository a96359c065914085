// folder_lock.cpp — FolderLock with flock(2) on the folder's own descriptor.
#include "platform/store/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rl {

FolderLock::Result FolderLock::Acquire(const std::filesystem::path& folder, std::unique_ptr<FolderLock>* out,
                                       std::string* message) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) {
    // A folder that may be written but not read (mode -wx): the store can live there, so the
    // lock must too. It goes on a file of its own beside the store, which every game on this
    // folder then finds the same way.
    fd = ::open((folder / kLockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  }
  if (fd < 0) {
    *message = "cannot open the folder " + folder.string() + " to lock it: " + std::strerror(errno);
    return Result::Unavailable;
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      *message = "the game is already running with the data folder " + folder.string();
      return Result::HeldByOther;
    }
    *message = "cannot lock the folder " + folder.string() + ": " + std::strerror(error);
    return Result::Unavailable;
  }
  out->reset(new FolderLock(fd));
  message->clear();
  return Result::Locked;
}

// Closing the descriptor releases the lock.
FolderLock::~FolderLock() { ::close(fd_); }

}  // namespace rl
