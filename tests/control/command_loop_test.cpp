// The command loop on the fixture sky: both key tables, the navigation steps,
// the prompts and the mouse presses, one key at a time.
#include "control/command_loop.h"

#include <gtest/gtest.h>

#include "control/navigation.h"
#include "platform/key_codes.h"
#include "support/chart_session.h"
#include "support/fixture_dir.h"
#include "support/screen_text.h"

namespace {

// ra is in hours and dec in degrees. The steps change just below 91, 61 and 31, not at 90, 60 and
// 30: a width of 90.99 already takes the smaller step.
TEST(PanSteps, ChosenFromTheWidthByStrictBounds) {
  const struct {
    float width, ra, dec;
  } cases[] = {{360, 1, 10},         {91, 1, 10},       {90.99f, 0.5f, 5}, {61, 0.5f, 5},
               {60.9f, 0.25f, 2.5f}, {31, 0.25f, 2.5f}, {30.9f, 0.1f, 1},  {1, 0.1f, 1}};
  for (const auto& c : cases) {
    const PanSteps s = panStepsFor(c.width);
    EXPECT_FLOAT_EQ(s.ra, c.ra) << c.width;
    EXPECT_FLOAT_EQ(s.dec, c.dec) << c.width;
  }
}

TEST(CrosshairMove, StaysOnTheMap) {
  const struct {
    int x, y;
    char scan;
    int wantX, wantY;
  } cases[] = {{320, 0, kScanUp, 320, 0},   {639, 5, kScanRight, 639, 5}, {0, 5, kScanLeft, 0, 5},
               {5, 469, kScanDown, 5, 469}, {5, 475, kScanDown, 5, 469},  {10, 10, kScanUp, 10, 9},
               {10, 10, kScanRight, 11, 10}};
  for (const auto& c : cases) {
    ViewState v;
    v.cross.crossX = static_cast<int16_t>(c.x);
    v.cross.crossY = static_cast<int16_t>(c.y);
    stepCrosshair(v, c.scan, 640, 470);
    EXPECT_EQ(v.cross.crossX, c.wantX) << c.x << "," << c.y << " key " << int(c.scan);
    EXPECT_EQ(v.cross.crossY, c.wantY) << c.x << "," << c.y << " key " << int(c.scan);
  }
}

struct CommandLoop : ::testing::Test {
  ChartSession s{makeFixtureSky()};
  ViewState::Field& field() { return s->view.field; }
  // The whole answer is queued before the loop runs, because the prompt reads its keys within that
  // one turn. Without the closing \r the input would end inside the prompt and the width would not
  // be stored.
  void typeWidth(const std::string& width) {
    s.host.pushKey("W");
    for (char c : width) s.host.pushKey(std::string(1, c));
    s.host.pushKey("\r");
    s.settle(commandLoop(*s));
  }
};

TEST_F(CommandLoop, ZoomStepsAndTheCorrectionByThePlot) {
  s.key(extendedKey(kScanF1 + 1));  // F2: PAN mode
  // The page keys zoom in PAN mode (-1) but identify a star in CURSOR mode (1), so the rest has no
  // meaning if the switch failed.
  ASSERT_EQ(s->view.mode.navMode, -1);
  typeWidth("120");
  // PgUp multiplies the width by 2/3 (120, 80, 53.3) and PgDn by 3/2 (120 to 180).
  s.key(extendedKey(kScanPgUp));
  EXPECT_FLOAT_EQ(field().fieldWidth, 80);
  s.key(extendedKey(kScanPgUp));
  EXPECT_FLOAT_EQ(field().fieldWidth, 2 * 80.0f / 3);
  typeWidth("120");
  s.key(extendedKey(kScanPgDn));
  EXPECT_FLOAT_EQ(field().fieldWidth, 180);
  typeWidth("300");
  s.key(extendedKey(kScanPgDn));  // 450, stored back as 360
  EXPECT_FLOAT_EQ(field().fieldWidth, 360);
}

TEST_F(CommandLoop, PanCorrectedIntoRangeByThePlot) {
  s.key(extendedKey(kScanF1 + 1));  // F2: PAN mode
  // At this width a pan moves by 1 hour or 10 degrees, which the numbers below rely on.
  typeWidth("120");
  // Right ascension wraps round at 24 hours, while declination stops at 90. Down raises the
  // declination and Up lowers it, so the final Up goes from the 90 left by the stop to 80.
  field().centerRa = 23.5f;
  s.key(extendedKey(kScanRight));  // 24.5 -> 0.5
  EXPECT_FLOAT_EQ(field().centerRa, 0.5f);
  field().centerDec = 85;
  s.key(extendedKey(kScanDown));  // 95 -> 90
  EXPECT_FLOAT_EQ(field().centerDec, 90);
  field().centerRa = 1;
  s.key(extendedKey(kScanLeft));
  EXPECT_FLOAT_EQ(field().centerRa, 0);
  s.key(extendedKey(kScanUp));
  EXPECT_FLOAT_EQ(field().centerDec, 80);
}

TEST_F(CommandLoop, DelStepsTheLimitThroughSeventy) {
  // The limit goes down by 10 at a time, and after 40 it starts again at 70.
  const int want[] = {50, 40, 70, 60, 50};
  for (int w : want) {
    s.key(extendedKey(kScanDel));
    EXPECT_EQ(field().magLimit, w);
  }
}

TEST_F(CommandLoop, HomeRestoresTheHomeViewInCursorMode) {
  ASSERT_EQ(s->view.mode.navMode, 1);
  s.key(extendedKey(kScanUp));
  s.key(extendedKey(kScanLeft));
  EXPECT_EQ(s->view.cross.crossX, 319);
  EXPECT_EQ(s->view.cross.crossY, 234);
  typeWidth("45");
  // The typed width changes fieldWidth alone. Home copies from homeWidth, so overwriting that as
  // well would leave no way back to 120.
  EXPECT_FLOAT_EQ(field().homeWidth, 120);  // W leaves the home width
  s.key(extendedKey(kScanHome));
  EXPECT_FLOAT_EQ(field().centerRa, 11.15f);
  EXPECT_FLOAT_EQ(field().centerDec, 50.68f);
  EXPECT_FLOAT_EQ(field().fieldWidth, 120);
  EXPECT_EQ(s->view.cross.crossX, 320);
  EXPECT_EQ(s->view.cross.crossY, 235);
}

TEST_F(CommandLoop, LowerCaseActsLikeCapitals) {
  s.key("\r");  // repaint: white border
  ASSERT_EQ(s->screen.at(0, 0), 15);
  s.key("r");  // replot: grey border
  EXPECT_EQ(s->screen.at(0, 0), 7);
  EXPECT_EQ(s.key("q"), Next::Quit);
}

// The second byte of an extended key is a scan code, not a letter: H is 72, the Up key, and h is
// 104, Alt-F1. Folding lower case to capitals, as is done for plain keys, would turn a restart
// into a crosshair move.
TEST_F(CommandLoop, AltF1RestartsWhileUpMovesTheCrosshair) {
  s.key(extendedKey('H'));  // Up
  EXPECT_EQ(s->view.cross.crossY, 234);
  const int beeps = s.host.beeps;
  s.host.pushKey(extendedKey('h'));                   // Alt-F1
  s.host.pushNone(ChartSession::kGridPolls);  // the restart's grid polls find nothing
  s.settle(commandLoop(*s));
  EXPECT_EQ(s.host.beeps, beeps + 1);  // the first chart's beep again
  EXPECT_EQ(s->view.mode.firstPass, 0);
  EXPECT_EQ(s->view.field.gridOn, 1);
  EXPECT_EQ(textAt(s->screen, 22, 23, 24), "Constellation Ursa Major");
}

TEST_F(CommandLoop, PageKeysIdentifyInCursorMode) {
  for (char scan : {kScanPgUp, kScanPgDn}) {
    const float width = field().fieldWidth;
    // Cleared before both keys; otherwise the star found by PgUp would make the check for PgDn
    // pass.
    s->view.foundStar = 0;
    EXPECT_EQ(s.key(extendedKey(scan)), Next::CommandLoop);
    EXPECT_NE(s->view.foundStar, 0) << int(scan);
    EXPECT_FLOAT_EQ(field().fieldWidth, width);  // no zoom in CURSOR mode
  }
}

TEST_F(CommandLoop, UnboundKeysChangeNothing) {
  const auto before = s->screen.pixels();
  for (const std::string& k :
       {std::string("\x1b"), std::string("\t"), std::string("X"), extendedKey(kScanF1 + 1 + 60)}) {
    EXPECT_EQ(s.key(k), Next::CommandLoop);
  }
  EXPECT_TRUE(s->screen.pixels() == before);
}

// An unbound extended key in CURSOR mode hides and shows the crosshair: arms
// painted over since they were drawn (as the horizon's fills do) come back.
TEST_F(CommandLoop, UnboundExtendedKeyRedrawsTheCrosshairInCursorMode) {
  ASSERT_EQ(s->view.mode.navMode, 1);
  ASSERT_EQ(s->view.cross.crossShown, 1);
  const auto shown = s->screen.pixels();
  const int cx = s->view.cross.crossX, cy = s->view.cross.crossY;
  for (int d = -5; d <= 5; ++d) {
    // The cross has no pixel of its own at the centre, so blacking it out would test something
    // other than the arms.
    if (d == 0) continue;
    s->screen.setPixel(cx + d, cy, 0);
    s->screen.setPixel(cx, cy + d, 0);
  }
  EXPECT_EQ(s.key(extendedKey(84)), Next::CommandLoop);  // Shift-F1
  EXPECT_TRUE(s->screen.pixels() == shown);
}

TEST_F(CommandLoop, PageTwoKeepsTheChartAndPageOneComesBack) {
  const auto before = s->screen.pixels();
  EXPECT_EQ(s.key("2"), Next::CommandLoop);
  EXPECT_EQ(s->screen.shownPage(), 0);
  s.key(extendedKey(kScanUp));  // the program goes on
  EXPECT_EQ(s.key("1"), Next::CommandLoop);
  EXPECT_EQ(s->screen.shownPage(), 0);
  // Undoes the Up pressed while page 2 was asked for, so the crosshair is back in its place and
  // the whole screen can be compared.
  s.key(extendedKey(kScanDown));
  EXPECT_TRUE(s->screen.pixels() == before);
}

TEST_F(CommandLoop, DrawModeKeyForgetsThePointWhenSwitchedOff) {
  s.key(extendedKey(kScanF1 + 5));  // F6 on
  EXPECT_EQ(s->view.mode.drawMode, 1);
  EXPECT_EQ(textAt(s->screen, 60, 74, 1), "\x12");
  EXPECT_EQ(cellColour(s->screen, 60, 74), 4);
  s.key("S");  // identify: the first DRAW point
  // The key must have stored a point first, or the -1 at the end would prove nothing.
  ASSERT_GE(s->view.pen.drawLastX, 0);
  s.key(extendedKey(kScanF1 + 5));  // off
  s.key(extendedKey(kScanF1 + 5));  // on again
  EXPECT_EQ(s->view.mode.drawMode, 1);
  // -1 means no point is held, so the next star identified is again a first point and not joined
  // to one from before the switch.
  EXPECT_EQ(s->view.pen.drawLastX, -1);
}

TEST_F(CommandLoop, AltF2WithoutADriverIsRefusedAfterTheRepaint) {
  const int beeps = s.host.beeps;
  EXPECT_EQ(s.key(extendedKey(kScanAltF2)), Next::CommandLoop);
  EXPECT_EQ(s->view.mode.mouseOn, 0);
  EXPECT_EQ(s->view.mode.navMode, 1);
  EXPECT_EQ(s.host.beeps, beeps + 1);
  EXPECT_EQ(s->screen.at(0, 0), 15);  // repainted
  EXPECT_EQ(textAt(s->screen, 60, 1, 19), "MOUSE NOT AVAILABLE");
  EXPECT_EQ(cellColour(s->screen, 60, 1), 12);
}

TEST_F(CommandLoop, WidthPromptEndedByTheEndOfInputStoresNothing) {
  s.host.pushKey("w");
  s.host.pushKey("4");
  s.host.pushKey("5");
  // No \r follows the digits: the input ends inside the prompt, which quits and drops the 45.
  EXPECT_EQ(s.settle(commandLoop(*s)), Next::Quit);
  EXPECT_EQ(textAt(s->screen, 60, 1, 31), "Enter the WIDTH (degrees):   45");
  EXPECT_EQ(cellColour(s->screen, 60, 1), 10);
  // The 4 stands at column 30: typed characters are in 15, the prompt before them in 10.
  EXPECT_EQ(cellColour(s->screen, 60, 30), 15);
  EXPECT_FLOAT_EQ(field().fieldWidth, 120);
}

TEST_F(CommandLoop, ClearColoursWhitensStarsAndBlanksTheLegend) {
  // Confirms that the first chart coloured this star, so there is something for Z to clear.
  ASSERT_EQ(s->stars.starColor[1], 14);
  EXPECT_EQ(s.key("Z"), Next::CommandLoop);
  for (int i = 1; i <= s->stars.starCount; ++i) EXPECT_EQ(s->stars.starColor[i], 15);
  EXPECT_EQ(s->text.legendAbbrev[1], "   ");
  EXPECT_EQ(s->view.colouring.legendSlot, 2);  // the cycle is kept
  EXPECT_EQ(s->screen.at(s->stars.starX[1], s->stars.starY[1]), 15);
}

TEST_F(CommandLoop, GridKeyDrawsOnAndRepaintsOff) {
  s.key("R");
  EXPECT_EQ(countColour(s->screen, 1), 0);  // the session's replots were made with the grid off
  s.key(extendedKey(kScanF1 + 3));          // F4: on
  EXPECT_GT(countColour(s->screen, 1), 500);
  s.key(extendedKey(kScanF1 + 3));  // off: repaint without it
  EXPECT_EQ(countColour(s->screen, 1), 0);
}

TEST(CommandLoopMouse, PressBeforeKeyAndArrowsPan) {
  ChartSession s(makeFixtureSky(), true);
  ASSERT_EQ(s->view.mode.mouseOn, 1);
  ASSERT_EQ(s->view.mode.navMode, -1);
  // Set to CURSOR mode on purpose: without the mouse, the arrow would move the crosshair and leave
  // the centre alone.
  s->view.mode.navMode = 1;  // mouse mode pans whatever navMode says
  const float ra = s->view.field.centerRa;
  s.key(extendedKey(kScanLeft));
  EXPECT_FLOAT_EQ(s->view.field.centerRa, ra - 1);
  s.key(extendedKey(kScanF1 + 1));  // F2 is ignored in mouse mode
  EXPECT_EQ(s->view.mode.navMode, 1);

  // A press and a key arrive together: the press is identified first.
  const int x = s->stars.starX[2], y = s->stars.starY[2];
  // The press is three pixels beside the star, so it must be matched to the nearest one. The turns
  // below are called without settle, which lets them be checked one by one: Q stays queued until
  // the third, and reading it earlier would quit with the press unhandled.
  s.host.pushPress(x + 3, y);
  s.host.pushKey("Q");
  EXPECT_EQ(commandLoop(*s), Next::CommandLoop);  // the poll that finds the press
  EXPECT_EQ(commandLoop(*s), Next::CommandLoop);  // the press: FINDSTAR, no key read
  EXPECT_EQ(s->view.foundStar, 2);
  EXPECT_EQ(s->stars.starColor[2], 10);
  EXPECT_EQ(commandLoop(*s), Next::Quit);  // now the key
}

}  // namespace
