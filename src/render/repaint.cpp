// repaintChart and recolourChart: stars redrawn from starX/starY; a star
// beyond the magnitude limit is painted black, erasing it where it stands.
#include "render/repaint.h"

#include "chart/crosshair.h"
#include "chart/star_glyph.h"
#include "chart/status_line.h"
#include "model/program.h"
#include "render/bodies.h"
#include "render/figure.h"
#include "render/grid.h"

// The body both redraws share; the grid only when `withGrid`.
static Next repaintBody(Program& p, bool withGrid) {
  Screen& screen = p.screen;
  const StarTable& s = p.stars;
  screen.setTextColor(15);
  screen.drawBox(0, 0, static_cast<int>(p.geo.mapWidth) - 1, static_cast<int>(p.geo.mapHeight) - 1,
                 -1);
  const int count = s.starCount;
  for (int i = 1; i <= count; ++i) {
    if (s.starX[i] < 0) continue;
    const int mag = s.starMag[i];
    int colour = s.starColor[i];
    if (mag >= 50) colour -= 8;
    if (mag > p.view.field.magLimit) colour = 0;
    drawGlyphPattern(screen, s.starX[i], s.starY[i], mag, colour);
  }
  repaintBodies(p);
  if (p.view.field.gridOn == 1 && withGrid) drawGrid(p);
  showStatusFields(p);
  showLegend(p);
  showCrosshair(p);
  if (p.view.pending.figurePending == 1) drawPendingFigure(p);
  return Next::CommandLoop;
}

Next repaintChart(Program& p) {
  hideCrosshair(p);
  p.screen.clearScreen();
  p.marks.clear();
  return repaintBody(p, true);
}

Next recolourChart(Program& p) {
  hideCrosshair(p);
  clearMessageArea(p);
  return repaintBody(p, false);
}
