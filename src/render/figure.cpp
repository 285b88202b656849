// drawFigure: walks a figure record in steps of four characters (separator,
// three-letter prefix); "-" joins, "=" joins then lifts the pen, "." ends.
#include "render/figure.h"

#include <algorithm>

#include "chart/crosshair.h"
#include "chart/segment.h"
#include "model/program.h"

static int findFigure(const Program& p, const std::string& key) {
  // Runs through slot figureCount, an empty slot beyond the last figure.
  const int last = std::min(p.text.figureCount, kFigureCapacity);
  for (int j = 1; j <= last; ++j) {
    if (p.text.constLines[j].compare(0, 3, key) == 0) return j;
  }
  return 0;
}

void drawFigure(Program& p) {
  ViewState& v = p.view;
  if (v.mode.drawMode == -1) return;
  const int figureIndex = findFigure(p, v.colouring.constAbbrev);
  if (figureIndex == 0) return;
  if (v.colouring.constAbbrev == "DIP") v.colouring.constAbbrev = "UMA";
  const std::string& record = p.text.constLines[figureIndex];
  hideCrosshair(p);
  for (std::size_t pos = 3; pos < record.size() && record[pos] != '.'; pos += 4) {
    const char separator = record[pos];
    const std::string lookupId = figureStarId(record.substr(pos + 1, 3), v.colouring.constAbbrev);
    v.foundStar = static_cast<int16_t>(p.stars.indexOf(lookupId));
    if (v.foundStar == 0 || p.stars.starX[v.foundStar] < 0) continue;
    const int16_t x = p.stars.starX[v.foundStar];
    const int16_t y = p.stars.starY[v.foundStar];
    if (v.pen.drawLastX < 0) {
      v.pen.drawLastX = x;
      v.pen.drawLastY = y;
      continue;
    }
    drawChartSegment(p, v.pen.drawLastX, v.pen.drawLastY, x, y);
    v.pen.drawLastX = x;
    v.pen.drawLastY = y;
    if (separator == '=') v.pen.drawLastX = -1;
  }
  showCrosshair(p);
}

void drawPendingFigure(Program& p) {
  p.view.pen.drawLastX = -1;
  drawFigure(p);
  p.view.pending.figurePending = 0;
  p.view.pen.drawLastX = -1;
}
