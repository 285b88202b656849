// Indexed PNG files of the screen in the 16-colour palette, four bits a pixel.
#include "platform/headless/png_file.h"

#include <cstring>
#include <vector>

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
  format.bitDepth = 4;  // two pixels a byte: half the data to compress
  format.palette.assign(kPalette.begin(), kPalette.end());
  const size_t rowBytes = (static_cast<size_t>(width) + 1) / 2;
  std::vector<uint8_t> packed(rowBytes);
  const std::string png = encodePng(format, [&](int y) {
    const uint8_t* row = indices + static_cast<size_t>(y) * static_cast<size_t>(width);
    const size_t pairs = static_cast<size_t>(width) / 2;
    for (size_t b = 0; b < pairs; ++b) {
      packed[b] = static_cast<uint8_t>(row[2 * b] << 4 | row[2 * b + 1]);
    }
    if (width % 2 != 0) packed[pairs] = static_cast<uint8_t>(row[width - 1] << 4);
    return packed.data();
  });
  return writeOutputFile(path, png, error);
}

bool writePng(const std::filesystem::path& path, const Screen& screen, std::string& error) {
  return writePngIndices(path, screen.pixels().data(), Screen::kWidth, Screen::kHeight, error);
}
