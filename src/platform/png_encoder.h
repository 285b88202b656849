// PNG files written by the program itself: the headless screenshots and the
// print preview.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/palette.h"

struct PngFormat {
  int width = 0, height = 0;
  int bitDepth = 8;                    // 1, 4 or 8
  std::vector<PaletteColour> palette;  // empty: greyscale
  std::vector<uint8_t> alpha;          // indexed: opacity of the first entries (tRNS)
  uint32_t dotsPerMetre = 0;           // 0: no resolution recorded
};

// The bytes of one packed row of `format` (leftmost pixel in the top bits).
std::size_t pngRowBytes(const PngFormat& format);

// The whole PNG file: `row(y)` gives the packed bytes of row y (leftmost
// pixel in the top bits). No time chunk, so the same image always gives the
// same bytes.
std::string encodePng(const PngFormat& format, const std::function<const uint8_t*(int)>& row);

// The same from the image data laid out as the file stores it before
// compression: each row a filter byte 0 (none), then its pngRowBytes packed
// bytes.
std::string encodePngScanlines(const PngFormat& format, std::string_view scanlines);
