// StarCull: the stereographic place of each star from dot products with the
// centre's frame, tested against the clip window with a safety margin.
#include "chart/star_cull.h"

#include <algorithm>
#include <cmath>

#include "chart/projection.h"

namespace {

// The single-precision formula's rounding errs by well under a pixel near the
// centre and, farther out, by under 0.5 % of the distance from the centre
// (the denominator's rounding is about 5e-6 against at least 1e-3 here): the
// window is widened by 2 pixels and 1 % of that distance.
constexpr float kMarginPixels = 2, kMarginShare = 0.01f;
// One plus the cosine of the angle from the centre: below this (within about
// 2.6 degrees of the opposite point) the formula's denominator is dominated
// by rounding, and the star is always left to the formula.
constexpr float kAntipodeBand = 1e-3f;
// Beyond this RA (radians) the formula's own RA difference loses more to
// rounding than the margin covers.
constexpr float kMaxRa = 32;

}  // namespace

StarCull::StarCull(const Projection& pr) {
  const double scale = 2.0 * pr.pixelScale;
  const double aspect = pr.aspectRatio;
  if (!(scale > 0 && std::isfinite(scale) && std::isfinite(aspect)) ||
      !(std::fabs(pr.plotRaRad) <= kMaxRa) || !std::isfinite(pr.sinDec0 + pr.cosDec0)) {
    return;
  }
  const double ra0 = pr.plotRaRad, sinRa0 = std::sin(ra0), cosRa0 = std::cos(ra0);
  const double sinDec0 = pr.sinDec0, cosDec0 = pr.cosDec0;
  cx_ = static_cast<float>(cosDec0 * cosRa0);
  cy_ = static_cast<float>(cosDec0 * sinRa0);
  cz_ = static_cast<float>(sinDec0);
  // x - mapCenterX = -2 pixelScale (v . east) / (1 + v . centre), with east
  // (-sin ra0, cos ra0, 0); y likewise with north and the aspect ratio.
  rightX_ = static_cast<float>(scale * sinRa0);
  rightY_ = static_cast<float>(-scale * cosRa0);
  rightZ_ = 0;
  upX_ = static_cast<float>(scale * aspect * sinDec0 * cosRa0);
  upY_ = static_cast<float>(scale * aspect * sinDec0 * sinRa0);
  upZ_ = static_cast<float>(-scale * aspect * cosDec0);
  left_ = 1 - pr.mapCenterX - kMarginPixels;
  right_ = pr.maxX - pr.mapCenterX + kMarginPixels;
  top_ = 1 - pr.mapCenterY - kMarginPixels;
  bottom_ = pr.maxY - pr.mapCenterY + kMarginPixels;
  enabled_ = std::isfinite(left_ + right_ + top_ + bottom_);
}

int StarCull::reachable(const float* ra, const float* x, const float* y, const float* z, int first,
                        int last, int16_t* reachable) const {
  int n = 0;
  if (!enabled_) {
    for (int i = first; i <= last; ++i) reachable[n++] = static_cast<int16_t>(i);
    return n;
  }
  // A block of stars at a time, so that the marks stay on the stack, with
  // no allocation per plot.
  constexpr int kBlock = 512;
  uint8_t keep[kBlock];
  for (int start = first; start <= last; start += kBlock) {
    const int count = std::min(kBlock, last - start + 1);
    markReachable(ra + start, x + start, y + start, z + start, count, keep);
    // The list grows by one for each star kept, without a branch.
    for (int k = 0; k < count; ++k) {
      reachable[n] = static_cast<int16_t>(start + k);
      n += keep[k];
    }
  }
  return n;
}

void StarCull::markReachable(const float* __restrict ra, const float* __restrict x,
                             const float* __restrict y, const float* __restrict z, int count,
                             uint8_t* __restrict keep) const {
  const float cx = cx_, cy = cy_, cz = cz_, rx = rightX_, ry = rightY_, rz = rightZ_;
  const float ux = upX_, uy = upY_, uz = upZ_;
  const float left = left_, right = right_, top = top_, bottom = bottom_;
  // Without branches, so that the loop runs on vectors.
  for (int i = 0; i < count; ++i) {
    const float d = 1 + (cx * x[i] + cy * y[i] + cz * z[i]);
    const float px = rx * x[i] + ry * y[i] + rz * z[i];  // (x - centre) * d
    const float py = ux * x[i] + uy * y[i] + uz * z[i];  // (y - centre) * d
    const float slack = kMarginShare * (std::fabs(px) + std::fabs(py));
    const bool off = (px + slack < left * d) | (px - slack > right * d) | (py + slack < top * d) |
                     (py - slack > bottom * d);
    const bool certain = (d > kAntipodeBand) & (std::fabs(ra[i]) <= kMaxRa);
    keep[i] = !(off & certain);
  }
}
