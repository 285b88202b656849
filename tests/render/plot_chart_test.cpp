// plotChart: projection to pixels, clip window, rounding, view correction and
// the magnitude limit's wrap-around.
#include "render/plot_chart.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/test_host.h"

namespace {

// Takes hours and degrees but stores radians, as the catalogue does. The count is raised first
// because star 1 is the first entry. The screen position is left for plotChart to fill in.
void addStar(Program& p, float raHours, float decDegrees, int mag = 45,
             const std::string& id = "ALPXYZ") {
  StarTable& s = p.stars;
  const int i = ++s.starCount;
  s.starRa[i] = raHours * kHoursToRadians;
  s.starDec[i] = static_cast<float>(decDegrees * kDegreesToRadians);
  s.starMag[i] = static_cast<int16_t>(mag);
  s.starColor[i] = 15;
  s.starId[i] = id;
}

// Grid and figures are switched off with -1, so the only pixels on the map come from the stars and
// the border.
void setView(Program& p, float ra, float dec, float width) {
  p.view.field.centerRa = ra;
  p.view.field.centerDec = dec;
  p.view.field.fieldWidth = width;
  p.view.field.gridOn = -1;
  p.view.mode.firstPass = 0;
  p.view.mode.drawMode = -1;
}

struct PixelCase {
  // Right ascension is in hours, declination and width in degrees; x and y are screen pixels.
  float centerRa, centerDec, width, starRa, starDec;
  int x, y;
};

// The expected pixels agree with a distance from the centre of 57600 / width * tan(angle / 2). At
// width 120 a star 10 degrees north lies 480 * 0.0875 = 42 pixels up, so y = 235 - 42 = 193.
// Across the pole the angle is 1 + 10 = 11 degrees, and at width 90 that gives 640 * 0.0963 = 62
// pixels, so y = 173.
TEST(PlotChart, ProjectsStarsToPixels) {
  const PixelCase cases[] = {
      {0, 0, 120, 0, 0, 320, 235},  // the centre star
      {11.15f, 50.68f, 120, 11.15f, 50.68f, 320, 235},
      {0, 0, 120, 0, 10, 320, 193},  // north is up
      {0, 0, 120, 1, 0, 257, 235},   // RA grows to the left
      {0, 0, 120, 23, -20, 381, 321},
      {6, -30, 60, 6.5f, -35, 268, 279},
      {12, 89, 90, 0, 80, 320, 173},  // across the pole
      {0, 0, 360, 6, 0, 160, 235},
  };
  for (const PixelCase& c : cases) {
    TestProgram t;
    addStar(*t, c.starRa, c.starDec);
    setView(*t, c.centerRa, c.centerDec, c.width);
    plotChart(*t);
    EXPECT_EQ(t->stars.starX[1], c.x) << c.centerRa << " " << c.centerDec << " " << c.width
                                      << " star " << c.starRa << " " << c.starDec;
    EXPECT_EQ(t->stars.starY[1], c.y) << c.centerRa << " " << c.centerDec << " " << c.width
                                      << " star " << c.starRa << " " << c.starDec;
    EXPECT_EQ(t->view.field.plottedCount, 1);
  }
}

// A star at the field centre lands exactly on (mapCenterX, mapCenterY), so
// moving the centre tests the clip window and the rounding exactly.
struct ClipCase {
  float centerX, centerY;
  // False goes with -1 in both coordinates and a plotted count of 0.
  bool placed;
  int x, y;
};

// The window is tested on the unrounded position, from 1 up to but not including 639 and 469. That
// is why 0.7 is refused though it would round to 1, while 638.6 is accepted and ends on 639.
// Halves go to the even neighbour: 320.5 to 320, 321.5 to 322.
TEST(PlotChart, ClipWindowAndHalvesToEven) {
  const ClipCase cases[] = {
      {320, 1, true, 320, 1},      // y = 1 is inside
      {320, 469, false, -1, -1},   // y = maxY is outside
      {320, 0.7f, false, -1, -1},  // would round to 1, but is outside
      {1, 235, true, 1, 235},        {639, 235, false, -1, -1},
      {638.6f, 235, true, 639, 235},  // placed, rounded onto the border column
      {320.5f, 235, true, 320, 235}, {321.5f, 235, true, 322, 235},
      {320, 200.5f, true, 320, 200},
  };
  for (const ClipCase& c : cases) {
    TestProgram t;
    addStar(*t, 3, 20);
    setView(*t, 3, 20, 120);
    // Must be set before plotChart, which takes the projection centre from here.
    t->geo.mapCenterX = c.centerX;
    t->geo.mapCenterY = c.centerY;
    plotChart(*t);
    EXPECT_EQ(t->stars.starX[1], c.x) << c.centerX << "," << c.centerY;
    EXPECT_EQ(t->stars.starY[1], c.y) << c.centerX << "," << c.centerY;
    EXPECT_EQ(t->view.field.plottedCount, c.placed ? 1 : 0);
  }
}

TEST(PlotChart, StarOppositeTheCentreIsOutside) {
  TestProgram t;
  // cos of this single is exactly -1, so the denominator is exactly zero.
  addStar(*t, 0, 0);
  t->stars.starRa[1] = static_cast<float>(M_PI);
  // 360 is the widest field the view correction lets through, so the star is refused even at the
  // smallest scale.
  setView(*t, 0, 0, 360);
  plotChart(*t);
  EXPECT_EQ(t->stars.starX[1], -1);
  EXPECT_EQ(t->view.field.plottedCount, 0);
}

struct ViewCase {
  float ra, dec, width;
  float wantRa, wantDec, wantWidth;
};

// Right ascension is moved by 24 hours at most once, so 50 becomes 26 and -30 becomes -6, both
// still out of range. 24 itself becomes 0. Declination is held within -90 to 90 and width within 1
// to 360.
TEST(PlotChart, CorrectsTheViewOnce) {
  const ViewCase cases[] = {
      {0, 0, 0.5f, 0, 0, 1},        {0, 0, 400, 0, 0, 360},  {0, 0, 360, 0, 0, 360},
      {24, 0, 90, 0, 0, 90},        {-3, 0, 90, 21, 0, 90},  {50, 0, 90, 26, 0, 90},
      {23.9f, 0, 90, 23.9f, 0, 90}, {-30, 0, 90, -6, 0, 90}, {1, 95, 90, 1, 90, 90},
      {1, -100, 90, 1, -90, 90},
  };
  for (const ViewCase& c : cases) {
    TestProgram t;
    setView(*t, c.ra, c.dec, c.width);
    plotChart(*t);
    EXPECT_FLOAT_EQ(t->view.field.centerRa, c.wantRa) << c.ra;
    EXPECT_FLOAT_EQ(t->view.field.centerDec, c.wantDec) << c.dec;
    EXPECT_FLOAT_EQ(t->view.field.fieldWidth, c.wantWidth) << c.width;
    // The plotted position must take the corrected centre, not the one entered, because the grid
    // is later drawn from it.
    EXPECT_FLOAT_EQ(t->view.field.plotRa, c.wantRa);
    EXPECT_FLOAT_EQ(t->view.field.plotDec, c.wantDec);
  }
}

// Only 30 changes; the other limits pass through a plot untouched.
TEST(PlotChart, MagnitudeLimitThirtyBecomesSeventy) {
  const int limits[][2] = {{30, 70}, {40, 40}, {50, 50}, {60, 60}};
  for (const auto& l : limits) {
    TestProgram t;
    setView(*t, 0, 0, 90);
    t->view.field.magLimit = static_cast<int16_t>(l[0]);
    plotChart(*t);
    EXPECT_EQ(t->view.field.magLimit, l[1]);
  }
}

TEST(PlotChart, FaintStarIsPlacedAndCountedButNotDrawn) {
  TestProgram t;
  addStar(*t, 0, 0, 55);
  setView(*t, 0, 0, 90);
  t->view.field.magLimit = 40;
  plotChart(*t);
  EXPECT_EQ(t->stars.starX[1], 320);
  // The count covers the stars that have a place on the map, whether or not the magnitude limit
  // lets them be drawn.
  EXPECT_EQ(t->view.field.plottedCount, 1);
  EXPECT_EQ(t->screen.at(320, 235), 0);
}

TEST(PlotChart, EmptyCatalogueShowsBorderOnly) {
  TestProgram t;
  setView(*t, 0, 0, 90);
  // A leftover count from an earlier plot, to show that it is reset even when there is no star to
  // go through.
  t->view.field.plottedCount = 12;
  plotChart(*t);
  EXPECT_EQ(t->view.field.plottedCount, 0);
  EXPECT_EQ(t->screen.at(0, 0), 7);  // grey border after a plot
  EXPECT_EQ(t->screen.at(639, 469), 7);
  EXPECT_EQ(t->screen.at(320, 235), 0);
}

TEST(PlotChart, ResetsCrosshairAndDrawPoint) {
  TestProgram t;
  setView(*t, 0, 0, 90);
  // Values away from the defaults, so that the reset to the map centre and to no pen position can
  // be seen.
  t->view.cross.crossX = 10;
  t->view.cross.crossY = 20;
  t->view.pen.drawLastX = 100;
  plotChart(*t);
  EXPECT_EQ(t->view.cross.crossX, 320);
  EXPECT_EQ(t->view.cross.crossY, 235);
  EXPECT_EQ(t->view.pen.drawLastX, -1);
}

}  // namespace
