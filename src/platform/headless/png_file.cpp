// Indexed PNG files of the screen in the 16-colour palette, four bits a pixel.
#include "platform/headless/png_file.h"

#include <bit>
#include <cstring>
#include <memory>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/files.h"
#include "platform/palette.h"
#include "platform/png_encoder.h"
#include "platform/screen.h"

namespace {

// Packs one row of colour indices two to a byte (the left pixel in the top
// bits) at `out`; returns the OR of every index, so the caller can tell
// whether all were below 16. Eight pixels at a time (after the vector loop
// where there is one): in a word of eight
// indices, (w << 4 | w >> 8) holds each even pixel shifted up beside its odd
// neighbour in every even byte, which the masks then close up.
uint64_t packRow(const uint8_t* row, int width, uint8_t* out) {
  uint64_t seen = 0;
  int x = 0;
#ifdef __SSE2__
  // 32 pixels at a time: in each 16-bit lane of two pixels, (lane << 4 |
  // lane >> 8) & 0xFF is their byte, and the unsigned saturating pack (which
  // cannot saturate below 256) lays the bytes out in order.
  __m128i any = _mm_setzero_si128();
  const __m128i low = _mm_set1_epi16(0x00FF);
  for (; x + 32 <= width; x += 32, out += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + 16));
    any = _mm_or_si128(any, _mm_or_si128(a, b));
    const __m128i pa = _mm_and_si128(_mm_or_si128(_mm_slli_epi16(a, 4), _mm_srli_epi16(a, 8)), low);
    const __m128i pb = _mm_and_si128(_mm_or_si128(_mm_slli_epi16(b, 4), _mm_srli_epi16(b, 8)), low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(pa, pb));
  }
  alignas(16) uint64_t lanes[2];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), any);
  seen = lanes[0] | lanes[1];
#endif
  for (; x + 8 <= width; x += 8, out += 4) {
    uint64_t w;
    std::memcpy(&w, row + x, 8);
    seen |= w;
    if constexpr (std::endian::native == std::endian::little) {
      uint64_t t = ((w << 4) | (w >> 8)) & 0x00FF00FF00FF00FFull;
      t = (t | t >> 8) & 0x0000FFFF0000FFFFull;
      t = (t | t >> 16) & 0x00000000FFFFFFFFull;
      const uint32_t four = static_cast<uint32_t>(t);
      std::memcpy(out, &four, 4);
    } else {
      for (int i = 0; i < 4; ++i)
        out[i] = static_cast<uint8_t>(row[x + 2 * i] << 4 | row[x + 2 * i + 1]);
    }
  }
  for (; x + 2 <= width; x += 2) {
    seen |= row[x] | row[x + 1];
    *out++ = static_cast<uint8_t>(row[x] << 4 | row[x + 1]);
  }
  if (x < width) {
    seen |= row[x];
    *out = static_cast<uint8_t>(row[x] << 4);
  }
  return seen;
}

}  // namespace

PackedImage::PackedImage(const uint8_t* indices, int width, int height)
    : width_(width), height_(height) {
  if (width <= 0 || height <= 0) return;
  // Each scanline a filter byte (none) and the packed row; left
  // uninitialised, as every byte is written.
  const size_t lineBytes = (static_cast<size_t>(width) + 1) / 2 + 1;
  size_ = lineBytes * static_cast<size_t>(height);
  lines_.reset(new char[size_]);
  uint64_t seen = 0;
  for (int y = 0; y < height; ++y) {
    uint8_t* line = reinterpret_cast<uint8_t*>(lines_.get()) + static_cast<size_t>(y) * lineBytes;
    line[0] = 0;
    seen |= packRow(indices + static_cast<size_t>(y) * static_cast<size_t>(width), width, line + 1);
  }
  inRange_ = (seen & 0xF0F0F0F0F0F0F0F0ull) == 0;
}

PackedImage::PackedImage(const Screen& screen)
    : PackedImage(screen.pixels().data(), Screen::kWidth, Screen::kHeight) {}

bool writePng(const std::filesystem::path& path, const PackedImage& image, std::string& error) {
  if (image.width() <= 0 || image.height() <= 0) {
    error = path.string() + ": an image needs at least one pixel";
    return false;
  }
  if (!image.inRange()) {
    error = "pixel value out of the 16-colour range";
    return false;
  }
  PngFormat format;
  format.width = image.width();
  format.height = image.height();
  format.bitDepth = 4;  // two pixels a byte: half the data to compress
  format.palette.assign(kPalette.begin(), kPalette.end());
  return writeOutputFile(path, encodePngScanlines(format, image.scanlines()), error);
}

bool writePngIndices(const std::filesystem::path& path, const uint8_t* indices, int width,
                     int height, std::string& error) {
  return writePng(path, PackedImage(indices, width, height), error);
}

bool writePng(const std::filesystem::path& path, const Screen& screen, std::string& error) {
  return writePng(path, PackedImage(screen), error);
}
