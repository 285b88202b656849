// drawHorizon: the circle's radius at several widths, the sky outside blacked
// out piece by piece, the refusal below 180 degrees, and the drawing area left
// confined to the map.
#include "render/horizon.h"

#include <gtest/gtest.h>

#include "support/cell_colours.h"
#include "support/test_host.h"

namespace {

constexpr int kSky = 7;  // what the map is filled with before the horizon

void fillMap(Screen& s) {
  for (int y = 0; y < 470; ++y)
    for (int x = 0; x < 640; ++x) s.setPixel(x, y, kSky);
}

TEST(Horizon, RadiusAndWhatIsBlackedOut) {
  const struct {
    float width;
    int radius;
  } cases[] = {{180, 320}, {300, 192}, {360, 160}, {246, 234}};
  for (const auto& c : cases) {
    TestProgram t;
    Screen& s = t->screen;
    fillMap(s);
    t->view.field.fieldWidth = c.width;
    t->view.field.centerDec = -37;  // the radius does not depend on the centre
    drawHorizon(*t);
    // The circle crosses row 235 at 320 - radius (or is cut off at x = 0).
    const int left = 320 - c.radius;
    if (left >= 0) {
      EXPECT_EQ(s.at(left, 235), 10) << c.width;
      if (left > 0) {
        EXPECT_EQ(s.at(left - 1, 235), 0) << c.width;
      }
    }
    EXPECT_EQ(s.at(left + 1, 235), kSky) << c.width;
    EXPECT_EQ(s.at(320, 235), kSky) << c.width;
    // Every corner of the map lies outside the circle and ends up black.
    for (const auto& [x, y] : {std::pair{0, 0}, {639, 0}, {0, 469}, {639, 469}, {2, 323}}) {
      EXPECT_EQ(s.at(x, y), 0) << c.width << " at " << x << "," << y;
    }
    // Nothing inside the circle changes colour other than the circle itself.
    int changedInside = 0;
    for (int y = 0; y < 470; ++y) {
      for (int x = 0; x < 640; ++x) {
        const double d2 = (x - 320.0) * (x - 320.0) + (y - 235.0) * (y - 235.0);
        if (d2 < (c.radius - 1.0) * (c.radius - 1.0)) changedInside += s.at(x, y) != kSky;
      }
    }
    EXPECT_EQ(changedInside, 0) << c.width;
  }
}

TEST(Horizon, AtWidth180TheFourCornerPiecesAreSeparateAndAllBlack) {
  TestProgram t;
  Screen& s = t->screen;
  fillMap(s);
  t->view.field.fieldWidth = 180;
  drawHorizon(*t);
  // The circle runs off the top and bottom: outside it, only black and the
  // circle remain anywhere on the map.
  int leftOver = 0;
  for (int y = 0; y < 470; ++y) {
    for (int x = 0; x < 640; ++x) {
      const double d2 = (x - 320.0) * (x - 320.0) + (y - 235.0) * (y - 235.0);
      if (d2 > 321.0 * 321.0) leftOver += s.at(x, y) != 0;
    }
  }
  EXPECT_EQ(leftOver, 0);
  EXPECT_EQ(s.at(320, 0), kSky);  // the top of the map lies inside the circle
  EXPECT_EQ(s.at(320, 469), kSky);
}

TEST(Horizon, StatusRowIsLeftAloneAndDrawingStaysOnTheMapAfterwards) {
  TestProgram t;
  Screen& s = t->screen;
  fillMap(s);
  for (int k = 1; k <= kLegendSlots; ++k) t->text.legendAbbrev[k] = "   ";
  t->text.legendAbbrev[1] = "ORI";
  s.locateText(60, 65, 0);
  s.setTextColor(2);
  s.printText("  42");
  t->view.field.fieldWidth = 300;
  drawHorizon(*t);
  EXPECT_EQ(textAt(s, 60, 1, 44), std::string(40, ' ') + "ORI ");
  EXPECT_EQ(cellColour(s, 60, 41), 14);
  EXPECT_EQ(textAt(s, 60, 65, 4), "  42");
  s.setPixel(10, 475, 12);
  EXPECT_EQ(s.at(10, 475), 0) << "the viewport must stay on the map";
  EXPECT_EQ(s.getPixel(639, 469), 0);
  EXPECT_EQ(s.getPixel(639, 470), -1);
}

TEST(Horizon, NarrowerThan180IsRefusedWithoutDrawing) {
  for (const float width : {179.9f, 120.0f}) {
    TestProgram t;
    Screen& s = t->screen;
    fillMap(s);
    t->view.field.fieldWidth = width;
    drawHorizon(*t);
    EXPECT_EQ(textAt(s, 60, 1, 21), "Set WIDTH to >= 180\xF8 ") << width;
    EXPECT_EQ(coloursAt(s, 60, 1, 20), "ccc0ccccc0cc0cc0cccc") << width;
    int notSky = 0;
    for (int y = 0; y < 470; ++y)
      for (int x = 0; x < 640; ++x) notSky += s.at(x, y) != kSky;
    EXPECT_EQ(notSky, 0) << width;
    s.setPixel(10, 475, 12);
    EXPECT_EQ(s.at(10, 475), 12) << "no viewport is set on refusal";
  }
}

}  // namespace
