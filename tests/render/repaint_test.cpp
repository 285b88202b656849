// The repaint against the recolour: faint stars painted black, the border
// white, and the grid only when the screen was cleared.
#include "render/repaint.h"

#include <gtest/gtest.h>

#include "support/test_host.h"

namespace {

// Two stars on a cleared chart: one within the limit, one beyond it.
void placeTwoStars(Program& p) {
  StarTable& s = p.stars;
  s.starCount = 3;
  const int xs[] = {0, 100, 200, 300};
  const int mags[] = {0, 45, 55, 20};
  for (int i = 1; i <= 3; ++i) {
    s.starX[i] = static_cast<int16_t>(xs[i]);
    s.starY[i] = 100;
    s.starMag[i] = static_cast<int16_t>(mags[i]);
    s.starColor[i] = 15;
  }
  s.starX[3] = -1;  // not on screen: never drawn, whatever its y
  p.view.field.magLimit = 40;
  p.view.field.gridOn = -1;
  p.view.mode.drawMode = -1;
  p.view.field.fieldWidth = 120;
}

TEST(Repaint, PaintsFaintStarsBlackAndTheBorderWhite) {
  TestProgram t;
  placeTwoStars(*t);
  t->screen.setPixel(100, 100, 9);
  t->screen.setPixel(200, 100, 9);
  EXPECT_EQ(repaintChart(*t), Next::CommandLoop);
  EXPECT_EQ(t->screen.at(100, 100), 0);  // m 45 beyond the limit 40
  EXPECT_EQ(t->screen.at(200, 100), 0);  // m 55: black replaces the dim colour
  EXPECT_EQ(t->screen.at(300, 100), 0);  // starX -1
  EXPECT_EQ(t->screen.at(0, 0), 15);
  EXPECT_EQ(t->screen.at(639, 469), 15);
}

TEST(Repaint, RecolourDrawsOverTheChartWithoutGrid) {
  TestProgram t;
  placeTwoStars(*t);
  t->view.field.magLimit = 60;
  t->view.field.gridOn = 1;
  t->screen.setPixel(400, 300, 1);  // stands for an earlier grid dot
  t->stars.starColor[1] = 12;
  EXPECT_EQ(recolourChart(*t), Next::CommandLoop);
  EXPECT_EQ(t->screen.at(400, 300), 1);  // not cleared
  EXPECT_EQ(t->screen.at(100, 100), 12);
  EXPECT_EQ(t->screen.at(200, 100), 7);  // dim colour of 15
  // No grid dot anywhere on the black sky.
  int blue = 0;
  for (uint8_t c : t->screen.pixels()) blue += c == 1 || c == 9;
  EXPECT_EQ(blue, 1);

  repaintChart(*t);
  EXPECT_EQ(t->screen.at(400, 300), 0);  // cleared: the grid is redrawn from scratch
  blue = 0;
  for (uint8_t c : t->screen.pixels()) blue += c == 1 || c == 9;
  EXPECT_GT(blue, 1000);
}

}  // namespace
