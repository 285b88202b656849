// StarCull: the sky's cells tested against a circle about the centre, then
// the stereographic place of each star in the cells left from dot products
// with the centre's frame, tested against the clip window with a safety
// margin.
#include "chart/star_cull.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

#include "chart/projection.h"
#include "model/star_cells.h"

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

// The cells: declination bands of equal height, each cut into RA bins about
// as wide as the band is high at its middle.
constexpr int kBands = 12;
constexpr int kBinsAtEquator = 24;
constexpr double kPi = std::numbers::pi;

// Every star of the antipode band lies within this angle (radians) of the
// opposite point: 1 + cos of it is above kAntipodeBand, with room for the
// singles' rounding.
constexpr double kBandAngle = 0.05;
// Added to each cell's radius and to the star test's circle (radians), and
// allowed the cell test's dot product in singles.
constexpr double kCellRadiusMargin = 1e-3;
constexpr double kReachMargin = 2e-3;
constexpr float kDotSlack = 1e-5f;
// How far a star's squared vector length may be from 1 for its cell to take
// it as a unit vector: the plot's are within a few parts in 10^7. A length
// off by 5e-5 turns a cell's radius by less than its margin.
constexpr float kUnitTolerance = 1e-4f;

int binsOfBand(int band) {
  const double middle = -kPi / 2 + (band + 0.5) * kPi / kBands;
  return std::max(1, static_cast<int>(std::ceil(kBinsAtEquator * std::cos(middle) - 1e-9)));
}

struct CellLayout {
  std::array<int, kBands + 1> first{};  // band b's cells are first[b]..first[b + 1] - 1
  std::array<int, kBands> bins{};
  std::array<float, kBands - 1> upperZ{};  // the sine of each band's upper edge
  CellLayout() {
    for (int b = 0; b < kBands; ++b) {
      bins[b] = binsOfBand(b);
      first[b + 1] = first[b] + bins[b];
    }
    for (int b = 0; b + 1 < kBands; ++b) {
      upperZ[b] = static_cast<float>(std::sin(-kPi / 2 + (b + 1) * kPi / kBands));
    }
  }
  int cells() const { return first[kBands]; }
};
static_assert(kBands * kBinsAtEquator < kMaxStarCells);

// A stand-in for the angle of (x, y) about the pole, 0 to 4, that grows
// with it: where a direction falls among equal bins of it does not need the
// angle itself.
float turnOf(float x, float y) {
  const float sum = std::fabs(x) + std::fabs(y);
  if (sum == 0) return 0;
  const float t = y / sum;  // -1..1
  return x >= 0 ? (y >= 0 ? t : 4 + t) : 2 - t;
}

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
  if (!enabled_) return;

  // The star test below keeps a star (not near the opposite point) only when
  // |px| - slack <= wx d and |py| - slack <= wy d; solved for |px| and |py|,
  // its place in the unit plane, tan of half its angle from the centre, is
  // within `tangent`.
  const double m = kMarginShare;
  const double wx = std::max(-left_, right_), wy = std::max(-top_, bottom_);
  if (!(wx > 0 && wy > 0)) return;  // a window not about the centre: wide_
  const double a = ((1 - m) * wx + m * wy) / (1 - 2 * m);
  const double b = ((1 - m) * wy + m * wx) / (1 - 2 * m);
  const double tangent = std::hypot(a, b / std::fabs(aspect)) / scale;
  // Widened for the singles' rounding, which the antipode band keeps small.
  const double reach = 2 * std::atan(tangent * 1.01 + 0.01) + kReachMargin;
  if (!(reach < kPi)) return;  // wide_
  wide_ = false;
  reach_ = static_cast<float>(reach);
  cosReach_ = static_cast<float>(std::cos(reach));
  sinReach_ = static_cast<float>(std::sin(reach));
}

void StarCull::group(const float* ra, const float* x, const float* y, const float* z, int count,
                     StarCells& cells) {
  static const CellLayout layout;
  const int spread = layout.cells();
  std::array<int16_t, kStarCellCapacity + 1> cellOf{};
  std::array<int16_t, kMaxStarCells + 1> size{};
  for (int i = 1; i <= count; ++i) {
    // The plot's vectors are unit vectors to the singles' rounding; one that
    // is not (or not a number) goes to the spread cell, so the cells can
    // take the others' lengths as 1.
    const float length2 = x[i] * x[i] + y[i] * y[i] + z[i] * z[i];
    int cell = spread;
    if (std::fabs(length2 - 1) < kUnitTolerance && std::fabs(ra[i]) <= kMaxRa) {
      int band = 0;
      for (const float edge : layout.upperZ) band += z[i] > edge ? 1 : 0;
      const int bins = layout.bins[band];
      const int bin = std::min(static_cast<int>(turnOf(x[i], y[i]) / 4 * bins), bins - 1);
      cell = layout.first[band] + bin;
    }
    cellOf[i] = static_cast<int16_t>(cell);
    ++size[cell];
  }
  // The cells that hold stars, in order, then the spread cell; each star in
  // catalogue order within its cell.
  std::array<int16_t, kMaxStarCells + 1> slot{};
  int n = 0, next = 0;
  for (int c = 0; c <= spread; ++c) {
    if (size[c] == 0 && c != spread) continue;
    cells.begin[n] = static_cast<int16_t>(next);
    slot[c] = static_cast<int16_t>(next);
    next += size[c];
    ++n;
  }
  cells.begin[n] = static_cast<int16_t>(next);
  cells.cellCount = n;
  cells.starCount = count;
  cells.grouped = true;
  for (int i = 1; i <= count; ++i) {
    const int k = slot[cellOf[i]]++;
    cells.ra[k] = ra[i];
    cells.x[k] = x[i];
    cells.y[k] = y[i];
    cells.z[k] = z[i];
    cells.star[k] = static_cast<int16_t>(i);
  }
  // Each cell's centre is its stars' mean direction, its radius the angle to
  // the farthest of them.
  cells.largestRadius = 0;
  for (int c = 0; c + 1 < n; ++c) {
    const auto unit = [&cells](int k, double* u) {
      u[0] = cells.x[k];
      u[1] = cells.y[k];
      u[2] = cells.z[k];
    };
    double centre[3] = {0, 0, 0};
    for (int k = cells.begin[c]; k < cells.begin[c + 1]; ++k) {
      double u[3];
      unit(k, u);
      for (int j = 0; j < 3; ++j) centre[j] += u[j];
    }
    const double length =
        std::sqrt(centre[0] * centre[0] + centre[1] * centre[1] + centre[2] * centre[2]);
    for (double& e : centre) e /= length;
    double chord2 = 0;  // the largest squared chord from the centre to a star
    for (int k = cells.begin[c]; k < cells.begin[c + 1]; ++k) {
      double u[3];
      unit(k, u);
      const double dx = u[0] - centre[0], dy = u[1] - centre[1], dz = u[2] - centre[2];
      chord2 = std::max(chord2, dx * dx + dy * dy + dz * dz);
    }
    // A cell whose stars' directions cancel (no mean) has no centre: never
    // passed over, as the spread cell.
    const double radius =
        std::isfinite(centre[0] + centre[1] + centre[2]) && length > 1e-3
            ? 2 * std::asin(std::min(1.0, std::sqrt(chord2) / 2)) + kCellRadiusMargin
            : kPi;
    cells.largestRadius = std::max(cells.largestRadius, static_cast<float>(radius));
    cells.centreX[c] = static_cast<float>(centre[0]);
    cells.centreY[c] = static_cast<float>(centre[1]);
    cells.centreZ[c] = static_cast<float>(centre[2]);
    cells.cosRadius[c] = static_cast<float>(std::cos(radius));
    cells.sinRadius[c] = static_cast<float>(std::sin(radius));
  }
  const int last = n - 1;  // the spread cell: never passed over
  cells.centreX[last] = cells.centreY[last] = cells.centreZ[last] = std::nanf("");
  cells.cosRadius[last] = -1;
  cells.sinRadius[last] = 0;
}

void StarCull::listAll(const float* ra, const float* x, const float* y, const float* z,
                       int count, StarCells& cells) {
  const auto n = static_cast<std::size_t>(count);
  std::copy_n(ra + 1, n, cells.ra.begin());
  std::copy_n(x + 1, n, cells.x.begin());
  std::copy_n(y + 1, n, cells.y.begin());
  std::copy_n(z + 1, n, cells.z.begin());
  for (int k = 0; k < count; ++k) cells.star[k] = static_cast<int16_t>(k + 1);
  cells.cellCount = 1;
  cells.begin[0] = 0;
  cells.begin[1] = static_cast<int16_t>(count);
  cells.starCount = count;
  cells.grouped = false;
  cells.largestRadius = 0;
  cells.centreX[0] = cells.centreY[0] = cells.centreZ[0] = std::nanf("");
  cells.cosRadius[0] = -1;
  cells.sinRadius[0] = 0;
}

void StarCull::markCells(const StarCells& cells, uint8_t* __restrict keep) const {
  const int count = cells.cellCount;
  if (wide_ || !(reach_ + cells.largestRadius < kPi)) {
    std::memset(keep, 1, static_cast<std::size_t>(count));
    return;
  }
  const float cx = cx_, cy = cy_, cz = cz_, cosReach = cosReach_, sinReach = sinReach_;
  const float cosBand = static_cast<float>(std::cos(kBandAngle));
  const float sinBand = static_cast<float>(std::sin(kBandAngle));
  const float* __restrict ux = cells.centreX.data();
  const float* __restrict uy = cells.centreY.data();
  const float* __restrict uz = cells.centreZ.data();
  const float* __restrict cosRadius = cells.cosRadius.data();
  const float* __restrict sinRadius = cells.sinRadius.data();
  for (int c = 0; c < count; ++c) {
    // The cosine of the cell centre's angle from the centre, against those of
    // reach + radius (beyond: no star of the cell is kept) and of
    // pi - band - radius (beyond: a star may be in the antipode band).
    const float g = cx * ux[c] + cy * uy[c] + cz * uz[c];
    const float beyond = cosReach * cosRadius[c] - sinReach * sinRadius[c] - kDotSlack;
    const float opposite = -(cosBand * cosRadius[c] - sinBand * sinRadius[c]) + kDotSlack;
    // A centre that is not a number fails both tests: kept.
    keep[c] = !((g < beyond) & (g > opposite));
  }
}

int StarCull::reachable(const StarCells& cells, int16_t* reachable) const {
  int n = 0;
  if (!enabled_) {
    for (int i = 1; i <= cells.starCount; ++i) reachable[n++] = static_cast<int16_t>(i);
    return n;
  }
  std::array<uint8_t, kMaxStarCells> keepCell;
  markCells(cells, keepCell.data());
  // The stars kept, one bit each by catalogue number, read back in order.
  std::array<uint64_t, kStarCellCapacity / 64 + 1> kept{};
  std::array<uint8_t, kStarCellCapacity + StarCells::kSlack> keep;
  for (int c = 0; c < cells.cellCount;) {
    if (!keepCell[c]) {
      ++c;
      continue;
    }
    int end = c + 1;  // a run of kept cells: their stars lie side by side
    while (end < cells.cellCount && keepCell[end]) ++end;
    const int from = cells.begin[c], stars = cells.begin[end] - from;
    markReachable(cells.ra.data() + from, cells.x.data() + from, cells.y.data() + from,
                  cells.z.data() + from, stars, keep.data());
    for (int k = 0; k < stars; ++k) {
      const int star = cells.star[from + k];
      kept[star / 64] |= uint64_t{keep[k]} << (star % 64);
    }
    c = end;
  }
  for (std::size_t w = 0; w < kept.size(); ++w) {
    for (uint64_t bits = kept[w]; bits != 0; bits &= bits - 1) {
      reachable[n++] = static_cast<int16_t>(w * 64 + std::countr_zero(bits));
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
  // Without branches, so that the loop runs on vectors; `count` is rounded
  // up to whole blocks of them (the last running on into the lists' slack),
  // so that no star is left to a scalar tail.
  count = (count + StarCells::kSlack - 1) / StarCells::kSlack * StarCells::kSlack;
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
