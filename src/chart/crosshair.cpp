// showCrosshair/hideCrosshair: the mouse pointer in mouse mode, otherwise a
// red plus sign drawn into the chart over saved pixels.
#include "chart/crosshair.h"

#include "chart/mouse_calls.h"
#include "model/program.h"

static constexpr int kCrossColour = 12;
static constexpr int kArmSlots = 11;   // slots 1..11 horizontal, 12..22 vertical
static constexpr int kOffScreen = -1;  // what getPixel reports outside the drawing area

void showCrosshair(Program& p) {
  ViewState& v = p.view;
  if (v.mode.mouseOn == 1 && v.mode.mouseCursorState == 0) {
    mouseShowPointer(p);
    v.mode.mouseCursorState = 1;
    mouseSetPointer(p, v.cross.crossX, v.cross.crossY);
  }
  if (v.mode.mouseOn == 0 && v.cross.crossShown == 0) {
    Screen& screen = p.screen;
    auto& under = p.view.cross.crossUnder;
    const int cx = v.cross.crossX, cy = v.cross.crossY;
    for (int k = 1; k <= kArmSlots; ++k) {
      const int x = cx + k - 6;
      under[k] = static_cast<int16_t>(screen.getPixel(x, cy));
      if (k != 6 && under[k] != kOffScreen) screen.setPixel(x, cy, kCrossColour);
      const int y = cy + k - 6;
      under[k + kArmSlots] = static_cast<int16_t>(screen.getPixel(cx, y));
      if (k != 6 && under[k + kArmSlots] != kOffScreen) screen.setPixel(cx, y, kCrossColour);
    }
    v.cross.crossShown = 1;
  }
}

void hideCrosshair(Program& p) {
  ViewState& v = p.view;
  if (v.mode.mouseOn == 1 && v.mode.mouseCursorState == 1) {
    mouseHidePointer(p);
    v.mode.mouseCursorState = 0;
  }
  if (v.mode.mouseOn == 0 && v.cross.crossShown == 1) {
    Screen& screen = p.screen;
    const auto& under = p.view.cross.crossUnder;
    const int cx = v.cross.crossX, cy = v.cross.crossY;
    for (int k = 1; k <= kArmSlots; ++k) {
      // A pixel that was outside the drawing area was never drawn over.
      if (under[k] != kOffScreen) screen.setPixel(cx + k - 6, cy, under[k]);
      if (under[k + kArmSlots] != kOffScreen) screen.setPixel(cx, cy + k - 6, under[k + kArmSlots]);
    }
    v.cross.crossShown = 0;
  }
}
