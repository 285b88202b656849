// Names on the stars of an SVG: matched by their first point, made unique,
// escaped, and nothing else touched.
#include "output/vector/svg_star_names.h"

#include <gtest/gtest.h>

namespace {

TEST(SvgStarNames, IdsFromIdentifiers) {
  EXPECT_EQ(starElementId("ALPUMA"), "star-ALPUMA");
  EXPECT_EQ(starElementId("MU VEL"), "star-MU_VEL");
  EXPECT_EQ(starElementId("051AND"), "star-051AND");
  EXPECT_EQ(starElementId("A<&\"B"), "star-A___B");
}

TEST(SvgStarNames, PathsFoundByTheirFirstPoint) {
  const std::string svg =
      "<svg><defs><g><symbol id=\"g0\"><path style=\"stroke:none;\" d=\"M 10.5 20 L 1 1 \"/>"
      "</symbol></g></defs><g id=\"surface1\">"
      "<path style=\"fill:x\" d=\"M 10.5 20 C 1 2 3 4 \"/>"
      "<path style=\"fill:x\" d=\"M 100.203125 50 C 1 2 3 4 \"/>"
      "<path style=\"fill:x\" d=\"M 100.203125 50 C 1 2 3 4 \"/>"
      "<path style=\"fill:y\" d=\"M 7 7 L 8 8 \"/></g></svg>";
  const std::string out =
      nameStarElements(svg, {{10.5, 20, "ALPUMA"}, {100.2011, 50.001, "A&B"}, {100.2, 50, "A&B"}});
  // The glyph inside <defs> starts at the same point and is left alone.
  EXPECT_NE(out.find("<path style=\"stroke:none;\" d=\"M 10.5 20 L 1 1 \"/>"), std::string::npos)
      << out;
  EXPECT_NE(out.find("<path id=\"star-ALPUMA\" style=\"fill:x\" d=\"M 10.5 20 C 1 2 3 4 \">"
                     "<title>ALPUMA</title></path>"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("<path id=\"star-A_B\" style=\"fill:x\" d=\"M 100.203125 50 C 1 2 3 4 \">"
                     "<title>A&amp;B</title></path>"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("id=\"star-A_B-2\""), std::string::npos) << out;
  EXPECT_NE(out.find("<path style=\"fill:y\" d=\"M 7 7 L 8 8 \"/>"), std::string::npos) << out;
}

}  // namespace
