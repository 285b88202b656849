// The stereographic projection: one place that frames a field and places a
// point on the map. The plot, the grid and the horizon all use it.
#pragma once

#include <cmath>

struct ScreenGeometry;

struct Projection {
  // Frames the field about (raHours, decDegrees) with the width's scale. Every
  // quantity is a single, rounded in the order the chart has always used.
  static Projection about(const ScreenGeometry& g, float raHours, float decDegrees,
                          float fieldWidth);

  // A star at RA `ra` (radians) whose declination has sine sinDec and cosine
  // cosDec: false when it falls outside the plot's clip window
  // 1 <= x < 639, 1 <= y < 469 (or exactly opposite the centre). y is computed
  // and tested before x.
  bool placeStar(float ra, float sinDec, float cosDec, float& x, float& y) const;

  // A grid point from the sine and cosine of its declination and of its RA
  // difference from the centre: false when it falls outside the grid's window
  // (offsets -322..319, 1 <= y <= 469) or opposite the centre.
  bool placeGridPoint(float sinDec, float cosDec, float sinDelta, float cosDelta, float& x,
                      float& y) const;

  // The plot's formulas without its clip window, for drawings that are not
  // limited to the screen (the vector page): where a point at RA `ra`
  // (radians) lands, in the same single-precision steps as placeStar, so a
  // point inside the window gets exactly the plot's position. False only
  // for a point on or beyond the far side (the denominator not positive).
  bool placeAnywhere(float ra, float sinDec, float cosDec, float& x, float& y) const;

  // The way back, in double precision: the RA (radians, 0..2 pi) and
  // declination (radians) of the sky at map position (x, y).
  void skyAt(double x, double y, double& ra, double& dec) const;

  // Where a point 90 degrees from the centre lands, measured from the map
  // centre: the horizon's radius (2 x pixelScale to single precision).
  float horizonRadius() const;

  float pixelScale = 0;  // pixels per radian near the centre
  float plotRaRad = 0, plotDecRad = 0;
  float sinDec0 = 0, cosDec0 = 1;
  float mapCenterX = 0, mapCenterY = 0, aspectRatio = 1;
  float maxX = 0, maxY = 0;
};

// Inline: the plot places every star it may show with it, and the call cost
// as much as the formula.
inline bool Projection::placeStar(float ra, float sinDec, float cosDec, float& x, float& y) const {
  const float k0 = -pixelScale * 2;
  const float delta = ra - plotRaRad;
  const float sinDelta = std::sin(delta);
  const float cosDelta = std::cos(delta);
  const float c = cosDec * cosDelta;
  const float denominator = sinDec0 * sinDec + 1 + cosDec0 * c;
  if (denominator == 0) return false;  // the point opposite the centre
  const float k = k0 / denominator;
  y = (cosDec0 * sinDec - sinDec0 * c) * k * aspectRatio + mapCenterY;
  // Written as "inside" tests so that a NaN is outside too.
  if (!(y >= 1 && y < maxY)) return false;
  x = k * cosDec * sinDelta + mapCenterX;
  return x >= 1 && x < maxX;
}
