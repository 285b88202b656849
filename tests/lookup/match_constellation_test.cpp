// matchConstellation: legend colours and slots, the bounding-box framing and
// the refusal of an abbreviation without stars.
#include "lookup/match_constellation.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/test_host.h"

namespace {

// Stars are numbered from 1, so the count is raised before it is used as the index. An identifier
// is three letters for the star and three for its constellation. Colour 15 is the uncoloured state
// that the tests compare against.
void addStar(Program& p, const std::string& id, float raHours, float decDegrees) {
  const int i = ++p.stars.starCount;
  p.stars.starId[i] = id;
  p.stars.starRa[i] = raHours * kHoursToRadians;
  p.stars.starDec[i] = static_cast<float>(decDegrees * kDegreesToRadians);
  p.stars.starColor[i] = 15;
  p.stars.starMag[i] = 30;
}

// Three spaces mark an empty legend slot. The width of 60 is below the 90 that a match widens to,
// so the widening can be seen. Tests that need another width, pass or draw mode must set it after
// this call, which would overwrite it.
void freshLegend(Program& p) {
  for (int k = 1; k <= kLegendSlots; ++k) p.text.legendAbbrev[k] = "   ";
  p.view.colouring.legendSlot = 0;
  p.view.mode.firstPass = 0;
  p.view.mode.drawMode = -1;
  p.view.field.fieldWidth = 60;
}

TEST(MatchConstellation, FramesTheBoundingBox) {
  // Stars on both sides of 0 h centre on the middle of the arc that holds
  // them, not on the span.
  struct Case {
    // Right ascensions are in hours. For 0.2 and 23.4 the short arc runs from 23.4 to 24.2, so its
    // middle is 23.8; the plain average would be 11.8, on the far side of the sky.
    float ra1, ra2, wantRa;
  } cases[] = {{10, 14, 12}, {0.2f, 23.4f, 23.8f}, {23.4f, 0.2f, 23.8f}, {1, 11, 6}};
  for (const Case& c : cases) {
    TestProgram t;
    addStar(*t, "ALPORI", c.ra1, -10);
    addStar(*t, "BETORI", c.ra2, 20);
    // A star of another constellation must affect neither the frame nor the colours: with it the
    // declination centre would be (-10 + 60) / 2 = 25 instead of 5.
    addStar(*t, "ALPUMA", 11, 60);
    freshLegend(*t);
    t->view.colouring.constAbbrev = "ORI";
    EXPECT_EQ(matchConstellation(*t), Next::ReplotChart);
    EXPECT_NEAR(t->view.field.centerRa, c.wantRa, 1e-4) << c.ra1 << " " << c.ra2;
    EXPECT_NEAR(t->view.field.centerDec, 5, 1e-4);
    EXPECT_FLOAT_EQ(t->view.field.fieldWidth, 90);
    EXPECT_EQ(t->stars.starColor[1], 14);
    EXPECT_EQ(t->stars.starColor[3], 15);
  }
}

TEST(MatchConstellation, LegendCyclesThroughSixColours) {
  TestProgram t;
  const char* abbrevs[] = {"AAA", "BBB", "CCC", "DDD", "EEE", "FFF", "GGG"};
  for (const char* a : abbrevs) addStar(*t, std::string("ALP") + a, 1, 1);
  freshLegend(*t);
  t->view.field.fieldWidth = 120;
  // Slot n gets colour 15 - n, so slots 1 to 6 give 14 down to 9. The seventh match wraps to slot
  // 1, takes over its colour and sets the stars of AAA back to 15.
  const int wantColour[] = {14, 13, 12, 11, 10, 9, 14};
  for (int n = 0; n < 7; ++n) {
    t->view.colouring.constAbbrev = abbrevs[n];
    matchConstellation(*t);
    EXPECT_EQ(t->stars.starColor[n + 1], wantColour[n]) << abbrevs[n];
  }
  EXPECT_EQ(t->stars.starColor[1], 15);  // the seventh colouring took yellow away
  EXPECT_EQ(t->text.legendAbbrev[1], "GGG");
  EXPECT_EQ(t->text.legendAbbrev[6], "FFF");
  // legendSlot names the slot the next match will use: after the wrap filled slot 1, that is 2.
  EXPECT_EQ(t->view.colouring.legendSlot, 2);
  EXPECT_FLOAT_EQ(t->view.field.fieldWidth, 120);  // only raised to 90, never narrowed
}

// AAA takes slot 1, BBB slot 2, and AAA again slot 3. Its old slot is blanked, so that an
// abbreviation never stands in the legend twice, and its star ends in the colour of slot 3, 15 - 3
// = 12.
TEST(MatchConstellation, ColouringAgainMovesTheLegendSlot) {
  TestProgram t;
  addStar(*t, "ALPAAA", 1, 1);
  addStar(*t, "ALPBBB", 1, 1);
  freshLegend(*t);
  for (const char* a : {"AAA", "BBB", "AAA"}) {
    t->view.colouring.constAbbrev = a;
    matchConstellation(*t);
  }
  EXPECT_EQ(t->text.legendAbbrev[1], "   ");
  EXPECT_EQ(t->text.legendAbbrev[2], "BBB");
  EXPECT_EQ(t->text.legendAbbrev[3], "AAA");
  EXPECT_EQ(t->stars.starColor[1], 12);
}

// Recolouring leaves the centre and the width alone, although 60 would otherwise become 90, but it
// still raises the magnitude limit from 40 to 60.
TEST(MatchConstellation, ColourOnlyKeepsTheView) {
  TestProgram t;
  addStar(*t, "ALPORI", 5, 0);
  freshLegend(*t);
  t->view.colouring.colourOnly = 1;
  t->view.field.centerRa = 3;
  t->view.field.magLimit = 40;
  t->view.colouring.constAbbrev = "ORI";
  EXPECT_EQ(matchConstellation(*t), Next::RecolourChart);
  EXPECT_FLOAT_EQ(t->view.field.centerRa, 3);
  EXPECT_FLOAT_EQ(t->view.field.fieldWidth, 60);
  EXPECT_EQ(t->view.field.magLimit, 60);
}

TEST(MatchConstellation, NameShownExceptOnTheFirstPass) {
  for (int firstPass : {0, 1}) {
    TestProgram t;
    addStar(*t, "ALPORI", 5, 0);
    freshLegend(*t);
    t->text.constNames[1] = "* Heading";
    t->text.constNames[2] = "ORI Orion *";
    t->text.constNameCount = 2;
    t->view.mode.firstPass = static_cast<int16_t>(firstPass);
    t->view.colouring.constAbbrev = "ORI";
    matchConstellation(*t);
    EXPECT_EQ(t->view.pending.constNameShown, firstPass ? 0 : 2);
  }
}

TEST(MatchConstellation, FigurePendingOnlyInDrawMode) {
  for (int mode : {-1, 1}) {
    TestProgram t;
    addStar(*t, "ALPORI", 5, 0);
    freshLegend(*t);
    t->view.mode.drawMode = static_cast<int16_t>(mode);
    t->view.colouring.constAbbrev = "ORI";
    matchConstellation(*t);
    EXPECT_EQ(t->view.pending.figurePending, mode == 1 ? 1 : 0);
  }
}

TEST(MatchConstellation, NoStarsIsRefusedWithTwoBeeps) {
  TestProgram t;
  addStar(*t, "ALPORI", 5, 0);
  freshLegend(*t);
  // A colour other than 15 is set beforehand, so that a refusal which first reset the colours
  // would be noticed.
  t->stars.starColor[1] = 10;
  t->view.colouring.constAbbrev = "XYZ";
  EXPECT_EQ(matchConstellation(*t), Next::ConstellationEntry);
  EXPECT_EQ(t->view.colouring.fromListScreen, 1);  // the list screen follows
  EXPECT_EQ(t.host.beeps, 2);
  EXPECT_EQ(t->stars.starColor[1], 10);  // a typing slip keeps every colour
  EXPECT_EQ(t->view.colouring.legendSlot, 0);
  EXPECT_EQ(t->text.legendAbbrev[1], "   ");
  EXPECT_TRUE(t->view.colouring.constAbbrev.empty());
  EXPECT_EQ(t->view.field.magLimit, 60);
}

// ORX matches no star, so the second call must leave the slot filled by ORI and the next slot, 2,
// as the first call left them.
TEST(MatchConstellation, RefusalKeepsAnEarlierColouringAndItsSlot) {
  TestProgram t;
  addStar(*t, "ALPORI", 5, 0);
  freshLegend(*t);
  t->view.colouring.constAbbrev = "ORI";
  matchConstellation(*t);
  t->view.colouring.constAbbrev = "ORX";
  matchConstellation(*t);
  EXPECT_EQ(t->stars.starColor[1], 14);
  EXPECT_EQ(t->text.legendAbbrev[1], "ORI");
  EXPECT_EQ(t->view.colouring.legendSlot, 2);
}

// The arc is what remains when the widest gap between neighbouring stars is left out; the input
// need not be sorted. For 22, 1 and 3 the widest gap is 3 to 22, so the arc runs from 22 to 27 and
// its middle, 24.5, wraps to 0.5. For 0 and 12 the other choice of gap would give 18.
TEST(ArcCentreRa, MiddleOfTheSmallestArc) {
  struct Case {
    std::vector<float> ra;
    float want;
  } cases[] = {
      {{5}, 5},                       // one star
      {{10, 14}, 12},                 // gap across 0 h: (min + max) / 2
      {{23.4f, 0.2f, 23.9f}, 23.8f},  // arc 23.4 .. 0.2 h
      {{22, 1, 3}, 0.5f},             // arc 22 .. 3 h centres past 0 h
      {{0, 12}, 6},                   // two equal gaps: the one across 0 h wins
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(arcCentreRa(c.ra), c.want, 1e-5) << c.ra.size() << " stars from " << c.ra[0];
  }
}

}  // namespace
