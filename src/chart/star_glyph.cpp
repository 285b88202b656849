// Star glyphs: one pixel for the faintest stars up to an 11-pixel cluster for
// the brightest.
#include "chart/star_glyph.h"

#include "model/program.h"

// Each threshold adds pixels to those already set, so the cluster grows through 1, 2, 3, 5, 9 and
// 11 pixels: mag 25 passes the first two tests and sets three in a row. drawStarGlyph settles
// colour and visibility before calling this.
void drawGlyphPattern(Screen& screen, int x, int y, int mag, int colour) {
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
  // A curColor of 15 becomes 7 here; a curColor under 8 would go negative.
  const int colour = curMag >= 50 ? curColor - 8 : curColor;
  // A star exactly at the limit is still drawn.
  if (curMag > p.view.field.magLimit) return;
  drawGlyphPattern(p.screen, curX, curY, curMag, colour);
}
