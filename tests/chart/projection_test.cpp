// The projection's unclipped placing and its way back: the same pixel as the
// plot inside the window, and the sky at a point found again from it.
#include "chart/projection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/program.h"

namespace {

TEST(Projection, PlaceAnywhereAgreesWithThePlotAndGoesBeyondIt) {
  const ScreenGeometry g;
  const Projection pr = Projection::about(g, 11.15f, 50.68f, 120);
  int inside = 0, outside = 0;
  // Both angles are in radians: ra runs from 0 to 6.26, just short of a full turn, and dec from
  // -1.5 to 1.56, close to both poles. The centre given to about() is in hours and degrees
  // instead.
  for (int k = 0; k < 400; ++k) {
    const float ra = static_cast<float>(k) * 0.0157f,
                dec = static_cast<float>(k % 37) * 0.085f - 1.5f;
    float px = 0, py = 0, ax = 0, ay = 0;
    const bool placed = pr.placeStar(ra, std::sin(dec), std::cos(dec), px, py);
    // Whatever placeStar accepts, placeAnywhere must accept too; for a point that placeStar
    // refuses, either answer will do.
    ASSERT_TRUE(pr.placeAnywhere(ra, std::sin(dec), std::cos(dec), ax, ay) || !placed);
    if (placed) {
      ++inside;
      EXPECT_EQ(px, ax) << k;
      EXPECT_EQ(py, ay) << k;
    } else {
      ++outside;
    }
  }
  // Without these two counts the loop could pass with no point inside the window, or none beyond
  // it.
  EXPECT_GT(inside, 20);
  EXPECT_GT(outside, 20);
}

TEST(Projection, SkyAtUndoesThePlacing) {
  const ScreenGeometry g;
  struct Centre {
    float ra, dec, width;
  } centres[] = {{11.15f, 50.68f, 120}, {0, 90, 90}, {23.9f, -30, 20}, {6, -90, 200}};
  // The centres include both poles and one at 23.9 h, where right ascension wraps round, with
  // widths from 20 to 200 degrees.
  for (const Centre& c : centres) {
    const Projection pr = Projection::about(g, c.ra, c.dec, c.width);
    for (const float dec : {-0.4f, 0.2f, 0.9f, 1.3f}) {
      for (const float ra : {0.1f, 1.7f, 3.2f, 5.9f}) {
        float x = 0, y = 0;
        if (!pr.placeAnywhere(ra, std::sin(dec), std::cos(dec), x, y)) continue;
        if (std::fabs(x - 320) > 5000 || std::fabs(y - 235) > 5000) continue;
        double backRa = 0, backDec = 0;
        pr.skyAt(x, y, backRa, backDec);
        EXPECT_NEAR(backDec, dec, 2e-4) << c.ra << " " << c.dec << " " << ra << " " << dec;
        // remainder() folds the difference into -pi to pi, so a right ascension found a whole turn
        // away counts as equal.
        const double turn = std::remainder(backRa - ra, 6.283185307179586);
        // The cosine turns a difference in right ascension into distance on the sky: at dec 1.3 it
        // is about 0.27, so the tolerance lets ra differ by about 7.5e-4 there.
        EXPECT_NEAR(turn * std::cos(dec), 0, 2e-4)
            << c.ra << " " << c.dec << " " << ra << " " << dec;
      }
    }
  }
}

}  // namespace
