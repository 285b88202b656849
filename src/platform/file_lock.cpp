// flock with a bounded wait, and the directory lock of a print.
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

bool lockWithin(int fd, std::chrono::milliseconds wait, const std::function<bool()>& keepWaiting) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    // Anything but a lock held elsewhere (a file system without locks, say):
    // nothing to wait for.
    if (errno != EWOULDBLOCK && errno != EINTR) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    if (keepWaiting && !keepWaiting()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool DirectoryLock::acquire(const std::filesystem::path& dir, std::chrono::milliseconds wait,
                            const std::function<bool()>& keepWaiting) {
  release();
  fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return true;
  if (lockWithin(fd_, wait, keepWaiting)) return true;
  release();
  return false;
}

void DirectoryLock::release() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the lock
  fd_ = -1;
}
