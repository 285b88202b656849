// The plot's quick rounding of a screen coordinate against the library's.
#include "platform/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

// The singles next to each whole number and each half from 0 to 640, where
// the rounding turns, and a million others between, round as roundToInt16
// rounds them.
TEST(RoundScreenCoordinate, MatchesNearbyintAcrossTheScreen) {
  std::vector<float> values;
  for (int n = 0; n <= 640; ++n) {
    for (const float turn : {static_cast<float>(n), n + 0.5f}) {
      float below = turn, above = turn;
      for (int k = 0; k < 4; ++k) {
        values.push_back(below);
        values.push_back(above);
        below = std::nextafter(below, -1.0f);
        above = std::nextafter(above, 1000.0f);
      }
    }
  }
  std::mt19937 random(17);
  std::uniform_real_distribution<float> anywhere(0, 640);
  for (int k = 0; k < 1000000; ++k) values.push_back(anywhere(random));
  int mismatches = 0;
  for (const float v : values) {
    if (v < 0 || v > 640) continue;
    if (roundScreenCoordinate(v) != roundToInt16(v) && ++mismatches <= 5) {
      ADD_FAILURE() << "at " << v << ": " << roundScreenCoordinate(v) << " against "
                    << roundToInt16(v);
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(roundScreenCoordinate(2.5f), 2);
  EXPECT_EQ(roundScreenCoordinate(3.5f), 4);
}
