// How the vector pages label declinations: the grid's lines and the atlas's
// key map and page titles.
#include <gtest/gtest.h>

#include "output/vector/coordinate_text.h"

namespace {

TEST(CoordinateText, SignedDegreesAsTheGridAndAtlasLabelThem) {
  const struct {
    double degrees;
    const char* text;
  } cases[] = {
      {60, "+60\u00B0"}, {0, "0\u00B0"},          {-0.0, "0\u00B0"},   {-20, "\u201320\u00B0"},
      {90, "+90\u00B0"}, {-90, "\u201390\u00B0"}, {2.5, "+2.5\u00B0"},
  };
  for (const auto& c : cases) EXPECT_EQ(signedDegrees(c.degrees), c.text) << c.degrees;
}

}  // namespace
