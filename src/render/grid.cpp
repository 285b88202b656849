// drawGrid: declination and hour circles projected about the last plot's
// centre, one dot per step, never over a pixel that is already drawn.
#include "render/grid.h"

#include <cmath>
#include <vector>

#include "control/state.h"
#include "render/status_line.h"

namespace {

// Tenth of kHoursToRadians: the running RA of a declination circle counts
// tenths of an hour.
constexpr float kTenthHoursToRadians = 0.0261845f;

// Everything a grid point needs that is fixed for the whole grid. Every
// quantity is a float, computed in the same order as the plot's projection,
// so that the dots land on the same pixels as stars at the same place.
struct GridFrame {
  Screen* screen;
  float k1;
  float sinDec0, cosDec0;
  float mapCenterX, mapCenterY, aspectRatio;
  float maxY;
  float rightBound, leftBound;  // bounds of the horizontal offset
};

// One grid point of declination sine/cosine (sinDec, cosDec) and RA
// difference sine/cosine (sinDelta, cosDelta).
inline void placePoint(const GridFrame& f, float sinDec, float cosDec, float sinDelta,
                       float cosDelta, int colour) {
  const float denominator = f.sinDec0 * sinDec + 1 + f.cosDec0 * cosDec * cosDelta;
  if (denominator == 0) return;
  const float k = f.k1 / denominator;
  const float u = k * cosDec * sinDelta;
  // Written as "inside" tests so that a NaN is outside too.
  if (!(u <= f.rightBound && u >= f.leftBound)) return;
  const float y = -((f.cosDec0 * sinDec - f.sinDec0 * cosDec * cosDelta) * k) * f.aspectRatio +
                  f.mapCenterY;
  if (!(y <= f.maxY && y >= 1)) return;
  const float x = -u + f.mapCenterX;
  // Both are bounded by the tests above, so the conversions are safe.
  const int px = static_cast<int>(std::nearbyint(x));
  const int py = static_cast<int>(std::nearbyint(y));
  if (f.screen->getPixel(px, py) != 0) return;
  f.screen->setPixel(px, py, colour);
}

struct SinCos {
  float sin, cos;
};

// One poll per circle: Space ends the grid, any other key is dropped.
bool cancelRequested(Program& p) { return p.keys.pollKey() == " "; }

}  // namespace

void drawGrid(Program& p) {
  Screen& screen = p.screen;
  const ScreenGeometry& g = p.geo;
  const ViewState& v = p.view;

  clearMessageArea(p);
  screen.setTextColor(1);
  screen.printText("Plotting Grid ...");

  GridFrame f{};
  f.screen = &screen;
  f.maxY = g.mapHeight - 1;
  const float pixelScale = static_cast<float>(g.scaleDegrees) * g.mapWidth / v.fieldWidth;
  f.k1 = 2 * pixelScale;
  const float plotRaRad = kHoursToRadians * v.plotRa;
  const float plotDecRad = static_cast<float>(v.plotDec * kDegreesToRadians);
  f.sinDec0 = std::sin(plotDecRad);
  f.cosDec0 = std::cos(plotDecRad);
  f.mapCenterX = g.mapCenterX;
  f.mapCenterY = g.mapCenterY;
  f.aspectRatio = g.aspectRatio;
  f.rightBound = g.mapCenterX - 1;
  f.leftBound = -g.mapCenterX - 2;
  const float s = v.fieldWidth / 120;

  // The plot keeps the width within 1..360; a smaller or non-numeric step
  // would never reach the end of a circle, so such a grid draws no circles.
  bool stop = !(v.fieldWidth >= 1);

  // Every declination circle walks the same RA steps and every hour circle
  // the same declination steps, so their sines and cosines are computed by
  // the first circle of each kind and reused by the others.
  std::vector<SinCos> raSteps, decSteps;
  if (!stop) {
    raSteps.reserve(static_cast<size_t>(240 / s) + 2);
    decSteps.reserve(static_cast<size_t>(150 / s) + 2);
  }

  for (int decDegrees = 75; !stop && decDegrees >= -75; decDegrees -= 15) {
    if (cancelRequested(p)) {
      stop = true;
      break;
    }
    screen.locateText(g.statusRow, 19, 0);
    screen.setTextColor(9);
    screen.printNumber(decDegrees, "###");
    screen.printText("\xF8  ");
    const int colour = decDegrees == 0 ? 9 : 1;
    const float dec = static_cast<float>(decDegrees * kDegreesToRadians);
    const float sinDec = std::sin(dec);
    const float cosDec = std::cos(dec);
    if (raSteps.empty()) {
      const float lastT = 240 - s;
      for (float t = 0; t <= lastT; t = t + s) {
        const float delta = t * kTenthHoursToRadians - plotRaRad;
        raSteps.push_back({std::sin(delta), std::cos(delta)});
      }
    }
    for (const SinCos& step : raSteps) placePoint(f, sinDec, cosDec, step.sin, step.cos, colour);
  }

  for (int hour = 0; !stop && hour <= 23; ++hour) {
    if (cancelRequested(p)) {
      stop = true;
      break;
    }
    screen.locateText(g.statusRow, 19, 0);
    screen.setTextColor(9);
    screen.printNumber(hour, "##");
    screen.setTextColor(1);
    screen.printText(" hours");
    const int colour = hour == 0 ? 9 : 1;
    const float delta = static_cast<float>(hour) * kHoursToRadians - plotRaRad;
    const float sinDelta = std::sin(delta);
    const float cosDelta = std::cos(delta);
    if (decSteps.empty()) {
      for (float d = 75; d >= -75; d = d - s) {
        const float dec = static_cast<float>(d * kDegreesToRadians);
        decSteps.push_back({std::sin(dec), std::cos(dec)});
      }
    }
    for (const SinCos& step : decSteps) placePoint(f, step.sin, step.cos, sinDelta, cosDelta, colour);
  }

  clearMessageArea(p);
  showLegend(p);
}
