// drawSegment: pixels of each branch, rounding of the minor coordinate, and
// the rule that only black pixels take the line colour.
#include "chart/segment.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "support/test_host.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

Pixels segment(int x1, int y1, int x2, int y2) {
  TestProgram t;
  drawSegment(t->screen, x1, y1, x2, y2);
  Pixels lit;
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      if (t->screen.at(x, y) == 12) lit.insert({x, y});
    }
  }
  return lit;
}

struct SegmentCase {
  int x1, y1, x2, y2;
  Pixels want;
};

TEST(DrawSegment, PixelsOfEachBranch) {
  const SegmentCase cases[] = {
      {10, 20, 14, 21, {{10, 20}, {11, 20}, {12, 20}, {13, 21}, {14, 21}}},  // 20.5 -> 20
      {14, 21, 10, 20, {{14, 21}, {13, 21}, {12, 20}, {11, 20}, {10, 20}}},  // 20.5 -> 20
      {5, 5, 8, 5, {{5, 5}, {6, 5}, {7, 5}, {8, 5}}},                        // horizontal
      {5, 5, 5, 2, {{5, 5}, {5, 4}, {5, 3}, {5, 2}}},                        // vertical
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},                        // diagonal
      {3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
      {7, 7, 7, 7, {{7, 7}}},                                  // one step
      {0, 0, 1, 4, {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}}},  // 0.5 -> 0
      // Slope 1/6 as a single is a little above 1/6: at i = 3 the unrounded
      // 100.500000015 goes up, where a product rounded to single (100.5)
      // would go to the even 100.
      {0, 100, 6, 101, {{0, 100}, {1, 100}, {2, 100}, {3, 101}, {4, 101}, {5, 101}, {6, 101}}},
  };
  for (const SegmentCase& c : cases) {
    EXPECT_EQ(segment(c.x1, c.y1, c.x2, c.y2), c.want)
        << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
  }
}

TEST(DrawSegment, LeavesEveryNonBlackPixelAlone) {
  TestProgram t;
  t->screen.setPixel(12, 10, 14);  // a star
  t->screen.setPixel(13, 10, 1);   // a grid dot
  drawSegment(t->screen, 10, 10, 15, 10);
  EXPECT_EQ(t->screen.at(12, 10), 14);
  EXPECT_EQ(t->screen.at(13, 10), 1);
  EXPECT_EQ(t->screen.at(11, 10), 12);
  EXPECT_EQ(t->screen.at(14, 10), 12);
}

}  // namespace
