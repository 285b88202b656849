// DOS file names over the host's file system (or files held in memory), the
// field reader of the text data files, and the byte files of printing.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class Screen;

// Turns a DOS name into a host path: "\" and "/" both separate directories,
// and each part that does not exist as written is matched case-insensitively
// (an exact match wins). Names without a directory are in `base`.
std::filesystem::path resolveDosName(std::string_view name,
                                     const std::filesystem::path& base = ".");

// Writes all of `bytes` to `fd`, going on after interrupted writes.
bool writeAll(int fd, std::string_view bytes);
// writeAll, then closes `fd` whatever happened: 0 when both succeeded,
// otherwise the errno of the first failure (EIO for a write that wrote nothing).
int writeAllAndClose(int fd, std::string_view bytes);

// Writes `bytes` under a fresh private name in the target's directory, then
// renames it over `path`, so a file or link already there is replaced, never
// written through. False, with `error` set, when it cannot be written.
bool writeFileReplacing(const std::filesystem::path& path, std::string_view bytes,
                        std::string& error);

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
// refused rather than waited on.
WholeFile readRegularFile(const std::filesystem::path& path);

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

  // Opens a regular file for reading from the start; the whole file is read
  // at once and the readers below work from memory. False when it is missing,
  // cannot be read, or is not a regular file (a FIFO or a directory is
  // refused, never waited on); openFailure() then says why.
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
  bool inputOpen_ = false;
  std::string input_;  // the whole open input file
  std::size_t inputPos_ = 0;
  std::string openFailure_;
  std::string openedPath_;
  std::FILE* output_ = nullptr;
};
