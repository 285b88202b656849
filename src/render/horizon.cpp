// drawHorizon: the circle 90 degrees from the chart centre, placed by the
// chart's projection, with the sky outside it blacked out.
#include "render/horizon.h"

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
constexpr struct {
  int x, y;
} kFillSeeds[] = {{2, 2}, {2, 323}, {638, 2}, {638, 323}};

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
  for (const auto& seed : kFillSeeds) screen.floodFill(seed.x, seed.y, kOutsideColour, kCircleColour);
  p.marks.horizon = true;

  clearMessageArea(p);
  showLegend(p);
}
