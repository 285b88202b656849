// Where a chart's map positions and points of the sky fall on its page.
#include "output/vector/chart_frame.h"

#include <cmath>

PagePoint mapToPage(const SkyChart& c, double u, double v) {
  // With frame.x 50, unit 0.5 and offset 0.5, u = 10 lands at 50 + 10.5 * 0.5 = 55.25.
  return {c.frame.x + (u + c.offset) * c.unit, c.frame.y + (v + c.offset) * c.unit};
}

double horizonRadiusOnPage(const SkyChart& c) {
  return Projection::about(c.geo, 0, 90, c.fieldWidth).horizonRadius() * c.unit;
}

bool skyToPage(const SkyChart& c, double ra, double dec, PagePoint& out) {
  const float sinDec = std::sin(static_cast<float>(dec));
  const float cosDec = std::cos(static_cast<float>(dec));
  float x = 0, y = 0;
  if (!c.projection.placeAnywhere(static_cast<float>(ra), sinDec, cosDec, x, y)) return false;
  out = mapToPage(c, x, y);
  // A NaN fails these comparisons too and counts as outside; out has been overwritten even when
  // this returns false.
  return std::fabs(out.x) < 1e5 && std::fabs(out.y) < 1e5;
}
