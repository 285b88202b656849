// The rotation from hour angle and declination to azimuth and altitude.
#include "chart/horizontal.h"

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegrees = kPi / 180;
}  // namespace

HorizontalPlace horizontalOf(double raHours, double decDegrees, double lastHours, double latitude) {
  const double h = (lastHours - raHours) * 15 * kDegrees;
  const double d = decDegrees * kDegrees, phi = latitude * kDegrees;
  // The direction in the horizon frame: x towards north, y towards east, z up.
  const double x = std::sin(d) * std::cos(phi) - std::cos(d) * std::cos(h) * std::sin(phi);
  const double y = -std::cos(d) * std::sin(h);
  const double z = std::sin(d) * std::sin(phi) + std::cos(d) * std::cos(h) * std::cos(phi);
  HorizontalPlace out;
  out.altitude = std::atan2(z, std::hypot(x, y)) / kDegrees;
  double az = std::atan2(y, x) / kDegrees;
  if (az < 0) az += 360;
  if (az >= 360) az -= 360;
  out.azimuth = az;
  return out;
}
