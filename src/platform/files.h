// DOS file names over the host's file system, the field reader of the text
// data files, and the byte files of printing.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class Screen;

// Turns a DOS name into a host path: "\" and "/" both separate directories,
// and each part that does not exist as written is matched case-insensitively
// (an exact match wins). Names without a directory are in `base`.
std::filesystem::path resolveDosName(std::string_view name,
                                     const std::filesystem::path& base = ".");

class Files {
 public:
  explicit Files(std::filesystem::path base = ".") : base_(std::move(base)) {}
  ~Files();
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;

  // Opens a regular file for reading from the start. False when it is missing
  // or not a regular file (a FIFO or a directory is refused, never waited on).
  bool openInputFile(std::string_view name);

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

  std::filesystem::path base_;
  std::FILE* input_ = nullptr;
  std::FILE* output_ = nullptr;
};
