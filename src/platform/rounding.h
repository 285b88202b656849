// The program's numeric conversions: rounding halves to the even neighbour,
// and storing a real into an integer or a single only when it fits.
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

// roundToInt16 of a single from 0 up to the screen's width, without a call
// to the library (the plot rounds each star's place): with 2^23 added no bits
// are left for a fraction, so the sum is the value rounded in the current
// rounding mode, as nearbyint rounds it, and taking 2^23 away again is exact.
inline int16_t roundScreenCoordinate(float value) {
  constexpr float kNoFraction = 8388608.0f;  // 2^23
  return static_cast<int16_t>((value + kNoFraction) - kNoFraction);
}

// value held as a single (rounded to the nearest single) when it lies within
// the single's finite range; values beyond it (or not finite) give `fallback`
// instead of a conversion the language leaves undefined.
inline float toSingle(double value, float fallback) {
  if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max()))) return fallback;
  return static_cast<float>(value);
}

// value held as a single, a value beyond the single's range saturated to the
// largest single of its sign (a NaN gives 0).
inline float toSingleSaturated(double value) {
  constexpr float kMax = std::numeric_limits<float>::max();
  if (std::isnan(value)) return 0.0f;
  return toSingle(value, value < 0 ? -kMax : kMax);
}
