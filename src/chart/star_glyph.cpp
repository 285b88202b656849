// Star glyphs: one pixel for the faintest stars up to an 11-pixel cluster for
// the brightest.
#include "chart/star_glyph.h"

#include <cstdint>

#include "model/program.h"

void drawGlyphPattern(Screen& screen, int x, int y, int mag, int colour) {
  // Clear of the viewport's edges (nearly every star): byte stores about the
  // centre, with no test a pixel.
  if (uint8_t* const top = screen.blockInside(x - 2, y - 1, x + 2, y + 1)) {
    const auto c = static_cast<uint8_t>(colour & 15);
    uint8_t* const centre = top + Screen::kWidth + 2;
    uint8_t* const above = centre - Screen::kWidth;
    uint8_t* const below = centre + Screen::kWidth;
    centre[0] = c;
    if (mag < 40) centre[1] = c;
    if (mag < 30) centre[-1] = c;
    if (mag < 23) {
      below[0] = c;
      above[0] = c;
    }
    if (mag < 15) {
      below[1] = c;
      above[-1] = c;
      below[-1] = c;
      above[1] = c;
    }
    if (mag < 5) {
      centre[-2] = c;
      centre[2] = c;
    }
    return;
  }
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
