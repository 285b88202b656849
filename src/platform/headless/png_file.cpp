// Indexed PNG files of the screen in the 16-colour palette.
#include "platform/headless/png_file.h"

#include <cstring>

#include "platform/files.h"
#include "platform/palette.h"
#include "platform/png_encoder.h"
#include "platform/screen.h"

namespace {

// True when every byte is 0-15; eight at a time.
bool allBelow16(const uint8_t* data, size_t size) {
  uint64_t bits = 0;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, data + i, 8);
    bits |= word;
  }
  for (; i < size; ++i) bits |= data[i];
  return (bits & 0xF0F0F0F0F0F0F0F0ull) == 0;
}

}  // namespace

bool writePngIndices(const std::filesystem::path& path, const uint8_t* indices, int width,
                     int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = path.string() + ": an image needs at least one pixel";
    return false;
  }
  if (!allBelow16(indices, static_cast<size_t>(width) * height)) {
    error = "pixel value out of the 16-colour range";
    return false;
  }
  PngFormat format;
  format.width = width;
  format.height = height;
  format.bitDepth = 8;
  format.palette.assign(kPalette.begin(), kPalette.end());
  const std::string png = encodePng(
      format, [&](int y) { return indices + static_cast<size_t>(y) * static_cast<size_t>(width); });
  return writeOutputFile(path, png, error);
}

bool writePng(const std::filesystem::path& path, const Screen& screen, std::string& error) {
  return writePngIndices(path, screen.pixels().data(), Screen::kWidth, Screen::kHeight, error);
}
