// The stars that may reach the plot's clip window, found from their unit
// vectors with a few products each, so that the projection's trigonometry is
// spent only on them.
#pragma once

#include <cstdint>

struct Projection;

class StarCull {
 public:
  explicit StarCull(const Projection& pr);

  // Writes to `reachable`, in increasing order, every i in first..last but
  // those for which placeStar is certain to reject the star at RA ra[i]
  // (radians) whose unit vector is (x[i], y[i], z[i]); returns how many. It
  // needs room for last - first + 1 entries. The star's place is found in
  // the tangent plane, to a margin far beyond the single-precision formula's
  // rounding; stars near the point opposite the centre, where that rounding
  // can land anywhere, are always reachable. So the plot places exactly the
  // stars it would place without the test.
  int reachable(const float* ra, const float* x, const float* y, const float* z, int first,
                int last, int16_t* reachable) const;

 private:
  // keep[i] = 0 when star i of the `count` given is certain to be rejected.
  void markReachable(const float* ra, const float* x, const float* y, const float* z, int count,
                     uint8_t* keep) const;

  bool enabled_ = false;
  // The centre and the screen's right and up directions on the sphere, each
  // scaled by the projection's factor (2 x pixelScale, and the aspect ratio).
  float cx_ = 0, cy_ = 0, cz_ = 0;
  float rightX_ = 0, rightY_ = 0, rightZ_ = 0;
  float upX_ = 0, upY_ = 0, upZ_ = 0;
  // The window about the map centre, widened by the absolute margin.
  float left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
};
