// DOS file names over the host's file system (or files held in memory), the
// field reader of the text data files, and the byte files of printing.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Screen;

// Turns a DOS name into a host path: "\" and "/" both separate directories,
// and each part that does not exist as written is matched case-insensitively
// (an exact match wins). Names without a directory are in `base`.
std::filesystem::path resolveDosName(std::string_view name,
                                     const std::filesystem::path& base = ".");

// Writes all of `bytes` to `fd`, going on after interrupted writes. SIGPIPE
// is held back meanwhile: a reader that went away fails the write with EPIPE
// instead of ending the program.
bool writeAll(int fd, std::string_view bytes);
// writeAll, then closes `fd` whatever happened: 0 when both succeeded,
// otherwise the errno of the first failure (EIO for a write that wrote nothing).
int writeAllAndClose(int fd, std::string_view bytes);
// A device or FIFO opened with O_NONBLOCK (so that a FIFO nobody reads is
// refused at the open, not waited on) made blocking again, then written and
// closed as writeAllAndClose does, with its result.
int writeStreamAndClose(int fd, std::string_view bytes);

// Writes `bytes` as the whole content of the output `path` a user named (a
// screenshot, a shot, a printed page as PNG, PDF or SVG). Every whole-file
// output of the program goes through here, so all follow the same rules:
// - nothing under the name: a new file (mode 0666 less the umask);
// - a regular file: the bytes go to a fresh private name beside it, which is
//   then renamed over it, so it is replaced whole or not at all, keeping its
//   permission bits (and, where allowed, its owner); a hard link to it stays
//   with the old content;
// - a symlink to a regular file, or a dangling one: the link is replaced by
//   the new file, never written through;
// - a name for one of this process's open descriptors (/dev/stdout,
//   /dev/fd/N, /proc/self/fd/N, or a link to one): the bytes are written to
//   that descriptor, so `--screenshot /dev/stdout | display` works;
// - a device, a FIFO, or a link to one: opened as it is (never created,
//   truncated or replaced) and written as a stream; a FIFO nobody reads is
//   refused rather than waited on, and a device may hold part of the bytes
//   when a write fails;
// - a directory or a socket: refused.
// False, with `error` set to "PATH: reason" (the system's own reason), when
// the bytes could not all be written.
bool writeOutputFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);

// Writes `bytes` under a fresh name beside `path` (created exclusively, never
// through a link, with `mode` less the umask, or with the permission bits and,
// where allowed, the owner of `like`) and renames it over `path`. False, with
// `error` as writeOutputFile sets it, when that fails; nothing is left behind.
bool replaceFile(const std::filesystem::path& path, std::string_view bytes, mode_t mode,
                 std::string& error, const struct stat* like = nullptr);
// The first half of replaceFile: `bytes` written and closed under a fresh
// name beside `path`, made as replaceFile makes it. That name, for the caller
// to put in place; empty, with `failure` set to the errno and nothing left
// behind, when the file could not be made or written.
std::string writeBeside(const std::filesystem::path& path, std::string_view bytes, mode_t mode,
                        int& failure, const struct stat* like = nullptr);

// The errno of a write that failed with `failure`, as a reason for a message;
// "FIFO has no reader" for the ENXIO of a FIFO that nothing reads.
std::string writeFailureText(int failure, bool fifo = false);

// The largest data file that is read: the same limit the browser page puts on
// the files it is given, on every host.
inline constexpr std::size_t kMaxDataFileBytes = 4 * 1024 * 1024;
// Why a data file over that limit is not read.
inline constexpr const char* kDataFileTooLarge = "Larger than 4 MB";

// A whole host file, or why it could not be read.
struct WholeFile {
  std::string bytes;
  int error = 0;            // errno of a failed open or read, else 0
  bool notRegular = false;  // a directory, FIFO, socket or device
  std::string failure;      // empty once read; otherwise why, for a message
  bool ok() const { return failure.empty(); }
};

// Reads the regular file at `path` whole. It is opened without blocking and
// checked on the open file, so a FIFO or device planted under the name is
// refused rather than waited on. A file of more than `maxBytes` bytes is
// refused with `tooLarge` as the failure, before anything is read.
WholeFile readRegularFile(const std::filesystem::path& path,
                          std::size_t maxBytes = static_cast<std::size_t>(-1),
                          const char* tooLarge = "File too large");

class Files {
 public:
  explicit Files(std::filesystem::path base = ".") : base_(std::move(base)) {}
  ~Files();
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;

  // Input from memory instead of the file system: from now on openInputFile
  // finds its names only among `files`, matched ignoring letter case with
  // "\" and "/" alike. Output files are not affected.
  void serveInputFromMemory(std::map<std::string, std::string> files);
  // A file embedded in the program (the page's bundled sky): openInputFile
  // finds `name` (matched as above) among these first, and every other name
  // as before. `bytes` must outlive this object.
  void addEmbeddedInput(std::string name, std::string_view bytes);

  // Opens a regular file for reading from the start; the whole file is read
  // at once and the readers below work from memory. False when it is missing,
  // cannot be read, is not a regular file (a FIFO or a directory is refused,
  // never waited on) or is larger than kMaxDataFileBytes; openFailure() then
  // says why.
  bool openInputFile(std::string_view name);
  // Why the last openInputFile failed: "File not found" for a missing file,
  // else the system's reason ("Permission denied", "Is a directory", ...).
  // Empty after a successful open.
  const std::string& openFailure() const { return openFailure_; }
  // The host path the last openInputFile tried, absolute ("memory:NAME" for
  // a file served from memory).
  const std::string& openedPath() const { return openedPath_; }

  // The next entry of a text data file: blanks and tabs before it skipped; a
  // quoted entry runs to the next quote; any other runs to the first comma or
  // the line end, the comma consumed and trailing spaces dropped.
  std::string readField();
  // The same entry as a view into the open file's bytes, valid until the
  // next open or close.
  std::string_view readFieldView();
  // True when no data is left; in text data a character 26 also ends it.
  bool atEndOfFile() const;

  // The next n bytes, unaltered; only the physical end of the file counts.
  std::string readBytes(std::size_t n);
  bool atPhysicalEnd() const;

  // A new empty file, replacing an old one without following a symlink or
  // hard link planted under the name (the old name is removed, then the file
  // is created exclusively). False when it cannot be created.
  bool openOutputFile(std::string_view name);
  bool writeBytes(std::string_view bytes);

  // False when the output file could not be written out in full (a full
  // disk shows only when the last buffered bytes are flushed).
  bool closeFiles();

  // The screen plane file: 7-byte header (FD, A000, 0000, 38400 little-endian),
  // then one bit plane, 80 bytes per row, top row first, leftmost pixel in the
  // top bit (a bit is 1 where the pixel is not black).
  bool saveScreenPlane(std::string_view name, const Screen& screen);

  bool deleteFile(std::string_view name);

  const std::filesystem::path& base() const { return base_; }

 private:
  int peekByte() const;
  int takeByte();
  bool readHostFile(const std::filesystem::path& path);

  std::filesystem::path base_;
  std::optional<std::map<std::string, std::string>> memoryFiles_;
  std::vector<std::pair<std::string, std::string_view>> embedded_;
  bool inputOpen_ = false;
  std::string input_;  // the whole open input file
  std::size_t inputPos_ = 0;
  std::string openFailure_;
  std::string openedPath_;
  std::FILE* output_ = nullptr;
};
