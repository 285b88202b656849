// Whole-job appends: locked, cut back on failure, new files linked in whole.
#include "platform/job_append.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_lock.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

enum class Appended { Done, Failed, Missing };

// The job written under a fresh name beside `path` and linked to `path`:
// Missing when something came to stand there meanwhile.
Appended createWhole(const fs::path& path, std::string_view bytes, std::string& reason) {
  int failure = 0;
  const std::string temp = writeBeside(path, bytes, 0666, failure);
  if (temp.empty()) {
    reason = writeFailureText(failure);
    return Appended::Failed;
  }
  Appended result = Appended::Done;
  if (::link(temp.c_str(), path.c_str()) != 0) {
    const int failure = errno;
    if (failure == EEXIST) {
      result = Appended::Missing;
    } else if (failure == EPERM || failure == EOPNOTSUPP || failure == EMLINK ||
               failure == ENOSYS) {
      // A file system without hard links: renamed into place instead.
      if (std::rename(temp.c_str(), path.c_str()) != 0) {
        reason = std::strerror(errno);
        result = Appended::Failed;
      }
    } else {
      reason = std::strerror(failure);
      result = Appended::Failed;
    }
  }
  ::unlink(temp.c_str());
  return result;
}

// Appends to the open regular file `fd` under its lock; on a failed write
// the file is cut back to where the job began.
bool appendLocked(int fd, std::string_view bytes, const AppendRules& rules, std::string& reason) {
  if (!lockWithin(fd, rules.lockWait, rules.keepWaiting)) {
    ::close(fd);
    reason = "another program holds the file";
    return false;
  }
  struct stat info {};
  const off_t start = ::fstat(fd, &info) == 0 ? info.st_size : -1;
  errno = 0;
  int failure = writeAll(fd, bytes) ? 0 : (errno != 0 ? errno : EIO);
  if (failure == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) failure = errno;
  if (failure != 0 && start >= 0) {
    [[maybe_unused]] const int ignored = ::ftruncate(fd, start);
  }
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure != 0) reason = writeFailureText(failure);
  return failure == 0;
}

}  // namespace

bool appendWholeJob(const fs::path& path, std::string_view bytes, const AppendRules& rules,
                    std::string& reason) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int flags = O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC |
                      (rules.replaceOddFiles ? O_NOFOLLOW : 0);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0 && errno == ENOENT) {
      struct stat named {};
      if (::lstat(path.c_str(), &named) == 0 && !rules.replaceOddFiles) {
        reason = "the link points nowhere";  // a dangling link the user named
        return false;
      }
      const Appended created = createWhole(path, bytes, reason);
      if (created == Appended::Missing) continue;
      return created == Appended::Done;
    }
    struct stat info {};
    const bool opened = fd >= 0 && ::fstat(fd, &info) == 0;
    const int openError = fd < 0 ? errno : 0;
    if (rules.replaceOddFiles &&
        (fd < 0 ? (openError == ELOOP || openError == ENXIO || openError == EISDIR)
                : (!opened || !S_ISREG(info.st_mode) || info.st_nlink != 1))) {
      // Nothing is ever written through a name someone may have planted.
      if (fd >= 0) ::close(fd);
      if (replaceFile(path, bytes, 0666, reason)) return true;
      reason.erase(0, reason.find(": ") + 2);  // the path is the caller's to show
      return false;
    }
    if (fd < 0) {
      struct stat named {};
      const bool fifo = ::stat(path.c_str(), &named) == 0 && S_ISFIFO(named.st_mode);
      reason = writeFailureText(openError, fifo);
      return false;
    }
    if (opened && S_ISREG(info.st_mode)) return appendLocked(fd, bytes, rules, reason);
    // A device or FIFO: written as it comes.
    const int failure = writeStreamAndClose(fd, bytes);
    if (failure == 0) return true;
    reason = writeFailureText(failure) +
             (S_ISFIFO(info.st_mode) ? "" : "; the device may hold part of the job");
    return false;
  }
  reason = "the file keeps changing";
  return false;
}
