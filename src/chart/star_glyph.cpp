// Star glyphs: one pixel for the faintest stars up to an 11-pixel cluster for
// the brightest.
#include "chart/star_glyph.h"

#include <array>
#include <cstdint>

#include "model/program.h"

namespace {

// The glyph of each size as Screen::putPattern's rows (top bit x - 2).
constexpr std::array<std::array<uint8_t, 3>, 6> kGlyphRows = {{
    {0x00, 0x20, 0x00},  // magnitude 4.0 and fainter: the one pixel
    {0x00, 0x30, 0x00},  // below 4.0: and the one to the right
    {0x00, 0x70, 0x00},  // below 3.0: and the one to the left
    {0x20, 0x70, 0x20},  // below 2.3: and those above and below
    {0x70, 0x70, 0x70},  // below 1.5: and the four corners
    {0x70, 0xF8, 0x70},  // below 0.5: and two more to the sides
}};

}  // namespace

void drawGlyphPattern(Screen& screen, int x, int y, int mag, int colour) {
  const int size = (mag < 40) + (mag < 30) + (mag < 23) + (mag < 15) + (mag < 5);
  if (screen.putPattern(x, y, kGlyphRows[size], colour)) return;
  // Near the viewport's edges: pixel by pixel, each clipped.
  screen.setPixel(x, y, colour);
  if (mag < 40) screen.setPixel(x + 1, y, colour);
  if (mag < 30) screen.setPixel(x - 1, y, colour);
  if (mag < 23) {
    screen.setPixel(x, y + 1, colour);
    screen.setPixel(x, y - 1, colour);
  }
  if (mag < 15) {
    screen.setPixel(x + 1, y + 1, colour);
    screen.setPixel(x - 1, y - 1, colour);
    screen.setPixel(x - 1, y + 1, colour);
    screen.setPixel(x + 1, y - 1, colour);
  }
  if (mag < 5) {
    screen.setPixel(x - 2, y, colour);
    screen.setPixel(x + 2, y, colour);
  }
}

void drawStarGlyph(Program& p, int curX, int curY, int curMag, int curColor) {
  const int colour = curMag >= 50 ? curColor - 8 : curColor;
  if (curMag > p.view.field.magLimit) return;
  drawGlyphPattern(p.screen, curX, curY, curMag, colour);
}
