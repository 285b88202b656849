// The projection's frame and its three ways of placing a point.
#include "chart/projection.h"

#include <cmath>

#include "model/program.h"

Projection Projection::about(const ScreenGeometry& g, float raHours, float decDegrees,
                             float fieldWidth) {
  Projection pr;
  pr.pixelScale = static_cast<float>(g.scaleDegrees) * g.mapWidth / fieldWidth;
  pr.plotRaRad = kHoursToRadians * raHours;
  pr.plotDecRad = static_cast<float>(decDegrees * kDegreesToRadians);
  pr.sinDec0 = std::sin(pr.plotDecRad);
  pr.cosDec0 = std::cos(pr.plotDecRad);
  pr.mapCenterX = g.mapCenterX;
  pr.mapCenterY = g.mapCenterY;
  pr.aspectRatio = g.aspectRatio;
  pr.maxX = g.mapWidth - 1;
  pr.maxY = g.mapHeight - 1;
  return pr;
}

bool Projection::placeStar(float ra, float sinDec, float cosDec, float& x, float& y) const {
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

bool Projection::placeAnywhere(float ra, float sinDec, float cosDec, float& x, float& y) const {
  const float k0 = -pixelScale * 2;
  const float delta = ra - plotRaRad;
  const float sinDelta = std::sin(delta);
  const float cosDelta = std::cos(delta);
  const float c = cosDec * cosDelta;
  const float denominator = sinDec0 * sinDec + 1 + cosDec0 * c;
  if (!(denominator > 0)) return false;
  const float k = k0 / denominator;
  y = (cosDec0 * sinDec - sinDec0 * c) * k * aspectRatio + mapCenterY;
  x = k * cosDec * sinDelta + mapCenterX;
  return true;
}

void Projection::skyAt(double x, double y, double& ra, double& dec) const {
  // Undoes placeStar: the offsets are -2R times the unit stereographic plane.
  const double px = -(x - mapCenterX) / pixelScale;
  const double py = -(y - mapCenterY) / (pixelScale * aspectRatio);
  const double rho = std::hypot(px, py);
  const double c = 2 * std::atan(rho / 2);
  const double sinC = std::sin(c), cosC = std::cos(c);
  const double s0 = std::sin(static_cast<double>(plotDecRad));
  const double c0 = std::cos(static_cast<double>(plotDecRad));
  if (rho == 0) {
    dec = plotDecRad;
    ra = plotRaRad;
  } else {
    dec = std::asin(cosC * s0 + py * sinC * c0 / rho);
    ra = plotRaRad + std::atan2(px * sinC, rho * c0 * cosC - py * s0 * sinC);
  }
  constexpr double kTurn = 6.283185307179586;
  ra = std::fmod(ra, kTurn);
  if (ra < 0) ra += kTurn;
}

bool Projection::placeGridPoint(float sinDec, float cosDec, float sinDelta, float cosDelta,
                                float& x, float& y) const {
  // The grid multiplies left to right and works with the positive factor and
  // turned signs; the products round differently from the plot's, and the
  // grid's dots have always been placed this way.
  const float k1 = 2 * pixelScale;
  const float denominator = sinDec0 * sinDec + 1 + cosDec0 * cosDec * cosDelta;
  if (denominator == 0) return false;
  const float k = k1 / denominator;
  const float u = k * cosDec * sinDelta;
  if (!(u <= mapCenterX - 1 && u >= -mapCenterX - 2)) return false;
  y = -((cosDec0 * sinDec - sinDec0 * cosDec * cosDelta) * k) * aspectRatio + mapCenterY;
  if (!(y <= maxY && y >= 1)) return false;
  x = -u + mapCenterX;
  return true;
}

float Projection::horizonRadius() const {
  const float cos0 = 1;  // a point on the equator at RA difference 0
  const float denominator = cosDec0 * cos0 + 1;
  return sinDec0 * pixelScale * (2 / denominator) * cos0;
}
