// plotChart: every star projected about the field centre, placed, cached and
// drawn, then the status row, legend, grid, pointer and any pending figure.
#include "render/plot_chart.h"

#include <cmath>

#include "control/state.h"
#include "lookup/draw_figure.h"
#include "pointing/crosshair.h"
#include "render/banner.h"
#include "render/grid.h"
#include "render/star_glyph.h"
#include "render/status_line.h"

namespace {

// Brings the view into range, each test once: width to 1..360, RA by a single
// addition or subtraction of 24 (not a loop), declination to -90..90.
void correctView(ViewState& view) {
  if (view.fieldWidth > 360) view.fieldWidth = 360;
  if (view.fieldWidth < 1) view.fieldWidth = 1;
  if (view.centerRa >= 24) view.centerRa = view.centerRa - 24;
  if (view.centerRa < 0) view.centerRa = view.centerRa + 24;
  if (view.centerDec > 90) view.centerDec = 90;
  if (view.centerDec < -90) view.centerDec = -90;
}

// What the projection of one plot needs that depends on the centre alone.
struct Projection {
  float k0, sinDec0, cosDec0, plotRaRad, mapCenterX, mapCenterY, aspectRatio, maxX, maxY;
};

Projection projectionFor(const Program& p, float centerRa, float centerDec, float fieldWidth) {
  const ScreenGeometry& g = p.geo;
  Projection pr{};
  const float pixelScale = static_cast<float>(g.scaleDegrees) * g.mapWidth / fieldWidth;
  pr.k0 = -pixelScale * 2;
  pr.plotRaRad = kHoursToRadians * centerRa;
  const float plotDecRad = static_cast<float>(centerDec * kDegreesToRadians);
  pr.sinDec0 = std::sin(plotDecRad);
  pr.cosDec0 = std::cos(plotDecRad);
  pr.mapCenterX = g.mapCenterX;
  pr.mapCenterY = g.mapCenterY;
  pr.aspectRatio = g.aspectRatio;
  pr.maxX = g.mapWidth - 1;
  pr.maxY = g.mapHeight - 1;
  return pr;
}

// Where one star lands, or false when it falls outside the clip window
// 1 <= x < 639, 1 <= y < 469 (or exactly opposite the centre).
bool projectStar(const Projection& pr, float starRa, float starDec, float& x, float& y) {
  const float delta = starRa - pr.plotRaRad;
  const float sinDec = std::sin(starDec);
  const float cosDec = std::cos(starDec);
  const float sinDelta = std::sin(delta);
  const float cosDelta = std::cos(delta);
  const float c = cosDec * cosDelta;
  const float denominator = pr.sinDec0 * sinDec + 1 + pr.cosDec0 * c;
  if (denominator == 0) return false;  // the point opposite the centre
  const float k = pr.k0 / denominator;
  y = (pr.cosDec0 * sinDec - pr.sinDec0 * c) * k * pr.aspectRatio + pr.mapCenterY;
  // Written as "inside" tests so that a NaN is outside too.
  if (!(y >= 1 && y < pr.maxY)) return false;
  x = k * cosDec * sinDelta + pr.mapCenterX;
  return x >= 1 && x < pr.maxX;
}

void plotStars(Program& p, const Projection& pr) {
  StarTable& s = p.stars;
  p.view.plottedCount = 0;
  const int count = s.starCount;
  for (int i = 1; i <= count; ++i) {
    float x = 0, y = 0;
    if (!projectStar(pr, s.starRa[i], s.starDec[i], x, y)) continue;
    s.starX[i] = roundToInt16(x);
    s.starY[i] = roundToInt16(y);
    drawStarGlyph(p, s.starX[i], s.starY[i], s.starMag[i], s.starColor[i]);
    ++p.view.plottedCount;
  }
}

}  // namespace

void plotChart(Program& p) {
  ViewState& v = p.view;
  StarTable& s = p.stars;
  v.drawLastX = -1;
  p.screen.clearScreen();
  for (int i = 0; i <= s.starCount; ++i) {
    s.starX[i] = -1;
    s.starY[i] = -1;
  }
  v.crossX = v.homeX;
  v.crossY = v.homeY;
  if (v.magLimit == 30) v.magLimit = 70;
  correctView(v);
  v.plotRa = v.centerRa;
  v.plotDec = v.centerDec;
  const Projection pr = projectionFor(p, v.centerRa, v.centerDec, v.fieldWidth);

  showStatusFields(p);  // still the previous plot's count
  clearMessageArea(p);
  p.screen.setTextColor(12);
  p.screen.printText("Plotting ...");
  p.screen.setTextColor(7);
  p.screen.drawBox(0, 0, static_cast<int>(p.geo.mapWidth) - 1,
                   static_cast<int>(p.geo.mapHeight) - 1, -1);

  plotStars(p, pr);

  clearMessageArea(p);
  showStatusFields(p);
  showLegend(p);
  if (v.gridOn == 1) drawGrid(p);
  if (v.mouseOn == 1) {
    int16_t ax = 4, bx = 0, cx = v.homeX, dx = v.homeY;
    p.machine.mouse.mouseCall(ax, bx, cx, dx);
  }
  if (v.firstPass == 1) {
    v.constAbbrev = "DIP";
    drawFigure(p);
    v.drawMode = -1;
    v.drawLastX = -1;
    showBanner(p);
    showStatusFields(p);
    p.host.beep();
    v.firstPass = 0;
  }
  if (v.figurePending == 1) {
    drawPendingFigure(p);
  }
}

Next replotChart(Program& p) {
  hideCrosshair(p);
  plotChart(p);
  showCrosshair(p);
  return Next::CommandLoop;
}
