// The program's two numeric conversions: rounding halves to the even
// neighbour, and storing a real into an integer only when it fits.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Nearest whole number, a half to the even neighbour (the default rounding
// mode of std::nearbyint).
inline double roundHalfEven(double value) { return std::nearbyint(value); }

// value rounded half-even and stored as int16_t; values that do not fit (or
// are not finite) give `fallback` instead of undefined behaviour.
inline int16_t roundToInt16(double value, int16_t fallback = -1) {
  const double r = roundHalfEven(value);
  if (!(r >= std::numeric_limits<int16_t>::min() && r <= std::numeric_limits<int16_t>::max())) {
    return fallback;
  }
  return static_cast<int16_t>(r);
}
