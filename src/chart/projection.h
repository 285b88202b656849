// The stereographic projection: one place that frames a field and places a
// point on the map. The plot, the grid and the horizon all use it.
#pragma once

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
