// skydraft_make_icons: writes the icon theme's PNGs (16, 32 and 48 pixels)
// from the hand-drawn icon in src/platform/sdl/icon_art.cpp. Usage:
//   skydraft_make_icons OUTPUT_DIR     (writes skydraft-16.png, -32, -48)
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/palette.h"
#include "platform/png_encoder.h"
#include "platform/sdl/icon_art.h"

namespace {

// Entry 0 is transparent, entries 1 to 16 the screen's palette.
std::vector<uint8_t> paletteIndices(const IconImage& image) {
  std::vector<uint8_t> indices;
  for (const uint32_t pixel : image.argb) {
    uint8_t index = 0;
    // A pixel with zero alpha skips the search and keeps index 0 whatever its colour bits; any
    // other alpha counts as opaque. A colour that matches no entry also stays 0.
    for (int i = 0; i < 16 && (pixel >> 24) != 0; ++i) {
      const PaletteColour& c = kPalette[i];
      if ((pixel & 0xFFFFFF) == ((uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b)) {
        // Shifted by one because index 0 is taken: kPalette[0] becomes 1, kPalette[15] becomes 16.
        index = static_cast<uint8_t>(i + 1);
        break;
      }
    }
    indices.push_back(index);
  }
  return indices;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: skydraft_make_icons OUTPUT_DIR\n", stderr);
    return 2;
  }
  PngFormat format;
  // This filler entry must come first, so that the colours after it line up with the i + 1 in
  // paletteIndices.
  format.palette.push_back({0, 0, 0});
  format.palette.insert(format.palette.end(), kPalette.begin(), kPalette.end());
  // PNG treats palette entries without an alpha value as opaque, so one value is enough.
  format.alpha = {0};
  for (const IconImage& image : iconImages()) {
    format.width = format.height = image.size;
    const std::vector<uint8_t> indices = paletteIndices(image);
    // Row y starts y * size bytes in: for the 16-pixel icon, row 2 starts at 32.
    const std::string png = encodePng(
        format, [&](int y) { return indices.data() + static_cast<size_t>(y) * image.size; });
    const std::string path =
        std::string(argv[1]) + "/skydraft-" + std::to_string(image.size) + ".png";
    std::ofstream out(path, std::ios::binary);
    out << png;
    // Flushing here brings out buffered write errors, and a failed open shows up too. Icons
    // written in earlier rounds stay on disk.
    if (!out.flush()) {
      std::fprintf(stderr, "skydraft_make_icons: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
