// repaintChart and recolourChart: stars redrawn from starX/starY; a star
// beyond the magnitude limit is painted black, erasing it where it stands.
#include "render/repaint.h"

#include "control/state.h"
#include "lookup/draw_figure.h"
#include "pointing/crosshair.h"
#include "render/grid.h"
#include "render/star_glyph.h"
#include "render/status_line.h"

static Next repaintBody(Program& p) {
  Screen& screen = p.screen;
  const StarTable& s = p.stars;
  screen.setTextColor(15);
  screen.drawBox(0, 0, static_cast<int>(p.geo.mapWidth) - 1,
                 static_cast<int>(p.geo.mapHeight) - 1, -1);
  const int count = s.starCount;
  for (int i = 1; i <= count; ++i) {
    if (s.starX[i] < 0) continue;
    const int mag = s.starMag[i];
    int colour = s.starColor[i];
    if (mag >= 50) colour -= 8;
    if (mag > p.view.magLimit) colour = 0;
    drawGlyphPattern(screen, s.starX[i], s.starY[i], mag, colour);
  }
  if (p.view.gridOn == 1 && p.view.noGridOnRepaint == 0) drawGrid(p);
  showStatusFields(p);
  showLegend(p);
  showCrosshair(p);
  if (p.view.figurePending == 1) drawPendingFigure(p);
  return Next::CommandLoop;
}

Next repaintChart(Program& p) {
  hideCrosshair(p);
  p.view.noGridOnRepaint = 0;
  p.screen.clearScreen();
  return repaintBody(p);
}

Next recolourChart(Program& p) {
  hideCrosshair(p);
  p.view.noGridOnRepaint = 1;
  clearMessageArea(p);
  return repaintBody(p);
}
