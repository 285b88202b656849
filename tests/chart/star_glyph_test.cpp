// Star glyphs for every magnitude bound, their dimming and the limit.
#include "chart/star_glyph.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/screen.h"
#include "support/screen_text.h"
#include "support/test_host.h"

namespace {

struct GlyphCase {
  int mag, pixels, colour;
};

TEST(StarGlyph, ShapeAndColourForEveryBound) {
  const GlyphCase cases[] = {
      {60, 1, 7},  {50, 1, 7},  {49, 1, 15}, {40, 1, 15}, {39, 2, 15}, {30, 2, 15}, {29, 3, 15},
      {23, 3, 15}, {22, 5, 15}, {15, 5, 15}, {14, 9, 15}, {5, 9, 15},  {4, 11, 15}, {-14, 11, 15},
  };
  for (const GlyphCase& c : cases) {
    TestProgram t;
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
  drawStarGlyph(*t, 50, 50, 41, 15);
  EXPECT_EQ(countColour(t->screen, 15), 0);
  drawStarGlyph(*t, 50, 50, 40, 15);
  EXPECT_EQ(countColour(t->screen, 15), 1);
}

TEST(StarGlyph, PixelsOffTheScreenAreDropped) {
  TestProgram t;
  drawStarGlyph(*t, 1, 1, 0, 15);           // reaches x = -1
  EXPECT_EQ(countColour(t->screen, 15), 10);  // 11 less the one at x = -1
}

// Every size at every place about a viewport's edges and inside it, over a
// coloured background: the pixels are those setPixel gives one at a time
// (the clipped ones dropped, every other pixel left as it was).
TEST(StarGlyph, SameAsPixelByPixelAtEveryEdgeOfAViewport) {
  struct Offset {
    int dx, dy;
  };
  // The offsets each size adds to the smaller ones (sizes by magnitude
  // bound: 40, 30, 23, 15 and 5).
  const std::vector<std::vector<Offset>> added = {{{0, 0}},
                                                  {{1, 0}},
                                                  {{-1, 0}},
                                                  {{0, 1}, {0, -1}},
                                                  {{1, 1}, {-1, -1}, {-1, 1}, {1, -1}},
                                                  {{-2, 0}, {2, 0}}};
  const int magnitudes[] = {45, 35, 25, 20, 10, 0};
  const int width = 81, height = 61;  // the viewport (20, 30) - (100, 90)
  std::vector<int> places;
  for (int v = -3; v <= 3; ++v) places.push_back(v);
  for (int v = 30; v <= 33; ++v) places.push_back(v);
  for (int v = 55; v <= 64; ++v) places.push_back(v);
  for (int v = 76; v <= 84; ++v) places.push_back(v);
  for (int size = 0; size < 6; ++size) {
    for (const int x : places) {
      for (const int y : places) {
        Screen drawn, expected;
        for (Screen* s : {&drawn, &expected}) {
          for (int py = 0; py < 120; ++py) {
            for (int px = 0; px < 640; ++px) s->putAt(px, py, (px * 7 + py * 3) % 16);
          }
          s->setViewport(20, 30, 100, 90);
        }
        drawGlyphPattern(drawn, x, y, magnitudes[size], 9);
        for (int k = 0; k <= size; ++k) {
          for (const Offset& o : added[static_cast<std::size_t>(k)]) {
            expected.setPixel(x + o.dx, y + o.dy, 9);
          }
        }
        ASSERT_TRUE(drawn.pixels() == expected.pixels())
            << "magnitude " << magnitudes[size] << " at (" << x << ", " << y << ") of a " << width
            << " x " << height << " viewport";
      }
    }
  }
}

}  // namespace
