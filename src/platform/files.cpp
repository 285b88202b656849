// DOS names over the host file system or files held in memory, the text
// data field reader and the byte files of printing.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>
#include <vector>

#include "platform/screen.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

constexpr int kEndOfFileMark = 26;

// True when something, even a dangling symlink, stands under the path.
bool present(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// `path` with one more part: a separator between them unless it already
// ends with one (or is empty), as fs::path's operator/ joins them.
std::string joined(std::string path, std::string_view part) {
  if (!path.empty() && path.back() != '/') path += '/';
  path += part;
  return path;
}

// The entry among `names` that equals `part` ignoring letter case; the
// smallest such name when several do, so the choice never depends on the
// order the directory lists them in. Empty when none does.
std::string caseInsensitiveMatch(const std::vector<std::string>& names, std::string_view part) {
  std::string best;
  for (const std::string& name : names) {
    if (sameIgnoringCase(name, part) && (best.empty() || name < best)) best = name;
  }
  return best;
}

// The names in `dir` but "." and ".."; none when it cannot be read. Read
// with readdir: a path object for every entry (directory_iterator's) costs
// more than the listing itself.
std::vector<std::string> listDirectory(const std::string& dir) {
  std::vector<std::string> names;
  DIR* const listing = ::opendir(dir.c_str());
  if (listing == nullptr) return names;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name(entry->d_name);
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(listing);
  return names;
}

// The match of `part` in `dir`, from the directory's listing kept for the
// run: a path whose every part needs matching (a data directory given in
// capitals) lists each directory once, not once per file. A name missing
// from the kept listing, or listed but gone since, brings a fresh listing.
// With `checkKept` false a kept name is taken without that check: the caller
// checks the path it leads to instead.
std::string matchInDirectory(const std::string& dir, std::string_view part, bool checkKept) {
  static std::map<std::string, std::vector<std::string>, std::less<>> listings;
  const auto kept = listings.find(dir);
  if (kept != listings.end()) {
    const std::string found = caseInsensitiveMatch(kept->second, part);
    if (!found.empty() && (!checkKept || present(joined(dir, found)))) return found;
  }
  if (listings.size() >= 64) listings.clear();  // a run needs a handful
  std::vector<std::string>& names = listings[dir];
  names = listDirectory(dir);
  return caseInsensitiveMatch(names, part);
}

// resolveDosName's walk from `base` into `result`. With `trustKept`, a
// directory on the way that a kept listing names is not checked on its own:
// false when that was done and the whole path then turned out missing, so
// the walk has to be done again, checking each.
bool walkDosName(std::string_view name, const fs::path& base, bool trustKept, std::string& result) {
  const auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
  std::vector<std::string_view> parts;
  for (std::size_t pos = 0; pos < name.size();) {
    std::size_t end = pos;
    while (end < name.size() && !isSeparator(name[end])) ++end;
    if (end > pos) parts.push_back(name.substr(pos, end - pos));
    pos = end + 1;
  }
  result = !name.empty() && isSeparator(name.front()) ? "/" : base.native();
  bool matching = true;  // once a part is missing, the rest cannot exist either
  bool trusted = false;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string next = joined(result, parts[i]);
    if (matching && !present(next)) {
      const bool trust = trustKept && i + 1 < parts.size();
      const std::string found = matchInDirectory(result, parts[i], !trust);
      if (found.empty()) {
        matching = false;
      } else {
        next = joined(result, found);
        trusted = trusted || trust;
      }
    }
    result = std::move(next);
  }
  return matching || !trusted;
}

}  // namespace

fs::path resolveDosName(std::string_view name, const fs::path& base) {
  // When the whole path exists, every directory on the way is still there,
  // so the answer is the one checking each of them would have given.
  std::string result;
  if (!walkDosName(name, base, true, result)) walkDosName(name, base, false, result);
  return result;
}

Files::~Files() { closeFiles(); }

void Files::serveInputFromMemory(std::map<std::string, std::string> files) {
  memoryFiles_ = std::move(files);
}

namespace {

// What a failed open reports for the errno `error`: the program's own text for a
// missing file, the system's otherwise.
std::string openFailureText(int error) {
  if (error == ENOENT) return "File not found";
  return std::strerror(error);
}

std::string fileTypeFailure(mode_t mode) {
  if (S_ISDIR(mode)) return std::strerror(EISDIR);
  if (S_ISFIFO(mode)) return "Not a regular file (a FIFO)";
  if (S_ISSOCK(mode)) return "Not a regular file (a socket)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "Not a regular file (a device)";
  return "Not a regular file";
}

// The path as a message shows it: absolute, without the "./" of a name in
// the current directory.
std::string shownPath(const fs::path& path) {
  fs::path relative;
  for (const fs::path& part : path) {
    if (part != ".") relative /= part;
  }
  std::error_code ec;
  const fs::path absolute = fs::absolute(relative, ec);
  return (ec ? relative : absolute).string();
}

bool sameDosName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto slashed = [](char c) { return c == '\\' ? '/' : upperAscii(c); };
    if (slashed(a[i]) != slashed(b[i])) return false;
  }
  return true;
}

}  // namespace

bool writeAll(int fd, std::string_view bytes) {
  // SIGPIPE is held back for the write: a reader that went away is EPIPE.
  sigset_t pipe, old, pending;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &pipe, &old);
  sigpending(&pending);
  const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
  bool ok = true;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  const int failure = errno;
  if (!ok && failure == EPIPE && !alreadyPending) {
    const timespec none{0, 0};
    while (::sigtimedwait(&pipe, nullptr, &none) < 0 && errno == EINTR) {
    }
  }
  ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = failure;
  return ok;
}

int writeAllAndClose(int fd, std::string_view bytes) {
  errno = 0;
  int failure = 0;
  if (!writeAll(fd, bytes)) failure = errno != 0 ? errno : EIO;
  if (::close(fd) != 0 && failure == 0) failure = errno;
  return failure;
}

std::string writeFailureText(int failure, bool fifo) {
  if (failure == ENXIO && fifo) return "FIFO has no reader";
  return failure != 0 ? std::strerror(failure) : "cannot be written";
}

int writeStreamAndClose(int fd, std::string_view bytes) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return writeAllAndClose(fd, bytes);
}

std::string writeBeside(const fs::path& path, std::string_view bytes, mode_t mode, int& failure,
                        const struct stat* like) {
  fs::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  // A fresh name beside the target, created exclusively and never through a
  // link.
  static unsigned counter = 0;
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = (dir / ("." + path.filename().string() + "." + std::to_string(::getpid()) + "-" +
                   std::to_string(counter++) + ".tmp"))
               .string();
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    failure = errno;
    return "";
  }
  if (like != nullptr) {
    // The owner only where this process may give the file away; the bits
    // whatever the umask took.
    if (like->st_uid != ::geteuid() || like->st_gid != ::getegid()) {
      [[maybe_unused]] const int ignored = ::fchown(fd, like->st_uid, like->st_gid);
    }
    ::fchmod(fd, like->st_mode & 0777);
  }
  failure = writeAllAndClose(fd, bytes);
  if (failure != 0) {
    ::unlink(temp.c_str());
    return "";
  }
  return temp;
}

bool replaceFile(const fs::path& path, std::string_view bytes, mode_t mode, std::string& error,
                 const struct stat* like) {
  int failure = 0;
  const std::string temp = writeBeside(path, bytes, mode, failure, like);
  if (temp.empty()) {
    error = path.string() + ": " + writeFailureText(failure);
    return false;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    error = path.string() + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

namespace {

// The descriptor of this process that `path` names, through any chain of
// links ending in /proc/PID/fd/N (which /dev/stdout, /dev/fd/N and
// /proc/self/fd/N all are); -1 when it names none.
int ownDescriptorNamed(const fs::path& path) {
  fs::path at = path;
  const std::string own = "/proc/" + std::to_string(::getpid());
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(at, ec))) return -1;
    const fs::path parent = fs::canonical(at.has_parent_path() ? at.parent_path() : ".", ec);
    if (!ec && (parent == own + "/fd" || (parent.parent_path().parent_path() == own + "/task" &&
                                          parent.filename() == "fd"))) {
      const std::string n = at.filename().string();
      if (!n.empty() && n.size() < 10 && n.find_first_not_of("0123456789") == std::string::npos) {
        return std::stoi(n);
      }
      return -1;
    }
    const fs::path target = fs::read_symlink(at, ec);
    if (ec) return -1;
    at = target.is_absolute() ? target : at.parent_path() / target;
  }
  return -1;
}

// A device or FIFO written in place: opened without creating, truncating or
// blocking (a FIFO without a reader is refused), then written as a stream.
bool writeStream(const fs::path& path, std::string_view bytes, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  struct stat info {};
  if (fd < 0) {
    const int failure = errno;
    const bool fifo = ::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
    error = path.string() + ": " + writeFailureText(failure, fifo);
    return false;
  }
  if (::fstat(fd, &info) != 0 || S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) {
    // It changed under the name since it was looked at.
    ::close(fd);
    error = path.string() + ": changed while it was opened";
    return false;
  }
  const int failure = writeStreamAndClose(fd, bytes);
  if (failure != 0) {
    error = path.string() + ": " + writeFailureText(failure) +
            (S_ISFIFO(info.st_mode) ? "" : " (the device may hold part of it)");
    return false;
  }
  return true;
}

}  // namespace

bool writeOutputFile(const fs::path& path, std::string_view bytes, std::string& error) {
  if (const int fd = ownDescriptorNamed(path); fd >= 0) {
    errno = 0;
    if (!writeAll(fd, bytes)) {
      const int failure = errno != 0 ? errno : EIO;
      error = path.string() + ": " + writeFailureText(failure);
      return false;
    }
    return true;
  }
  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0) {
    if (errno != ENOENT) {
      error = path.string() + ": " + std::strerror(errno);
      return false;
    }
    return replaceFile(path, bytes, 0666, error);
  }
  if (S_ISREG(named.st_mode)) return replaceFile(path, bytes, 0666, error, &named);
  struct stat target {};
  if (S_ISLNK(named.st_mode)) {
    if (::stat(path.c_str(), &target) != 0) {
      if (errno != ENOENT) {
        error = path.string() + ": " + std::strerror(errno);
        return false;
      }
      return replaceFile(path, bytes, 0666, error);  // a dangling link
    }
    if (S_ISREG(target.st_mode)) return replaceFile(path, bytes, 0666, error);
  } else {
    target = named;
  }
  if (S_ISDIR(target.st_mode) || S_ISSOCK(target.st_mode)) {
    error = path.string() + ": " + fileTypeFailure(target.st_mode);
    return false;
  }
  return writeStream(path, bytes, error);
}

WholeFile readRegularFile(const fs::path& path, std::size_t maxBytes, const char* tooLarge) {
  WholeFile file;
  // Opened without blocking and checked on the open file, so a FIFO or device
  // planted under the name is refused rather than waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    file.error = errno;
    file.failure = std::strerror(errno);
    return file;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    file.error = errno;
    file.failure = std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    file.notRegular = true;
    file.failure = fileTypeFailure(info.st_mode);
  } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    file.failure = tooLarge;
  } else {
    try {
      // Read straight into the string, sized by the file; one byte more, so
      // the end shows in the same read unless the file has grown.
      file.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
      std::size_t size = 0;
      for (;;) {
        if (size == file.bytes.size()) file.bytes.resize(size + 65536);
        const ssize_t n = ::read(fd, file.bytes.data() + size, file.bytes.size() - size);
        if (n == 0) break;
        if (n < 0) {
          if (errno == EINTR) continue;
          file.error = errno;
          file.failure = std::strerror(errno);
          break;
        }
        size += static_cast<std::size_t>(n);
        // A file that grows while it is read is held to the same limit.
        if (size > maxBytes) {
          file.failure = tooLarge;
          break;
        }
      }
      file.bytes.resize(size);
    } catch (const std::bad_alloc&) {
      file.failure = "File too large to read into memory";
    }
  }
  ::close(fd);
  if (!file.ok()) file.bytes.clear();
  return file;
}

bool Files::readHostFile(const fs::path& path) {
  WholeFile file = readRegularFile(path, kMaxDataFileBytes, kDataFileTooLarge);
  if (!file.ok()) {
    openFailure_ = file.error != 0 ? openFailureText(file.error) : file.failure;
    return false;
  }
  input_ = std::move(file.bytes);
  return true;
}

void Files::addEmbeddedInput(std::string name, std::string_view bytes) {
  embedded_.emplace_back(std::move(name), bytes);
}

bool Files::openInputFile(std::string_view name) {
  inputOpen_ = false;
  input_.clear();
  inputPos_ = 0;
  openFailure_.clear();
  for (const auto& [embedded, bytes] : embedded_) {
    if (sameDosName(embedded, name)) {
      openedPath_ = "memory:" + std::string(name);
      input_.assign(bytes);
      inputOpen_ = true;
      return true;
    }
  }
  if (memoryFiles_) {
    openedPath_ = "memory:" + std::string(name);
    for (const auto& [served, bytes] : *memoryFiles_) {
      if (sameDosName(served, name)) {
        if (bytes.size() > kMaxDataFileBytes) {
          openFailure_ = kDataFileTooLarge;
          return false;
        }
        input_ = bytes;
        inputOpen_ = true;
        return true;
      }
    }
    openFailure_ = openFailureText(ENOENT);
    return false;
  }
  const fs::path path = resolveDosName(name, base_);
  openedPath_ = shownPath(path);
  if (name.empty()) {
    openFailure_ = openFailureText(ENOENT);
    return false;
  }
  inputOpen_ = readHostFile(path);
  return inputOpen_;
}

int Files::peekByte() const {
  if (!inputOpen_ || inputPos_ >= input_.size()) return EOF;
  return static_cast<unsigned char>(input_[inputPos_]);
}

int Files::takeByte() {
  const int c = peekByte();
  if (c != EOF) ++inputPos_;
  return c;
}

std::string Files::readField() { return std::string(readFieldView()); }

std::string_view Files::readFieldView() {
  if (!inputOpen_) return {};
  int c = peekByte();
  while (c == ' ' || c == '\t') {
    takeByte();
    c = peekByte();
  }
  // Consumes the line end at the read position: CR LF, a lone CR or a lone LF.
  const auto takeLineEnd = [this] {
    if (takeByte() == '\r' && peekByte() == '\n') takeByte();
  };
  // An unquoted entry, and what follows a closing quote, stop at a comma or
  // at the line end. Every byte that ends an entry is below '-', so most
  // bytes take one comparison.
  const auto endsField = [](int ch) {
    return ch <= ',' && (ch == kEndOfFileMark || ch == ',' || ch == '\r' || ch == '\n');
  };
  // Skips the bytes up to the first one that `stops`; the view of them.
  const auto takeUntil = [this, &c](auto stops) {
    const std::string_view bytes(input_);
    const std::size_t start = inputPos_;
    std::size_t end = start;
    while (end < bytes.size() && !stops(static_cast<unsigned char>(bytes[end]))) ++end;
    inputPos_ = end;
    c = peekByte();
    return bytes.substr(start, end - start);
  };

  std::string_view entry;
  if (c == '"') {
    takeByte();
    // A quoted entry also ends at the line end, so one stray quote cannot
    // swallow the rest of the file.
    entry = takeUntil([](int ch) {
      return ch <= ',' && (ch == kEndOfFileMark || ch == '"' || ch == '\r' || ch == '\n');
    });
    if (c == '"') takeByte();
    // What follows the closing quote, up to the comma or line end, is dropped.
    takeUntil(endsField);
  } else {
    entry = takeUntil(endsField);
    while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
  }
  if (c == ',') {
    takeByte();
  } else if (c == '\r' || c == '\n') {
    takeLineEnd();
  }
  return entry;
}

bool Files::atEndOfFile() const {
  const int c = peekByte();
  return c == EOF || c == kEndOfFileMark;
}

std::string Files::readBytes(std::size_t n) {
  if (!inputOpen_ || n == 0) return {};
  const std::size_t take = std::min(n, input_.size() - inputPos_);
  std::string bytes = input_.substr(inputPos_, take);
  inputPos_ += take;
  return bytes;
}

bool Files::atPhysicalEnd() const { return peekByte() == EOF; }

bool Files::openOutputFile(std::string_view name) {
  if (output_ != nullptr) {
    std::fclose(output_);
    output_ = nullptr;
  }
  const fs::path path = resolveDosName(name, base_);
  // The old file is removed and a new one created exclusively: a symlink or
  // hard link someone planted under the name is dropped, never written through.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return false;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  output_ = ::fdopen(fd, "wb");
  if (output_ == nullptr) {
    ::close(fd);
    return false;
  }
  return true;
}

bool Files::writeBytes(std::string_view bytes) {
  if (output_ == nullptr) return false;
  return std::fwrite(bytes.data(), 1, bytes.size(), output_) == bytes.size();
}

bool Files::closeFiles() {
  bool ok = true;
  inputOpen_ = false;
  input_.clear();
  input_.shrink_to_fit();
  inputPos_ = 0;
  if (output_ != nullptr) ok = std::fclose(output_) == 0;
  output_ = nullptr;
  return ok;
}

bool Files::saveScreenPlane(std::string_view name, const Screen& screen) {
  constexpr int kRowBytes = Screen::kWidth / 8;
  constexpr int kImageBytes = kRowBytes * Screen::kHeight;  // 38400
  std::string file;
  file.reserve(7 + kImageBytes);
  // Marker, segment A000, offset 0, length: each word little-endian.
  file += {static_cast<char>(0xFD),
           0x00,
           static_cast<char>(0xA0),
           0x00,
           0x00,
           static_cast<char>(kImageBytes & 0xFF),
           static_cast<char>(kImageBytes >> 8)};
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int byte = 0; byte < kRowBytes; ++byte) {
      unsigned bits = 0;
      for (int bit = 0; bit < 8; ++bit) {
        if (screen.at(byte * 8 + bit, y) != 0) bits |= 0x80u >> bit;
      }
      file.push_back(static_cast<char>(bits));
    }
  }
  if (!openOutputFile(name)) return false;
  const bool written = writeBytes(file);
  const bool closed = std::fclose(output_) == 0;
  output_ = nullptr;
  return written && closed;
}

bool Files::deleteFile(std::string_view name) {
  return ::unlink(resolveDosName(name, base_).c_str()) == 0;
}
