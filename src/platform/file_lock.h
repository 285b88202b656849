// Advisory locks (flock) taken within a bounded wait: on a destination file
// while a job is appended, and on the current directory while a print uses
// its two temporary files there.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

// Takes an exclusive flock on `fd`, trying again about every 20 ms. Before
// each new try `keepWaiting` is called (it may show that the print waits);
// false from it, or `wait` running out, gives up. True once locked.
bool lockWithin(int fd, std::chrono::milliseconds wait, const std::function<bool()>& keepWaiting);

// The lock on a directory, held from acquire() until release() or the end.
class DirectoryLock {
 public:
  DirectoryLock() = default;
  ~DirectoryLock() { release(); }
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  // Locks `dir` (see lockWithin). A directory that cannot be opened for
  // reading (a write-only one) is used without the lock. False when the
  // wait ran out or was given up.
  bool acquire(const std::filesystem::path& dir, std::chrono::milliseconds wait,
               const std::function<bool()>& keepWaiting);
  void release();

 private:
  int fd_ = -1;
};
