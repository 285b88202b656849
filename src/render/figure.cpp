// drawFigure: the record's walk (chart/figure_record) on the screen, from the
// stars' cached pixels; "-" joins, "=" joins then lifts the pen, "." ends.
#include "render/figure.h"

#include <algorithm>
#include <optional>

#include "chart/crosshair.h"
#include "chart/segment.h"
#include "model/program.h"

// Looks up a figure's record by its three-character key and joins cached star pixels along it. The
// pen lives in drawLastX and drawLastY between calls: drawFigure loads it, walks the record and
// stores it back, with x = -1 meaning up.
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
  // Comes after the lookup, so the DIP record is still the one drawn.
  if (v.colouring.constAbbrev == "DIP") v.colouring.constAbbrev = "UMA";
  struct Pixel {
    int16_t x, y;
  };
  std::optional<Pixel> pen;
  if (v.pen.drawLastX >= 0) pen = Pixel{v.pen.drawLastX, v.pen.drawLastY};
  hideCrosshair(p);
  walkFigure(
      p.stars, p.text.constLines[figureIndex], pen,
      [&](int star) -> std::optional<Pixel> {
        // Set before the test below, so foundStar ends as the last star looked up, even one
        // without a pixel.
        v.foundStar = static_cast<int16_t>(star);
        if (star == 0 || p.stars.starX[star] < 0) return std::nullopt;
        return Pixel{p.stars.starX[star], p.stars.starY[star]};
      },
      [](const Pixel&) {},
      [&](const Pixel& from, const Pixel& to) { drawChartSegment(p, from.x, from.y, to.x, to.y); });
  if (pen) {
    v.pen.drawLastX = pen->x;
    v.pen.drawLastY = pen->y;
  } else {
    v.pen.drawLastX = -1;
  }
  showCrosshair(p);
}

void drawPendingFigure(Program& p) {
  p.view.pen.drawLastX = -1;
  drawFigure(p);
  // Cleared even when drawFigure returned early, so a figure that was not found is not tried again
  // at each redraw.
  p.view.pending.figurePending = 0;
  p.view.pen.drawLastX = -1;
}
