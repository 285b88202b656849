// The culled plot against the full one: over many random views of random
// skies, every star lands on the same pixel (or nowhere) and the screens are
// the same, including the stars at the point opposite the centre, on the clip
// window's edges and just beyond the cull's margins.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "chart/projection.h"
#include "render/plot_chart.h"
#include "support/test_host.h"

namespace {

constexpr double kPi = std::numbers::pi;

struct Direction {
  double ra, dec;  // radians
};

// The point of the sky that the exact stereographic projection about `pr`
// puts at pixel (x, y): the inverse of the plot's formula, in double.
Direction unproject(const Projection& pr, double x, double y) {
  const double s = 2.0 * pr.pixelScale;
  const double u = -(x - pr.mapCenterX) / s;
  const double w = -(y - pr.mapCenterY) / (s * pr.aspectRatio);
  const double ra0 = pr.plotRaRad, sinDec0 = pr.sinDec0, cosDec0 = pr.cosDec0;
  const double c[3] = {cosDec0 * std::cos(ra0), cosDec0 * std::sin(ra0), sinDec0};
  const double e[3] = {-std::sin(ra0), std::cos(ra0), 0};
  const double n[3] = {-sinDec0 * std::cos(ra0), -sinDec0 * std::sin(ra0), cosDec0};
  const double rho2 = u * u + w * w;
  double v[3];
  for (int k = 0; k < 3; ++k) v[k] = ((1 - rho2) * c[k] + 2 * u * e[k] + 2 * w * n[k]) / (1 + rho2);
  return {std::atan2(v[1], v[0]), std::asin(std::clamp(v[2], -1.0, 1.0))};
}

class RandomSky {
 public:
  explicit RandomSky(unsigned seed) : rng_(seed) {}

  double uniform(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(rng_); }
  int pick(int n) { return std::uniform_int_distribution<>(0, n - 1)(rng_); }

  // A field centre and width, with the poles, 0 h and the extreme widths
  // drawn often.
  Projection view(const ScreenGeometry& g) {
    const float ras[] = {0, 1e-6f, 23.99999f, 12, static_cast<float>(uniform(0, 24))};
    const float decs[] = {90, -90, 89.999f, -89.99f, 0, static_cast<float>(uniform(-90, 90))};
    const float widths[] = {1, 360, static_cast<float>(uniform(1, 360)),
                            static_cast<float>(std::exp(uniform(0, std::log(360.0))))};
    const float ra = pick(3) == 0 ? ras[pick(5)] : ras[4];
    const float dec = pick(3) == 0 ? decs[pick(6)] : decs[5];
    const float width = pick(3) == 0 ? widths[pick(2)] : widths[2 + pick(2)];
    return Projection::about(g, ra, dec, width);
  }

  // A star somewhere the view makes interesting: anywhere, at or near the
  // opposite point, on or beside the clip window's edges, or just beyond the
  // cull's margins; now and then at an RA several turns away.
  Direction star(const Projection& pr) {
    Direction d{};
    switch (pick(6)) {
      case 0:
        d = {uniform(0, 2 * kPi), std::asin(uniform(-1, 1))};
        break;
      case 1: {  // the opposite point, exactly as singles or a little off
        const double off =
            pick(2) == 0 ? 0.0 : std::pow(10.0, uniform(-8, -1)) * (pick(2) ? 1 : -1);
        d = {pr.plotRaRad + kPi + off * uniform(-1, 1), -pr.plotDecRad + off * uniform(-1, 1)};
        break;
      }
      case 2: {  // on an edge of the window 1 <= x < 639, 1 <= y < 469
        const double xs[] = {1, 0.9999, 1.0001, 638.9999, 639, 639.0001, uniform(1, 639)};
        const double ys[] = {1, 0.9999, 1.0001, 468.9999, 469, 469.0001, uniform(1, 469)};
        d = unproject(pr, xs[pick(7)], ys[pick(7)]);
        break;
      }
      case 3: {  // beside the cull's margins: 2 pixels and 1 % out
        const double sx = pick(2) ? 1 : -1, sy = pick(2) ? 1 : -1;
        const double reach = uniform(0.97, 1.06);
        d = unproject(pr, 320 + sx * (322 + uniform(-3, 3)) * reach,
                      235 + sy * (237 + uniform(-3, 3)) * reach);
        break;
      }
      case 4:  // anywhere on the screen
        d = unproject(pr, uniform(-20, 660), uniform(-20, 490));
        break;
      default:  // declinations beyond the poles, as a data file can give
        d = {uniform(-2 * kPi, 4 * kPi), uniform(-1.8, 1.8)};
        break;
    }
    if (pick(8) == 0) d.ra += 2 * kPi * (pick(11) - 5);
    return d;
  }

 private:
  std::mt19937 rng_;
};

void resetPositions(StarTable& s) {
  for (int i = 0; i <= s.starCount; ++i) {
    s.starX[i] = -1;
    s.starY[i] = -1;
  }
}

TEST(StarCull, CulledPlotsPlaceEveryStarAsTheFullPlotDoes) {
  TestProgram t;
  Program& p = *t;
  RandomSky sky(20261224);
  constexpr int kViews = 100000;
  constexpr int kStarsPerView = 40;
  int placed = 0, screensCompared = 0;
  for (int view = 0; view < kViews; ++view) {
    const Projection pr = sky.view(p.geo);
    StarTable& s = p.stars;
    s.starCount = kStarsPerView;
    for (int i = 1; i <= kStarsPerView; ++i) {
      const Direction d = sky.star(pr);
      s.starRa[i] = static_cast<float>(d.ra);
      s.starDec[i] = static_cast<float>(d.dec);
      s.starMag[i] = static_cast<int16_t>(sky.pick(80) - 10);
      s.starColor[i] = static_cast<int16_t>(9 + sky.pick(7));
    }
    p.view.field.magLimit = static_cast<int16_t>(30 + sky.pick(41));
    const bool compareScreens = view % 100 == 0;
    // Every other view plots the new stars culled first, as the first chart
    // does (the stars not yet grouped into cells), then the full plot; the
    // others the full plot first, so the culled plot finds them grouped.
    const bool culledFirst = view % 2 == 1;
    struct Plot {
      std::array<int16_t, kStarCapacity + 1> x, y;
      int16_t count;
      std::vector<uint8_t> pixels;
    };
    const auto plot = [&](StarCulling culling) {
      if (compareScreens) p.screen.clearScreen();
      resetPositions(s);
      plotStars(p, pr, culling);
      Plot result{s.starX, s.starY, p.view.field.plottedCount, {}};
      if (compareScreens) result.pixels.assign(p.screen.pixels().begin(), p.screen.pixels().end());
      return result;
    };
    const Plot first = plot(culledFirst ? StarCulling::On : StarCulling::Off);
    const Plot second = plot(culledFirst ? StarCulling::Off : StarCulling::On);
    const Plot& full = culledFirst ? second : first;
    const Plot& culled = culledFirst ? first : second;
    const int16_t fullCount = full.count;
    ASSERT_EQ(culled.count, fullCount) << "view " << view;
    for (int i = 1; i <= kStarsPerView; ++i) {
      ASSERT_TRUE(culled.x[i] == full.x[i] && culled.y[i] == full.y[i])
          << "view " << view << " (RA " << pr.plotRaRad << " rad, dec " << pr.plotDecRad << " rad, "
          << pr.pixelScale << " px/rad), star at RA " << s.starRa[i] << ", dec " << s.starDec[i]
          << ": full (" << full.x[i] << ", " << full.y[i] << "), culled (" << culled.x[i] << ", "
          << culled.y[i] << ")";
    }
    if (compareScreens) {
      ASSERT_TRUE(culled.pixels == full.pixels) << "view " << view;
      ++screensCompared;
    }
    placed += fullCount;
  }
  // The skies put a good share of their stars on the screen, so both the
  // placed and the culled stars are well exercised.
  EXPECT_GT(placed, kViews * kStarsPerView / 5);
  EXPECT_LT(placed, kViews * kStarsPerView * 4 / 5);
  EXPECT_EQ(screensCompared, kViews / 100);
}

}  // namespace
