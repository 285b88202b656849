// drawGrid: declination and hour circles projected about the last plot's
// centre, one dot per step, never over a pixel that is already drawn.
#include "render/grid.h"

#include <cmath>
#include <vector>

#include "chart/projection.h"
#include "chart/status_line.h"
#include "model/program.h"

namespace {

// Tenth of kHoursToRadians: the running RA of a declination circle counts
// tenths of an hour.
constexpr float kTenthHoursToRadians = 0.0261845f;

// One grid point, set only on a black pixel.
inline void placePoint(Screen& screen, const Projection& pr, float sinDec, float cosDec,
                       float sinDelta, float cosDelta, int colour) {
  float x = 0, y = 0;
  if (!pr.placeGridPoint(sinDec, cosDec, sinDelta, cosDelta, x, y)) return;
  // Both are bounded by the window test, so the conversions are safe.
  const int px = static_cast<int>(std::nearbyint(x));
  const int py = static_cast<int>(std::nearbyint(y));
  if (screen.getPixel(px, py) != 0) return;
  screen.setPixel(px, py, colour);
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

  // The last plot's centre, not the current one, so the grid always matches
  // the stars on the screen.
  const Projection pr = Projection::about(g, v.field.plotRa, v.field.plotDec, v.field.fieldWidth);
  const float plotRaRad = pr.plotRaRad;
  const float s = v.field.fieldWidth / 120;

  // The plot keeps the width within 1..360; a smaller or non-numeric step
  // would never reach the end of a circle, so such a grid draws no circles.
  bool stop = !(v.field.fieldWidth >= 1);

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
    for (const SinCos& step : raSteps)
      placePoint(screen, pr, sinDec, cosDec, step.sin, step.cos, colour);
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
    for (const SinCos& step : decSteps)
      placePoint(screen, pr, step.sin, step.cos, sinDelta, cosDelta, colour);
  }

  clearMessageArea(p);
  showLegend(p);
}
