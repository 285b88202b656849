// plotChart: every star that can reach the screen projected about the field
// centre, placed, cached and drawn, then the status row, legend, grid, pointer and any pending figure.
#include "render/plot_chart.h"

#include <cmath>
#include <cstring>

#include "chart/crosshair.h"
#include "chart/mouse_calls.h"
#include "chart/projection.h"
#include "chart/star_cull.h"
#include "chart/star_glyph.h"
#include "chart/status_line.h"
#include "model/program.h"
#include "platform/rounding.h"
#include "render/banner.h"
#include "render/bodies.h"
#include "render/figure.h"
#include "render/grid.h"
#include "render/horizon.h"

namespace {

// Brings the view into range, each test once: width to 1..360, RA by a single
// addition or subtraction of 24 (not a loop), declination to -90..90.
void correctView(ViewState& view) {
  if (view.field.fieldWidth > 360) view.field.fieldWidth = 360;
  if (view.field.fieldWidth < 1) view.field.fieldWidth = 1;
  if (view.field.centerRa >= 24) view.field.centerRa = view.field.centerRa - 24;
  if (view.field.centerRa < 0) view.field.centerRa = view.field.centerRa + 24;
  if (view.field.centerDec > 90) view.field.centerDec = 90;
  if (view.field.centerDec < -90) view.field.centerDec = -90;
}

// The directions of stars 1..count brought up to date: those whose RA or
// declination is not, bit for bit, the one the cache holds are computed
// again, and the cells made again from them once they have lasted a plot.
void rememberDirections(StarDirections& d, const StarTable& s) {
  const int count = s.starCount;
  const std::size_t bytes = sizeof(float) * static_cast<std::size_t>(count);
  if (count <= d.known && std::memcmp(&d.ra[1], &s.starRa[1], bytes) == 0 &&
      std::memcmp(&d.dec[1], &s.starDec[1], bytes) == 0) {
    if (d.cells.starCount != count || !d.cells.grouped) {
      StarCull::group(d.ra.data(), d.x.data(), d.y.data(), d.z.data(), count, d.cells);
    }
    return;
  }
  for (int i = 1; i <= count; ++i) {
    if (i <= d.known && std::memcmp(&d.ra[i], &s.starRa[i], sizeof(float)) == 0 &&
        std::memcmp(&d.dec[i], &s.starDec[i], sizeof(float)) == 0) {
      continue;
    }
    d.ra[i] = s.starRa[i];
    d.dec[i] = s.starDec[i];
    d.sinDec[i] = std::sin(s.starDec[i]);
    d.cosDec[i] = std::cos(s.starDec[i]);
    const double cosDec = d.cosDec[i];
    d.x[i] = static_cast<float>(cosDec * std::cos(static_cast<double>(s.starRa[i])));
    d.y[i] = static_cast<float>(cosDec * std::sin(static_cast<double>(s.starRa[i])));
    d.z[i] = d.sinDec[i];
  }
  if (count > d.known) d.known = count;
  // Grouped into cells at the next plot, when the directions have lasted
  // (the first chart is one plot of them: its cull is cheaper without).
  StarCull::listAll(d.ra.data(), d.x.data(), d.y.data(), d.z.data(), count, d.cells);
}

}  // namespace

void plotStars(Program& p, const Projection& pr, StarCulling culling) {
  StarTable& s = p.stars;
  StarDirections& d = p.directions;
  p.view.field.plottedCount = 0;
  rememberDirections(d, s);
  const int count = s.starCount;
  const int candidates =
      culling == StarCulling::On ? StarCull(pr).reachable(d.cells, d.reachable.data()) : count;
  for (int k = 0; k < candidates; ++k) {
    const int i = culling == StarCulling::On ? d.reachable[k] : k + 1;
    float x = 0, y = 0;
    if (!pr.placeStar(s.starRa[i], d.sinDec[i], d.cosDec[i], x, y)) continue;
    s.starX[i] = roundScreenCoordinate(x);
    s.starY[i] = roundScreenCoordinate(y);
    drawStarGlyph(p, s.starX[i], s.starY[i], s.starMag[i], s.starColor[i]);
    ++p.view.field.plottedCount;
  }
}

void plotChart(Program& p) {
  ViewState& v = p.view;
  StarTable& s = p.stars;
  v.pen.drawLastX = -1;
  p.screen.clearScreen();
  p.marks.clear();
  for (int i = 0; i <= s.starCount; ++i) {
    s.starX[i] = -1;
    s.starY[i] = -1;
  }
  v.cross.crossX = v.cross.homeX;
  v.cross.crossY = v.cross.homeY;
  if (v.field.magLimit == 30) v.field.magLimit = 70;
  correctView(v);
  v.field.plotRa = v.field.centerRa;
  v.field.plotDec = v.field.centerDec;
  const Projection pr =
      Projection::about(p.geo, v.field.centerRa, v.field.centerDec, v.field.fieldWidth);

  showStatusFields(p);  // still the previous plot's count
  clearMessageArea(p);
  p.screen.setTextColor(12);
  p.screen.printText("Plotting ...");
  p.screen.setTextColor(7);
  p.screen.drawBox(0, 0, static_cast<int>(p.geo.mapWidth) - 1,
                   static_cast<int>(p.geo.mapHeight) - 1, -1);

  plotStars(p, pr, StarCulling::On);
  plotBodies(p, pr);

  clearMessageArea(p);
  showStatusFields(p);
  showLegend(p);
  if (v.field.gridOn == 1) drawGrid(p);
  if (v.mode.mouseOn == 1) mouseSetPointer(p, v.cross.homeX, v.cross.homeY);
  if (v.mode.firstPass == 1) {
    v.colouring.constAbbrev = "DIP";
    drawFigure(p);
    v.mode.drawMode = -1;
    v.pen.drawLastX = -1;
  }
  // The zenith view: figures first, so that the horizon blacks out what of
  // them lies below it, then the banner and the observer's line over it all.
  const bool zenith = v.pending.zenithPending == 1;
  if (zenith) {
    if (v.pending.figurePending == 1) drawPendingFigure(p);
    drawHorizon(p);
    drawCompassPoints(p);
  }
  if (v.mode.firstPass == 1) {
    showBanner(p);
    showStatusFields(p);
    p.host.beep();
    v.mode.firstPass = 0;
  }
  if (zenith) {
    v.pending.zenithPending = 0;
    showObserverLine(p);
    showLegend(p);
  }
  if (v.pending.figurePending == 1) {
    drawPendingFigure(p);
  }
}

Next replotChart(Program& p) {
  hideCrosshair(p);
  plotChart(p);
  showCrosshair(p);
  return Next::CommandLoop;
}
