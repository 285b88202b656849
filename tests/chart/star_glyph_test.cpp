// Star glyphs for every magnitude bound, their dimming and the limit.
#include "chart/star_glyph.h"

#include <gtest/gtest.h>

#include "support/test_host.h"
#include "support/screen_text.h"

namespace {

struct GlyphCase {
  int mag, pixels, colour;
};

TEST(StarGlyph, ShapeAndColourForEveryBound) {
  // Both ends of a glyph's range are tried: 29 and 23 give three pixels, while 30 gives two and 22
  // gives five. A smaller magnitude gives a larger glyph. At 50 and above the star is dimmed to 7,
  // although 15 is passed in.
  const GlyphCase cases[] = {
      {60, 1, 7},  {50, 1, 7},  {49, 1, 15}, {40, 1, 15}, {39, 2, 15}, {30, 2, 15}, {29, 3, 15},
      {23, 3, 15}, {22, 5, 15}, {15, 5, 15}, {14, 9, 15}, {5, 9, 15},  {4, 11, 15}, {-14, 11, 15},
  };
  for (const GlyphCase& c : cases) {
    TestProgram t;
    // Keeps the limit out of the way, so that the faintest case, 60, is drawn.
    t->view.field.magLimit = 70;
    drawStarGlyph(*t, 100, 100, c.mag, 15);
    EXPECT_EQ(countColour(t->screen, c.colour), c.pixels) << "mag " << c.mag;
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
  t->view.field.magLimit = 40;
  // 41 is one past the limit and draws nothing, so the screen is still empty when 40 adds its
  // single pixel.
  drawStarGlyph(*t, 50, 50, 41, 15);
  EXPECT_EQ(countColour(t->screen, 15), 0);
  drawStarGlyph(*t, 50, 50, 40, 15);
  EXPECT_EQ(countColour(t->screen, 15), 1);
}

TEST(StarGlyph, PixelsOffTheScreenAreDropped) {
  TestProgram t;
  drawStarGlyph(*t, 1, 1, 0, 15);           // reaches x = -1
  // Pixels are stored row by row, so an unclipped x = -1 would land at the end of the row above
  // and make the count 11.
  EXPECT_EQ(countColour(t->screen, 15), 10);  // 11 less the one at x = -1
}

}  // namespace
