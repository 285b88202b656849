// DOS names over the host file system, the text data field reader and the
// byte files of printing.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "platform/screen.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

constexpr int kEndOfFileMark = 26;

// True when something, even a dangling symlink, stands under the path.
bool present(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// The entry of `dir` whose name equals `part` ignoring letter case; the
// smallest such name when several do, so the choice never depends on the
// order the directory lists them in. Empty when none does.
std::string caseInsensitiveMatch(const fs::path& dir, std::string_view part) {
  std::string best;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (sameIgnoringCase(name, part) && (best.empty() || name < best)) best = name;
  }
  return best;
}

}  // namespace

fs::path resolveDosName(std::string_view name, const fs::path& base) {
  fs::path result = base;
  const auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
  if (!name.empty() && isSeparator(name.front())) result = "/";
  bool matching = true;  // once a part is missing, the rest cannot exist either
  std::size_t pos = 0;
  while (pos < name.size()) {
    std::size_t end = pos;
    while (end < name.size() && !isSeparator(name[end])) ++end;
    const std::string_view part = name.substr(pos, end - pos);
    pos = end + 1;
    if (part.empty()) continue;
    fs::path next = result / std::string(part);
    if (matching && !present(next)) {
      const std::string found = caseInsensitiveMatch(result, part);
      if (found.empty()) {
        matching = false;
      } else {
        next = result / found;
      }
    }
    result = std::move(next);
  }
  return result;
}

Files::~Files() { closeFiles(); }

bool Files::openInputFile(std::string_view name) {
  if (input_ != nullptr) {
    std::fclose(input_);
    input_ = nullptr;
  }
  const fs::path path = resolveDosName(name, base_);
  // Opened without blocking so a FIFO planted under the name is refused
  // rather than waited on; only a regular file is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  input_ = ::fdopen(fd, "rb");
  if (input_ == nullptr) {
    ::close(fd);
    return false;
  }
  return true;
}

int Files::peekByte() const {
  if (input_ == nullptr) return EOF;
  const int c = std::getc(input_);
  if (c != EOF) std::ungetc(c, input_);
  return c;
}

std::string Files::readField() {
  std::string entry;
  if (input_ == nullptr) return entry;
  int c = peekByte();
  while (c == ' ' || c == '\t') {
    std::getc(input_);
    c = peekByte();
  }
  // Consumes the line end at the read position: CR LF, a lone CR or a lone LF.
  const auto takeLineEnd = [this] {
    if (std::getc(input_) == '\r' && peekByte() == '\n') std::getc(input_);
  };
  const auto endsEntry = [](int ch) { return ch == EOF || ch == kEndOfFileMark; };

  if (c == '"') {
    std::getc(input_);
    // A quoted entry also ends at the line end, so one stray quote cannot
    // swallow the rest of the file.
    for (c = peekByte(); !endsEntry(c) && c != '"' && c != '\r' && c != '\n'; c = peekByte()) {
      entry.push_back(static_cast<char>(std::getc(input_)));
    }
    if (c == '"') std::getc(input_);
    // What follows the closing quote, up to the comma or line end, is dropped.
    for (c = peekByte(); !endsEntry(c) && c != ',' && c != '\r' && c != '\n'; c = peekByte()) {
      std::getc(input_);
    }
  } else {
    for (; !endsEntry(c) && c != ',' && c != '\r' && c != '\n'; c = peekByte()) {
      entry.push_back(static_cast<char>(std::getc(input_)));
    }
    while (!entry.empty() && entry.back() == ' ') entry.pop_back();
  }
  if (c == ',') {
    std::getc(input_);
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
  std::string bytes;
  if (input_ == nullptr || n == 0) return bytes;
  bytes.resize(n);
  bytes.resize(std::fread(bytes.data(), 1, n, input_));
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
  if (input_ != nullptr) std::fclose(input_);
  if (output_ != nullptr) ok = std::fclose(output_) == 0;
  input_ = nullptr;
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
