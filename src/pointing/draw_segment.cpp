// drawSegment: steps along the longer axis; the minor coordinate is the
// start's plus the signed distance times the slope, rounded once.
#include "pointing/draw_segment.h"

#include <cmath>

#include "control/state.h"

// Draws a segment by visiting each step of its longer axis and colouring the pixel there only if
// it is still 0, so stars and earlier lines survive.
static void plotIfBlack(Screen& screen, int x, int y) {
  if (screen.getPixel(x, y) == 0) screen.setPixel(x, y, 12);
}

void drawSegment(Program& p) {
  Screen& screen = p.screen;
  const ViewState& v = p.view;
  const float dx = static_cast<float>(v.lineX2 - v.drawLastX);
  const float dy = static_cast<float>(v.lineY2 - v.drawLastY);
  int i = 0;
  if (std::fabs(dx) >= std::fabs(dy)) {
    const int s = v.drawLastX < v.lineX2 ? 1 : -1;
    // The longer axis is the divisor, so it is not zero here; equal end points give slope 0 and
    // one pixel.
    const float lineSlope = dy != 0 ? dy / dx : 0;
    for (int x = v.drawLastX; s > 0 ? x <= v.lineX2 : x >= v.lineX2; x += s) {
      const float y = static_cast<float>(v.drawLastY) + static_cast<float>(i) * lineSlope;
      // The count takes the step's sign, so leftward lines work too: from (14,7) to (10,5), i = -2
      // gives 7 - 2 * 0.5 = 6.
      i += s;
      plotIfBlack(screen, x, roundToInt16(y));
    }
  } else {
    const int s = v.drawLastY < v.lineY2 ? 1 : -1;
    const float lineSlope = dx != 0 ? dx / dy : 0;
    for (int y = v.drawLastY; s > 0 ? y <= v.lineY2 : y >= v.lineY2; y += s) {
      const float x = static_cast<float>(v.drawLastX) + static_cast<float>(i) * lineSlope;
      i += s;
      plotIfBlack(screen, roundToInt16(x), y);
    }
  }
}
