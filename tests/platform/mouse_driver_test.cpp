// The mouse driver functions with and without a pointing device.
#include "platform/mouse_driver.h"

#include <gtest/gtest.h>

#include "platform/fake_host.h"

namespace {

// Calls the driver as a DOS program would, with a function number in ax and arguments in the other
// registers, then checks the registers that come back and the host calls recorded as text. Presses
// enter separately through recordPress and are read back with function 5.
struct Regs {
  int16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

// mouseCall answers by overwriting its arguments, so they go through a local copy. A register the
// driver leaves alone comes back as it was passed.
Regs call(MouseDriver& mouse, int16_t ax, int16_t bx = 0, int16_t cx = 0, int16_t dx = 0) {
  Regs r{ax, bx, cx, dx};
  mouse.mouseCall(r.ax, r.bx, r.cx, r.dx);
  return r;
}

TEST(MouseDriver, WithoutAPointerNothingReachesTheHost) {
  FakeHost host(false);
  MouseDriver mouse(host);
  EXPECT_FALSE(mouse.installed());
  // An ax of 0 after a reset says there is no driver; with a pointer it is -1.
  EXPECT_EQ(call(mouse, 0, 7, 7, 7).ax, 0);
  mouse.recordPress(10, 10);
  for (int16_t function : {1, 2, 4, 5}) {
    const Regs r = call(mouse, function, 0, 11, 12);
    EXPECT_EQ(r.ax, function);
    EXPECT_EQ(r.bx, 0);
    EXPECT_EQ(r.cx, 11);
    EXPECT_EQ(r.dx, 12);
  }
  EXPECT_TRUE(host.calls.empty());
}

TEST(MouseDriver, ResetReportsADriverAndHidesThePointer) {
  FakeHost host(true);
  MouseDriver mouse(host);
  EXPECT_TRUE(mouse.installed());
  // Recorded before the reset so that the last check can show the count being cleared.
  mouse.recordPress(5, 6);
  const Regs r = call(mouse, 0);
  EXPECT_EQ(r.ax, -1);
  EXPECT_EQ(r.bx, 2);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"hide"}));
  EXPECT_EQ(call(mouse, 5).bx, 0) << "reset clears the press count";
}

TEST(MouseDriver, ShowHideAndMoveWithClamping) {
  FakeHost host(true);
  MouseDriver mouse(host);
  call(mouse, 1);
  call(mouse, 1);
  call(mouse, 2);
  call(mouse, 4, 0, 320, 235);
  // Positions are held to 0..639 by 0..479, each axis on its own: (-5, 900) becomes (0, 479) and
  // (700, -1) becomes (639, 0).
  call(mouse, 4, 0, -5, 900);
  call(mouse, 4, 0, 700, -1);
  // Functions 3 and 9 must leave no trace in the host's calls.
  call(mouse, 3);
  call(mouse, 9);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"show", "show", "hide", "warp 320 235",
                                                  "warp 0 479", "warp 639 0"}));
}

TEST(MouseDriver, PressCountAndLastPositionSincePreviousCall) {
  FakeHost host(true);
  MouseDriver mouse(host);
  call(mouse, 0);

  Regs r = call(mouse, 5);
  EXPECT_EQ(r.bx, 0);
  EXPECT_EQ(r.cx, 0);
  EXPECT_EQ(r.dx, 0);

  mouse.recordPress(10, 20);
  mouse.recordPress(30, 40);
  // Two presses give a count of 2 but only the later position; the first one is lost.
  r = call(mouse, 5);
  EXPECT_EQ(r.ax, 5);
  EXPECT_EQ(r.bx, 2);
  EXPECT_EQ(r.cx, 30);
  EXPECT_EQ(r.dx, 40);

  r = call(mouse, 5);  // counted once only; the position stays known
  EXPECT_EQ(r.bx, 0);
  EXPECT_EQ(r.cx, 30);
  EXPECT_EQ(r.dx, 40);

  mouse.recordPress(639, 475);  // presses in the status band are reported too
  r = call(mouse, 5, 1);        // another button: no left-button presses used up
  EXPECT_EQ(r.bx, 0);
  r = call(mouse, 5);
  EXPECT_EQ(r.bx, 1);
  EXPECT_EQ(r.cx, 639);
  EXPECT_EQ(r.dx, 475);
}

}  // namespace
