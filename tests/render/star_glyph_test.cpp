// Star glyphs for every magnitude bound, and the repaint against the recolour.
#include "render/star_glyph.h"

#include <gtest/gtest.h>

#include "render/repaint.h"
#include "support/test_host.h"

namespace {

int litPixels(const Screen& s, int colour) {
  int n = 0;
  for (uint8_t c : s.pixels()) n += c == colour;
  return n;
}

struct GlyphCase {
  int mag, pixels, colour;
};

TEST(StarGlyph, ShapeAndColourForEveryBound) {
  const GlyphCase cases[] = {
      {60, 1, 7}, {50, 1, 7}, {49, 1, 15}, {40, 1, 15}, {39, 2, 15}, {30, 2, 15},
      {29, 3, 15}, {23, 3, 15}, {22, 5, 15}, {15, 5, 15}, {14, 9, 15}, {5, 9, 15},
      {4, 11, 15}, {-14, 11, 15},
  };
  for (const GlyphCase& c : cases) {
    TestProgram t;
    t->view.magLimit = 70;
    drawStarGlyph(*t, 100, 100, c.mag, 15);
    EXPECT_EQ(litPixels(t->screen, c.colour), c.pixels) << "mag " << c.mag;
    EXPECT_EQ(t->screen.at(100, 100), c.colour) << "mag " << c.mag;
  }
}

TEST(StarGlyph, ExactPixelsOfTheBrightestGlyph) {
  TestProgram t;
  drawStarGlyph(*t, 10, 10, 0, 14);
  const int expected[5][5] = {{0, 0, 0, 0, 0},
                              {0, 14, 14, 14, 0},
                              {14, 14, 14, 14, 14},
                              {0, 14, 14, 14, 0},
                              {0, 0, 0, 0, 0}};
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      EXPECT_EQ(t->screen.at(10 + dx, 10 + dy), expected[dy + 2][dx + 2]) << dx << "," << dy;
    }
  }
}

TEST(StarGlyph, MagnitudeLimitIsInclusive) {
  TestProgram t;
  t->view.magLimit = 40;
  drawStarGlyph(*t, 50, 50, 41, 15);
  EXPECT_EQ(litPixels(t->screen, 15), 0);
  drawStarGlyph(*t, 50, 50, 40, 15);
  EXPECT_EQ(litPixels(t->screen, 15), 1);
}

TEST(StarGlyph, PixelsOffTheScreenAreDropped) {
  TestProgram t;
  drawStarGlyph(*t, 1, 1, 0, 15);  // reaches x = -1
  EXPECT_EQ(litPixels(t->screen, 15), 10);  // 11 less the one at x = -1
}

// Two stars on a cleared chart: one within the limit, one beyond it.
void placeTwoStars(Program& p) {
  StarTable& s = p.stars;
  s.starCount = 3;
  const int xs[] = {0, 100, 200, 300};
  const int mags[] = {0, 45, 55, 20};
  for (int i = 1; i <= 3; ++i) {
    s.starX[i] = static_cast<int16_t>(xs[i]);
    s.starY[i] = 100;
    s.starMag[i] = static_cast<int16_t>(mags[i]);
    s.starColor[i] = 15;
  }
  s.starX[3] = -1;  // not on screen: never drawn, whatever its y
  p.view.magLimit = 40;
  p.view.gridOn = -1;
  p.view.drawMode = -1;
  p.view.fieldWidth = 120;
}

TEST(Repaint, PaintsFaintStarsBlackAndTheBorderWhite) {
  TestProgram t;
  placeTwoStars(*t);
  t->screen.setPixel(100, 100, 9);
  t->screen.setPixel(200, 100, 9);
  EXPECT_EQ(repaintChart(*t), Next::CommandLoop);
  EXPECT_EQ(t->screen.at(100, 100), 0);  // m 45 beyond the limit 40
  EXPECT_EQ(t->screen.at(200, 100), 0);  // m 55: black replaces the dim colour
  EXPECT_EQ(t->screen.at(300, 100), 0);  // starX -1
  EXPECT_EQ(t->screen.at(0, 0), 15);
  EXPECT_EQ(t->screen.at(639, 469), 15);
}

TEST(Repaint, RecolourDrawsOverTheChartWithoutGrid) {
  TestProgram t;
  placeTwoStars(*t);
  t->view.magLimit = 60;
  t->view.gridOn = 1;
  t->screen.setPixel(400, 300, 1);  // stands for an earlier grid dot
  t->stars.starColor[1] = 12;
  EXPECT_EQ(recolourChart(*t), Next::CommandLoop);
  EXPECT_EQ(t->screen.at(400, 300), 1);   // not cleared
  EXPECT_EQ(t->screen.at(100, 100), 12);
  EXPECT_EQ(t->screen.at(200, 100), 7);   // dim colour of 15
  EXPECT_EQ(t->view.noGridOnRepaint, 1);
  // No grid dot anywhere on the black sky.
  int blue = 0;
  for (uint8_t c : t->screen.pixels()) blue += c == 1 || c == 9;
  EXPECT_EQ(blue, 1);

  repaintChart(*t);
  EXPECT_EQ(t->view.noGridOnRepaint, 0);
  EXPECT_EQ(t->screen.at(400, 300), 0);  // cleared: the grid is redrawn from scratch
  blue = 0;
  for (uint8_t c : t->screen.pixels()) blue += c == 1 || c == 9;
  EXPECT_GT(blue, 1000);
}

}  // namespace
