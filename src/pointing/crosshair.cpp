// showCrosshair/hideCrosshair: the mouse pointer in mouse mode, otherwise a
// red plus sign drawn into the chart over saved pixels.
#include "pointing/crosshair.h"

#include "control/state.h"

static constexpr int kCrossColour = 12;
static constexpr int kArmSlots = 11;  // slots 1..11 horizontal, 12..22 vertical
static constexpr int kOffScreen = -1;  // what getPixel reports outside the drawing area

static void callMouse(Program& p, int16_t function, int16_t x = 0, int16_t y = 0) {
  int16_t ax = function, bx = 0, cx = x, dx = y;
  p.machine.mouse.mouseCall(ax, bx, cx, dx);
}

void showCrosshair(Program& p) {
  ViewState& v = p.view;
  if (v.mouseOn == 1 && v.mouseCursorState == 0) {
    callMouse(p, 1);
    v.mouseCursorState = 1;
    callMouse(p, 4, v.crossX, v.crossY);
  }
  if (v.mouseOn == 0 && v.crossShown == 0) {
    Screen& screen = p.screen;
    auto& under = p.text.crossUnder;
    const int cx = v.crossX, cy = v.crossY;
    for (int k = 1; k <= kArmSlots; ++k) {
      const int x = cx + k - 6;
      under[k] = static_cast<int16_t>(screen.getPixel(x, cy));
      if (k != 6 && under[k] != kOffScreen) screen.setPixel(x, cy, kCrossColour);
      const int y = cy + k - 6;
      under[k + kArmSlots] = static_cast<int16_t>(screen.getPixel(cx, y));
      if (k != 6 && under[k + kArmSlots] != kOffScreen) screen.setPixel(cx, y, kCrossColour);
    }
    v.crossShown = 1;
  }
}

void hideCrosshair(Program& p) {
  ViewState& v = p.view;
  if (v.mouseOn == 1 && v.mouseCursorState == 1) {
    callMouse(p, 2);
    v.mouseCursorState = 0;
  }
  if (v.mouseOn == 0 && v.crossShown == 1) {
    Screen& screen = p.screen;
    const auto& under = p.text.crossUnder;
    const int cx = v.crossX, cy = v.crossY;
    for (int k = 1; k <= kArmSlots; ++k) {
      // A pixel that was outside the drawing area was never drawn over.
      if (under[k] != kOffScreen) screen.setPixel(cx + k - 6, cy, under[k]);
      if (under[k + kArmSlots] != kOffScreen) screen.setPixel(cx, cy + k - 6, under[k + kArmSlots]);
    }
    v.crossShown = 0;
  }
}
