// drawFigure: chains, pen lifts, stars off the screen, the key lookup and the
// two identifier substitutions.
#include "render/figure.h"

#include <gtest/gtest.h>

#include "support/test_host.h"

namespace {

// Stars on a horizontal row, 20 pixels apart, so every segment is easy to see.
void placeStars(Program& p, const std::vector<std::string>& ids) {
  // The star arrays count from 1 and ids from 0, hence ids[i - 1]. Star 1 lands at x = 20, star 2
  // at 40.
  StarTable& s = p.stars;
  s.starCount = static_cast<int>(ids.size());
  for (int i = 1; i <= s.starCount; ++i) {
    s.starId[i] = ids[i - 1];
    s.starX[i] = static_cast<int16_t>(20 * i);
    s.starY[i] = 100;
    s.starMag[i] = 45;
  }
  p.view.mode.drawMode = 1;
  // -1 stands for no pen position, so the first star of a chain starts a line and is not joined to
  // anything earlier.
  p.view.pen.drawLastX = -1;
}

// Slot 1 holds the built-in figure and the records follow from slot 2. figureCount ends one past
// the last filled slot: a single record gives 3.
void setFigures(Program& p, const std::vector<std::string>& records) {
  p.text.constLines[1] = kBuiltInFigure;
  int slot = 2;
  for (const auto& r : records) p.text.constLines[slot++] = r;
  p.text.figureCount = slot;
}

// True when the segment between stars i and j (pixels strictly between) is red.
bool joined(const Program& p, int i, int j) {
  // The star pixels themselves are left out: stars at 20 and 40 are checked from 21 to 39. Both
  // stars need a place on the screen, and min and max let them come in either order.
  const int from = std::min(p.stars.starX[i], p.stars.starX[j]) + 1;
  const int to = std::max(p.stars.starX[i], p.stars.starX[j]) - 1;
  for (int x = from; x <= to; ++x) {
    if (p.screen.at(x, 100) != 12) return false;
  }
  return true;
}

// The '=' still draws the segment from BBB to CCC and only then lifts the pen, so the gap falls
// between CCC and DDD.
TEST(DrawFigure, EqualsLiftsThePenAfterJoining) {
  TestProgram t;
  placeStars(*t, {"AAAABC", "BBBABC", "CCCABC", "DDDABC", "EEEABC"});
  setFigures(*t, {"ABC:AAA-BBB=CCC-DDD-EEE."});
  t->view.colouring.constAbbrev = "ABC";
  drawFigure(*t);
  EXPECT_TRUE(joined(*t, 1, 2));
  EXPECT_TRUE(joined(*t, 2, 3));
  EXPECT_FALSE(joined(*t, 3, 4));
  EXPECT_TRUE(joined(*t, 4, 5));
}

TEST(DrawFigure, StarOffScreenIsBridged) {
  TestProgram t;
  placeStars(*t, {"AAAABC", "BBBABC", "CCCABC"});
  // -1 marks a star that is not on the screen. The chain then runs straight from x = 20 to x = 60.
  t->stars.starX[2] = -1;
  t->stars.starX[3] = 60;
  setFigures(*t, {"ABC:AAA-BBB-CCC-XXX."});  // XXX is in no catalogue
  t->view.colouring.constAbbrev = "ABC";
  drawFigure(*t);
  EXPECT_TRUE(joined(*t, 1, 3));
  EXPECT_EQ(t->view.pen.drawLastX, 60);  // the pen rests on the last star drawn
}

TEST(DrawFigure, NothingInDrawModeOffOrWithoutRecord) {
  for (int mode : {-1, 1}) {
    TestProgram t;
    placeStars(*t, {"AAAABC", "BBBABC"});
    setFigures(*t, {"ABC:AAA-BBB."});
    t->view.mode.drawMode = static_cast<int16_t>(mode);
    // Each round has just one reason to draw nothing: with mode -1 the record exists but drawing
    // is off, with mode 1 drawing is on but XYZ has no record.
    t->view.colouring.constAbbrev = mode == -1 ? "ABC" : "XYZ";
    drawFigure(*t);
    EXPECT_FALSE(joined(*t, 1, 2)) << mode;
  }
}

TEST(DrawFigure, DipUsesTheStarsOfUrsaMajor) {
  TestProgram t;
  // The identifiers end in UMA, so DIP has to be replaced before the stars are looked up. The last
  // check shows that the replacement stays in constAbbrev after the call.
  placeStars(*t, {"ALPUMA", "BETUMA", "GAMUMA", "DELUMA", "EPSUMA", "ZETUMA", "ETAUMA"});
  setFigures(*t, {"DIP:ALP-ETA.", "UMA:ALP-ETA."});  // a file record "DIP" is never used
  t->view.colouring.constAbbrev = "DIP";
  drawFigure(*t);
  for (int i = 1; i < 7; ++i) EXPECT_TRUE(joined(*t, i, i + 1)) << i;
  EXPECT_EQ(t->view.colouring.constAbbrev, "UMA");
}

TEST(DrawFigure, FirstRecordOfAKeyWinsAndLastStepNeedsNoPeriod) {
  TestProgram t;
  placeStars(*t, {"AAAABC", "BBBABC", "CCCABC"});
  // The first record has no closing period, yet its last star must be joined. The second would
  // join BBB to CCC if records with the same key were added together.
  setFigures(*t, {"ABC:AAA-BBB", "ABC:BBB-CCC."});
  t->view.colouring.constAbbrev = "ABC";
  drawFigure(*t);
  EXPECT_TRUE(joined(*t, 1, 2));
  EXPECT_FALSE(joined(*t, 2, 3));
}

// A substitution needs both the star name and the constellation to match. Otherwise the two are
// simply put together, as in ALP and PEG giving ALPPEG.
TEST(DrawFigure, Substitutions) {
  EXPECT_EQ(figureStarId("PEG", "PEG"), "ALPAND");
  EXPECT_EQ(figureStarId("LAC", "LAC"), "HR8485");
  EXPECT_EQ(figureStarId("ALP", "PEG"), "ALPPEG");
  EXPECT_EQ(figureStarId("PEG", "LAC"), "PEGLAC");
}

TEST(DrawFigure, SegmentsPassBehindStars) {
  TestProgram t;
  placeStars(*t, {"AAAABC", "BBBABC"});
  // Midway between the stars at 20 and 40. joined() would fail on this pixel, so the test looks at
  // it and at its neighbour directly.
  t->screen.setPixel(30, 100, 14);
  setFigures(*t, {"ABC:AAA-BBB."});
  t->view.colouring.constAbbrev = "ABC";
  drawFigure(*t);
  EXPECT_EQ(t->screen.at(30, 100), 14);
  EXPECT_EQ(t->screen.at(29, 100), 12);
}

}  // namespace
