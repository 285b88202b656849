// drawGrid: dots per circle, colours, refusal of drawn pixels, the labels on
// the status row and the Space key that ends the grid.
#include "render/grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "support/cell_colours.h"
#include "support/test_host.h"

namespace {

// Remembers the start of the status row each time the grid polls for its key.
class LabelHost : public TestHost {
 public:
  HostEvent poll(const Screen& screen, bool drew) override {
    const std::string label = textAt(screen, 60, 1, 26);
    if (labels.empty() || labels.back() != label) {
      labels.push_back(label);
      colours.push_back(coloursAt(screen, 60, 1, 26));
    }
    return TestHost::poll(screen, drew);
  }
  std::vector<std::string> labels, colours;
};

void gridView(Program& p, float plotRa, float plotDec, float width) {
  p.view.field.plotRa = plotRa;
  p.view.field.plotDec = plotDec;
  p.view.field.fieldWidth = width;
  // The grid follows the last plot, not a centre changed since.
  p.view.field.centerRa = plotRa + 5;
  p.view.field.centerDec = -plotDec / 2 + 7;
  for (int k = 1; k <= kLegendSlots; ++k) p.text.legendAbbrev[k] = "   ";
  p.text.legendAbbrev[1] = "ORI";
}

int mapDots(const Screen& s) {
  int n = 0;
  for (int y = 0; y < 470; ++y)
    for (int x = 0; x < 640; ++x) n += s.at(x, y) != 0;
  return n;
}

void pushKeys(TestHost& host, int others) {
  for (int i = 0; i < others; ++i) host.pushKey("a");
  host.pushKey(" ");
}

TEST(Grid, WholeDeclinationCirclesHave240Dots) {
  TestProgram t;
  gridView(*t, 0, 90, 120);
  pushKeys(t.host, 11);  // Space before the first hour circle
  drawGrid(*t);
  // About the pole the circles +75, +60 and +45 are rings of radius 63, 129
  // and 199 pixels, far enough apart that no two dots share a pixel.
  const double radii[] = {63.19, 128.62, 198.82};
  for (double r0 : radii) {
    int n = 0;
    for (int y = 0; y < 470; ++y)
      for (int x = 0; x < 640; ++x) {
        const double r = std::hypot(x - 320.0, y - 235.0);
        if (std::fabs(r - r0) < 3 && t->screen.at(x, y) != 0) {
          ++n;
          EXPECT_EQ(t->screen.at(x, y), 1) << x << "," << y;
        }
      }
    EXPECT_EQ(n, 240) << "ring of radius " << r0;
  }
}

TEST(Grid, StepsOfOneDegreeAndOneTenthHourAtWidth120) {
  TestProgram t;
  gridView(*t, 0, 0, 120);
  drawGrid(*t);
  // Column 320 is the 0 h circle: d = -51 .. 51 are on screen; the crossing
  // declination circles put their dots on the same pixels.
  int column = 0;
  for (int y = 0; y < 470; ++y) column += t->screen.at(320, y) != 0;
  EXPECT_EQ(column, 103);
  // Row 235 is the equator: one dot every 0.1 h, about 6.3 pixels apart near
  // the centre (the projection stretches them towards the edges).
  std::vector<int> xs;
  for (int x = 220; x <= 420; ++x)
    if (t->screen.at(x, 235) != 0) xs.push_back(x);
  ASSERT_EQ(xs.size(), 31u);
  for (size_t i = 1; i < xs.size(); ++i) {
    const int gap = xs[i] - xs[i - 1];
    EXPECT_TRUE(gap == 6 || gap == 7) << "gap " << gap << " at x " << xs[i];
  }
}

struct DotCase {
  int x, y, colour;
  const char* what;
};

TEST(Grid, ColoursAndCrossings) {
  TestProgram t;
  gridView(*t, 0, 0, 120);
  drawGrid(*t);
  const DotCase cases[] = {
      {320, 235, 9, "equator meets 0 h"},
      {314, 235, 9, "equator, 0.1 h"},
      {320, 231, 9, "0 h circle, +1"},
      {320, 239, 9, "0 h circle, -1"},
      {320, 172, 1, "+15 circle over 0 h: first drawn keeps it"},
      {320, 298, 1, "-15 circle over 0 h"},
      {257, 214, 1, "1 h circle, +5"},
      {192, 257, 1, "2 h circle, -5"},
      {383, 214, 1, "23 h circle, +5"},
      {448, 266, 1, "22 h circle, -7"},
  };
  for (const DotCase& c : cases) EXPECT_EQ(t->screen.at(c.x, c.y), c.colour) << c.what;
}

TEST(Grid, NeverDrawsOverAPixelAlreadyThere) {
  TestProgram t;
  gridView(*t, 0, 0, 120);
  t->screen.drawBox(0, 0, 639, 469, 7);
  t->screen.setPixel(314, 235, 15);  // a star on the equator
  t->screen.setPixel(320, 231, 4);   // a figure line on 0 h
  drawGrid(*t);
  EXPECT_EQ(t->screen.at(314, 235), 15);
  EXPECT_EQ(t->screen.at(320, 231), 4);
  for (int x = 0; x < 640; ++x) {
    ASSERT_EQ(t->screen.at(x, 0), 7) << x;
    ASSERT_EQ(t->screen.at(x, 469), 7) << x;
  }
  for (int y = 0; y < 470; ++y) {
    ASSERT_EQ(t->screen.at(0, y), 7) << y;
    ASSERT_EQ(t->screen.at(639, y), 7) << y;
  }
}

TEST(Grid, SpaceWaitingAtTheStartDrawsNothing) {
  TestProgram t;
  gridView(*t, 0, 0, 120);
  t->screen.locateText(60, 1, 0);
  t->screen.printText(std::string(62, 'Z'));
  pushKeys(t.host, 0);
  drawGrid(*t);
  EXPECT_EQ(mapDots(t->screen), 0);
  EXPECT_EQ(textAt(t->screen, 60, 1, 40), std::string(40, ' '));
  EXPECT_EQ(textAt(t->screen, 60, 41, 8), "ORI     ");
  EXPECT_EQ(coloursAt(t->screen, 60, 41, 3), "eee");
  EXPECT_EQ(t->screen.textColor(), 9);
  EXPECT_EQ(t->view.field.fieldWidth, 120);
}

TEST(Grid, SpaceEndsTheGridBetweenCirclesOtherKeysAreDropped) {
  struct Case {
    int keysBefore;  // other keys read before the Space
    bool plus15, equator, hour0, hour2, hour3;
  };
  const Case cases[] = {
      {5, true, false, false, false, false},  // +75 .. +15 drawn
      {14, true, true, true, true, false},    // all declinations, 0..2 h
      {40, true, true, true, true, true},     // Space never read: complete
  };
  for (const Case& c : cases) {
    TestProgram t;
    gridView(*t, 0, 0, 120);
    pushKeys(t.host, c.keysBefore);
    drawGrid(*t);
    const std::string label = "keys before Space: " + std::to_string(c.keysBefore);
    EXPECT_EQ(t->screen.at(320, 172) != 0, c.plus15) << label;
    EXPECT_EQ(t->screen.at(314, 235) != 0, c.equator) << label;
    EXPECT_EQ(t->screen.at(320, 231) != 0, c.hour0) << label;
    EXPECT_EQ(t->screen.at(192, 257) != 0, c.hour2) << label;
    EXPECT_EQ(t->screen.at(122, 260) != 0, c.hour3) << label;
    EXPECT_EQ(textAt(t->screen, 60, 1, 40), std::string(40, ' ')) << label;
    EXPECT_EQ(textAt(t->screen, 60, 41, 4), "ORI ") << label;
  }
}

TEST(Grid, LabelsNameTheCircleBeingDrawn) {
  LabelHost host;
  Machine machine(host);
  auto p = std::make_unique<Program>(machine);
  gridView(*p, 0, 0, 120);
  drawGrid(*p);
  const std::string kPlotting = "11111111011110111";  // "Plotting Grid ..." in colour 1
  // One label per poll: before each of the 35 circles.
  ASSERT_EQ(host.labels.size(), 35u);
  EXPECT_EQ(host.labels[0], "Plotting Grid ...         ");
  EXPECT_EQ(host.colours[0], kPlotting + "000000000");
  EXPECT_EQ(host.labels[1], "Plotting Grid ...  75\xF8    ");
  EXPECT_EQ(host.colours[1], kPlotting +
                                 "00"
                                 "999"
                                 "0000");
  EXPECT_EQ(host.labels[11], "Plotting Grid ... -75\xF8    ");
  EXPECT_EQ(host.colours[11], kPlotting +
                                  "0"
                                  "9999"
                                  "0000");
  EXPECT_EQ(host.labels[12], "Plotting Grid ...  0 hours");
  EXPECT_EQ(host.colours[12], kPlotting +
                                  "0"
                                  "09"
                                  "011111");
  EXPECT_EQ(host.labels[34], "Plotting Grid ... 22 hours");
  EXPECT_EQ(host.colours[34], kPlotting +
                                  "0"
                                  "99"
                                  "011111");
  // The ending clears the message area and writes the legend again.
  EXPECT_EQ(textAt(p->screen, 60, 1, 44), std::string(40, ' ') + "ORI ");
}

TEST(Grid, SmallWidthKeepsTheSpacing) {
  TestProgram t;
  gridView(*t, 0, 0, 1);
  drawGrid(*t);
  // Column 320 is the 0 h circle, crossed by the equator's dot at y = 235.
  std::vector<int> ys;
  for (int y = 1; y < 469; ++y)
    if (y != 235 && t->screen.at(320, y) != 0) ys.push_back(y);
  ASSERT_GT(ys.size(), 100u);
  for (size_t i = 1; i < ys.size(); ++i) {
    const int gap = ys[i] - ys[i - 1];
    EXPECT_TRUE(gap == 4 || gap == 5) << "gap " << gap << " at y " << ys[i];
  }
}

TEST(Grid, WidthBelowOneDrawsNoCircles) {
  for (float width : {0.0f, -5.0f, std::nanf("")}) {
    TestProgram t;
    gridView(*t, 0, 0, width);
    drawGrid(*t);
    EXPECT_EQ(mapDots(t->screen), 0) << width;
    EXPECT_EQ(textAt(t->screen, 60, 41, 4), "ORI ") << width;
  }
}

}  // namespace
