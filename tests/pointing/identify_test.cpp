// findStar and showStarNames over stars placed by hand: the search, the
// marking, DRAW mode, the refusals and the name line.
#include "pointing/identify.h"

#include <gtest/gtest.h>

#include "chart/status_line.h"
#include "support/screen_text.h"
#include "support/test_host.h"

namespace {

// A star at pixel (x, y); x = -1 for one that is off the screen.
int place(Program& p, const char* id, int x, int y, int mag = 30) {
  const int i = ++p.stars.starCount;
  p.stars.starId[i] = id;
  p.stars.starX[i] = static_cast<int16_t>(x);
  p.stars.starY[i] = static_cast<int16_t>(y);
  p.stars.starMag[i] = static_cast<int16_t>(mag);
  p.stars.starColor[i] = 15;
  p.stars.starRa[i] = 3 * kHoursToRadians;
  p.stars.starDec[i] = static_cast<float>(-30 * kDegreesToRadians);
  return i;
}

void crossAt(Program& p, int x, int y) {
  p.view.cross.crossX = static_cast<int16_t>(x);
  p.view.cross.crossY = static_cast<int16_t>(y);
}

TEST(NearestStar, TiesOffScreenStarsAndTheCap) {
  TestProgram t;
  place(*t, "OFFSCR", -1, 100);  // right under the cross, but not on screen
  place(*t, "AAAAAA", 110, 100);
  place(*t, "BBBBBB", 90, 100);  // as near as AAAAAA: the lower index wins
  place(*t, "CCCCCC", 400, 400);
  EXPECT_EQ(nearestStar(*t, 100, 100), 2);
  EXPECT_EQ(nearestStar(*t, 400, 400), 4);  // distance 0
  TestProgram far;
  place(*far, "AAAAAA", 0, 0);
  EXPECT_EQ(nearestStar(*far, 316, 3), 1);   // 99865: below the cap
  EXPECT_EQ(nearestStar(*far, 316, 13), 0);  // 100025: beyond it
}

TEST(FindStar, MarksCentresNamesAndMovesTheCrosshair) {
  TestProgram t;
  t->view.mode.drawMode = -1;
  t->text.starNames[1] = "AAAAAA Alpha Star";
  t->text.starNameCount = 1;
  const int a = place(*t, "AAAAAA", 200, 150, 20);
  crossAt(*t, 203, 152);
  EXPECT_EQ(findStar(*t), Next::CommandLoop);
  EXPECT_EQ(t->view.foundStar, a);
  EXPECT_EQ(t->stars.starColor[a], 10);
  EXPECT_EQ(t->screen.at(200, 150), 10);  // green at once, in the cross's gap
  EXPECT_EQ(t->view.cross.crossX, 200);
  EXPECT_EQ(t->view.cross.crossY, 150);
  EXPECT_FLOAT_EQ(t->view.field.centerRa, 3);
  EXPECT_FLOAT_EQ(t->view.field.centerDec, -30);
  EXPECT_EQ(textAt(t->screen, 60, 1, 22), "AAAAAA Alpha Star RA= ");
  EXPECT_EQ(cellColour(t->screen, 60, 1), 10);
  EXPECT_EQ(cellColour(t->screen, 60, 8), 11);
  EXPECT_EQ(cellColour(t->screen, 60, 19), 6);
}

TEST(FindStar, NoStarNearOrNoneOnScreenIsSaidAndChangesNothing) {
  const struct {
    int x;
    const char* message;
  } cases[] = {{600, "No star near the crosshair"}, {-1, "No star on the screen"}};
  for (const auto& c : cases) {
    TestProgram t;
    place(*t, "AAAAAA", c.x, 10);
    t->view.field.centerRa = 7;
    t->view.pen.drawLastX = 33;
    crossAt(*t, 5, 460);
    EXPECT_EQ(findStar(*t), Next::CommandLoop);
    EXPECT_EQ(textAt(t->screen, 60, 1, 26).substr(0, std::string(c.message).size()), c.message);
    EXPECT_EQ(cellColour(t->screen, 60, 1), 12);
    EXPECT_EQ(t.host.beeps, 1);
    EXPECT_EQ(t->view.cross.crossX, 5);
    EXPECT_EQ(t->view.cross.crossShown, 1);  // shown again where it was
    EXPECT_FLOAT_EQ(t->view.field.centerRa, 7);
    EXPECT_EQ(t->view.pen.drawLastX, 33);
    EXPECT_EQ(t->view.foundStar, 0);
    EXPECT_EQ(t->stars.starColor[1], 15);
  }
}

TEST(FindStar, DrawModeBuildsAPolyline) {
  TestProgram t;
  t->view.mode.drawMode = 1;
  place(*t, "AAAAAA", 100, 100, 45);
  place(*t, "BBBBBB", 140, 100, 45);
  crossAt(*t, 100, 100);
  findStar(*t);  // the first point is only recorded
  EXPECT_EQ(t->view.pen.drawLastX, 100);
  EXPECT_EQ(t->screen.at(120, 100), 0);
  crossAt(*t, 139, 101);
  findStar(*t);
  EXPECT_EQ(t->screen.at(120, 100), 12);  // the segment between them
  EXPECT_EQ(t->view.pen.drawLastX, 140);
  const auto before = t->screen.pixels();
  findStar(*t);  // the same star again: a segment onto itself changes nothing
  EXPECT_TRUE(t->screen.pixels() == before);
}

TEST(FindStar, AStarBeyondTheLimitIsFoundButNotDrawn) {
  TestProgram t;
  t->view.field.magLimit = 40;
  place(*t, "FAINTS", 300, 300, 55);
  crossAt(*t, 300, 300);
  findStar(*t);
  EXPECT_EQ(t->view.foundStar, 1);
  EXPECT_EQ(t->screen.at(300, 300), 0);
  EXPECT_EQ(textAt(t->screen, 60, 1, 12), "FAINTS   RA=");
}

TEST(ShowStarNames, ShortLongAndMissingNameLines) {
  const struct {
    const char* line;
    const char* want;
  } cases[] = {
      {"AAAAAA*", "AAAAAA* RA="},
      {"AAAAAA Alp", "AAAAAA Alp RA="},
      {"ZZZZZZ Other", "AAAAAA   RA="},
  };
  for (const auto& c : cases) {
    TestProgram t;
    place(*t, "AAAAAA", 10, 10);
    t->view.foundStar = 1;
    t->text.starNames[1] = c.line;
    t->text.starNameCount = 1;
    showStarNames(*t);
    EXPECT_EQ(textAt(t->screen, 60, 1, static_cast<int>(std::string(c.want).size())), c.want)
        << c.line;
    EXPECT_EQ(cellColour(t->screen, 60, 6), 10) << c.line;
  }
}

TEST(ShowStarNames, ALongNameLineLeavesRoomForTheReadout) {
  TestProgram t;
  place(*t, "AAAAAA", 10, 10);
  t->view.foundStar = 1;
  // A 60-character line: cut so that the 22 columns of the readout end at
  // column 64, leaving the status fields (65-80) as they were.
  t->text.starNames[1] = "AAAAAA " + std::string(53, 'n');
  t->text.starNameCount = 1;
  showStatusFields(*t);
  const std::string fields = textAt(t->screen, 60, 65, 16);
  showStarNames(*t);
  EXPECT_EQ(t->screen.cursorRow(), 60);  // nothing wrapped or scrolled
  EXPECT_EQ(textAt(t->screen, 60, 1, 42), "AAAAAA " + std::string(35, 'n'));
  EXPECT_EQ(textAt(t->screen, 60, 43, 4), " RA=");
  EXPECT_EQ(t->screen.cursorColumn(), 65);
  EXPECT_EQ(textAt(t->screen, 60, 65, 16), fields);
}

}  // namespace
