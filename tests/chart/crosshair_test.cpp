// showCrosshair/hideCrosshair: the drawn cross restores what it covered, arms
// off the drawing area are left alone, and the mouse path calls the driver.
#include "chart/crosshair.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "support/test_host.h"
#include "support/screen_text.h"

namespace {

using Pixels = std::array<uint8_t, Screen::kWidth * Screen::kHeight>;

// A chart-like background: every pixel a colour of its own position.
void paintPattern(Screen& s) {
  // Stepping one pixel changes the colour by 7 across and by 3 down, modulo 16, so the eleven
  // pixels under either line of the cross all differ. A saved colour put back in the wrong place
  // along an arm therefore shows up.
  for (int y = 0; y < Screen::kHeight; ++y)
    for (int x = 0; x < Screen::kWidth; ++x) s.setPixel(x, y, (x * 7 + y * 3) % 16);
}

TEST(Crosshair, ShowShowHideRestoresTheScreen) {
  // All but the first lie within five pixels of an edge, so part of the cross would fall off the
  // screen: at (637, 2) the right arm would reach x = 642 and the upper one y = -3.
  const int positions[][2] = {{320, 235}, {0, 0}, {639, 469}, {3, 477}, {637, 2}};
  for (const auto& pos : positions) {
    TestProgram t;
    t->view.cross.crossX = static_cast<int16_t>(pos[0]);
    t->view.cross.crossY = static_cast<int16_t>(pos[1]);
    paintPattern(t->screen);
    const Pixels before = t->screen.pixels();
    showCrosshair(*t);
    EXPECT_EQ(t->view.cross.crossShown, 1);
    const Pixels shown = t->screen.pixels();
    // Were the background saved again here, the cross's own red would replace the colours kept for
    // it, and the hide below would leave the cross standing.
    showCrosshair(*t);  // already shown: nothing changes
    EXPECT_TRUE(t->screen.pixels() == shown) << pos[0] << "," << pos[1];
    hideCrosshair(*t);
    EXPECT_EQ(t->view.cross.crossShown, 0);
    EXPECT_TRUE(t->screen.pixels() == before) << pos[0] << "," << pos[1];
    hideCrosshair(*t);  // already hidden: nothing written
    EXPECT_TRUE(t->screen.pixels() == before) << pos[0] << "," << pos[1];
  }
}

TEST(Crosshair, TwentyArmPixelsInRedTheCentreLeftAlone) {
  TestProgram t;
  t->screen.setPixel(320, 235, 15);  // a star under the centre
  showCrosshair(*t);
  // Four arms of five pixels; the centre pixel is not drawn, so the star there stays visible.
  EXPECT_EQ(countColour(t->screen, 12), 20);
  EXPECT_EQ(t->screen.at(320, 235), 15);
  for (int d : {-5, -1, 1, 5}) {
    EXPECT_EQ(t->screen.at(320 + d, 235), 12) << d;
    EXPECT_EQ(t->screen.at(320, 235 + d), 12) << d;
  }
  EXPECT_EQ(t->screen.at(314, 235), 0);
  EXPECT_EQ(t->screen.at(320, 241), 0);
  // The slots hold the two lines of the cross one after the other, from 1 and from 12, at offsets
  // -5 to 5. The centre belongs to both, at 1 + 5 = 6 and 12 + 5 = 17, and its colour is saved
  // although nothing is drawn over it.
  EXPECT_EQ(t->view.cross.crossUnder[6], 15);
  EXPECT_EQ(t->view.cross.crossUnder[17], 15);
}

TEST(Crosshair, AtTheCornerOnlyTheRightAndLowerArms) {
  TestProgram t;
  t->view.cross.crossX = 0;
  t->view.cross.crossY = 0;
  showCrosshair(*t);
  EXPECT_EQ(countColour(t->screen, 12), 10);
  for (int d = 1; d <= 5; ++d) {
    EXPECT_EQ(t->screen.at(d, 0), 12) << d;
    EXPECT_EQ(t->screen.at(0, d), 12) << d;
  }
  // These are the offsets -5 and -1 of both lines, which fall at negative coordinates here. -1
  // cannot be a colour, so it marks a slot with nothing to restore.
  for (int k : {1, 5, 12, 16}) EXPECT_EQ(t->view.cross.crossUnder[k], -1) << "slot " << k;
  hideCrosshair(*t);
  EXPECT_EQ(countColour(t->screen, 0), Screen::kWidth * Screen::kHeight);
}

TEST(Crosshair, ArmBeyondTheViewportIsNotDrawnNorRestored) {
  TestProgram t;
  t->screen.locateText(60, 1, 0);
  t->screen.printText("XXXX");  // pixels of the status row below the arm
  // The map now ends at y = 469, so the whole lower arm, 470 to 474, lies outside it, though still
  // on the screen.
  t->screen.setViewport(0, 0, 639, 469);
  t->view.cross.crossX = 10;
  t->view.cross.crossY = 469;
  const Pixels before = t->screen.pixels();
  showCrosshair(*t);
  EXPECT_EQ(countColour(t->screen, 12), 15);  // both horizontal halves, upper arm
  for (int y = 470; y <= 474; ++y)
    EXPECT_EQ(t->screen.at(10, y), before[y * Screen::kWidth + 10]) << y;
  hideCrosshair(*t);
  EXPECT_TRUE(t->screen.pixels() == before);
}

TEST(Crosshair, MousePathCallsTheDriverOncePerChange) {
  TestProgram t(true);
  t->view.mode.mouseOn = 1;
  t->view.mode.mouseCursorState = 0;
  t->view.cross.crossX = 100;
  t->view.cross.crossY = 200;
  showCrosshair(*t);
  EXPECT_EQ(t->view.mode.mouseCursorState, 1);
  EXPECT_TRUE(t.host.pointerVisible);
  EXPECT_EQ(t.host.pointerX, 100);
  EXPECT_EQ(t.host.pointerY, 200);
  // Mouse mode keeps its state in mouseCursorState; crossShown stays 0 because no pixels were
  // saved that a hide would have to restore.
  EXPECT_EQ(t->view.cross.crossShown, 0);
  EXPECT_EQ(countColour(t->screen, 12), 0);  // no cross drawn in mouse mode

  const int calls = t.host.pointerCalls;
  t->view.cross.crossX = 300;
  showCrosshair(*t);  // already shown: no call, pointer not moved
  EXPECT_EQ(t.host.pointerCalls, calls);
  EXPECT_EQ(t.host.pointerX, 100);

  hideCrosshair(*t);
  EXPECT_EQ(t->view.mode.mouseCursorState, 0);
  EXPECT_FALSE(t.host.pointerVisible);
  const int afterHide = t.host.pointerCalls;
  EXPECT_GT(afterHide, calls);
  hideCrosshair(*t);
  EXPECT_EQ(t.host.pointerCalls, afterHide);
}

TEST(Crosshair, NoDriverMeansNoCalls) {
  for (int mouseOn : {0, 1}) {
    TestProgram t(false);
    t->view.mode.mouseOn = static_cast<int16_t>(mouseOn);
    // Neither 0 (hidden) nor 1 (shown), so a write by either call would be noticed.
    t->view.mode.mouseCursorState = -1;
    showCrosshair(*t);
    hideCrosshair(*t);
    EXPECT_EQ(t.host.pointerCalls, 0) << "mouseOn " << mouseOn;
    EXPECT_EQ(t->view.mode.mouseCursorState, -1) << "mouseOn " << mouseOn;
  }
}

}  // namespace
