// drawHorizon: the circle 90 degrees from the chart centre, placed by the
// chart's projection, with the sky outside it blacked out.
#include "render/horizon.h"

#include <cmath>
#include <string>

#include "chart/projection.h"
#include "chart/status_line.h"
#include "model/program.h"
#include "platform/rounding.h"

namespace {

constexpr float kMinimumWidth = 180;  // degrees: below it the circle misses the map
constexpr float kZenithDeclination = 90;
constexpr int kCircleColour = 10;
constexpr int kOutsideColour = 0;

// The four corner pieces the circle cuts the map into at the smallest width;
// at larger widths the first fill blacks out the whole outside.
constexpr Screen::FillSeed kFillSeeds[] = {{2, 2}, {2, 323}, {638, 2}, {638, 323}};

}  // namespace

void drawHorizon(Program& p) {
  Screen& screen = p.screen;
  const ScreenGeometry& g = p.geo;
  const float width = p.view.field.fieldWidth;

  clearMessageArea(p);
  // Written as an "inside" test so that a width that is not a number is
  // refused too. The legend, partly erased by the clearing, stays so.
  if (!(width >= kMinimumWidth)) {
    screen.setTextColor(12);
    screen.printText("Set WIDTH to >= 180\xF8");
    return;
  }
  screen.setTextColor(2);
  screen.printText("Plotting Horizon ...");

  // The radius is where the projection places a point 90 degrees from its
  // centre; taking the centre at the pole makes that a point on the equator
  // at RA difference 0. It does not depend on the chart's own centre.
  const float radius = Projection::about(g, 0, kZenithDeclination, width).horizonRadius();

  // From here on drawing stays off the status band; nothing resets this.
  screen.setViewport(0, 0, static_cast<int>(roundHalfEven(g.mapWidth - 1)),
                     static_cast<int>(roundHalfEven(g.mapHeight - 1)));
  screen.drawCircle(g.mapCenterX, g.mapCenterY, radius, kCircleColour);
  screen.floodFillEach(kFillSeeds, kOutsideColour, kCircleColour);
  p.marks.horizon = true;

  clearMessageArea(p);
  showLegend(p);
}

void drawCompassPoints(Program& p) {
  const ScreenGeometry& g = p.geo;
  const float radius =
      Projection::about(g, 0, kZenithDeclination, p.view.field.fieldWidth).horizonRadius();
  // The letter's cell centre stands this far inside the circle.
  const float inset = Screen::kCellSize + 2;
  constexpr struct {
    char letter;
    int dx, dy;
  } kPoints[] = {{'N', 0, -1}, {'E', -1, 0}, {'S', 0, 1}, {'W', 1, 0}};
  Screen& screen = p.screen;
  const int colour = screen.textColor();
  screen.setTextColor(kCircleColour);
  for (const auto& point : kPoints) {
    const float x = g.mapCenterX + point.dx * (radius - inset);
    const float y = g.mapCenterY + point.dy * (radius - inset);
    const int column = static_cast<int>(std::floor(x / Screen::kCellSize)) + 1;
    const int row = static_cast<int>(std::floor(y / Screen::kCellSize)) + 1;
    if (row < 1 || row >= g.statusRow || column < 1 || column > Screen::kColumns) continue;
    screen.locateText(row, column, 0);
    screen.printText(std::string(1, point.letter));
  }
  screen.setTextColor(colour);
}
