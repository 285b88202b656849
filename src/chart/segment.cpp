// drawSegment: steps along the longer axis; the minor coordinate is the
// start's plus the signed distance times the slope, rounded once.
#include "chart/segment.h"

#include <cmath>

#include "model/program.h"
#include "platform/rounding.h"
#include "platform/screen.h"

static void plotIfBlack(Screen& screen, int x, int y) {
  if (screen.getPixel(x, y) == 0) screen.setPixel(x, y, 12);
}

void drawSegment(Screen& screen, int x1, int y1, int x2, int y2) {
  const float dx = static_cast<float>(x2 - x1);
  const float dy = static_cast<float>(y2 - y1);
  // The slope is a single; the product and the sum are exact in double, so
  // the minor coordinate is rounded only once, when it becomes an integer.
  int i = 0;
  if (std::fabs(dx) >= std::fabs(dy)) {
    const int s = x1 < x2 ? 1 : -1;
    const float lineSlope = dy != 0 ? dy / dx : 0;
    for (int x = x1; s > 0 ? x <= x2 : x >= x2; x += s) {
      const double y = y1 + static_cast<double>(i) * lineSlope;
      i += s;
      plotIfBlack(screen, x, roundToInt16(y));
    }
  } else {
    const int s = y1 < y2 ? 1 : -1;
    const float lineSlope = dx != 0 ? dx / dy : 0;
    for (int y = y1; s > 0 ? y <= y2 : y >= y2; y += s) {
      const double x = x1 + static_cast<double>(i) * lineSlope;
      i += s;
      plotIfBlack(screen, roundToInt16(x), y);
    }
  }
}

void drawChartSegment(Program& p, int x1, int y1, int x2, int y2) {
  drawSegment(p.screen, x1, y1, x2, y2);
  p.marks.segments.push_back({static_cast<int16_t>(x1), static_cast<int16_t>(y1),
                              static_cast<int16_t>(x2), static_cast<int16_t>(y2)});
}
