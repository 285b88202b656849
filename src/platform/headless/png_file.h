// Screens as 640x480 indexed PNG files in the 16-colour palette.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class Screen;

// Writes the screen's pixel memory (no cursor overlay) as a 4-bit indexed
// PNG without a time chunk, so the same screen always gives the same bytes.
// Written by writeOutputFile (a file is replaced, a device or FIFO written
// in place). False, with `error` set, when it cannot be written.
bool writePng(const std::filesystem::path& path, const Screen& screen, std::string& error);

// The same for a raw buffer of width*height colour indices 0-15.
bool writePngIndices(const std::filesystem::path& path, const uint8_t* indices, int width,
                     int height, std::string& error);

// Colour indices 0-15 packed as the PNG stores them before compression
// (each row a filter byte, then two pixels a byte): a screen taken now and
// written later, so the screen's memory can be given back first and the
// compressor reuses it.
class PackedImage {
 public:
  PackedImage(const uint8_t* indices, int width, int height);
  explicit PackedImage(const Screen& screen);

  int width() const { return width_; }
  int height() const { return height_; }
  // False when an index was 16 or more (the image cannot be written).
  bool inRange() const { return inRange_; }
  std::string_view scanlines() const { return {lines_.get(), size_}; }

 private:
  int width_, height_;
  std::unique_ptr<char[]> lines_;
  std::size_t size_ = 0;
  bool inRange_ = true;
};

// writePng for a packed image: false, with `error` set, for an image without
// pixels or with an index out of range, and when it cannot be written.
bool writePng(const std::filesystem::path& path, const PackedImage& image, std::string& error);
