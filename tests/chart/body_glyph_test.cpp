// Body glyphs: the Moon lit as its phase on the side towards the Sun, the
// Sun's disc and rays, a planet's diamond.
#include "chart/body_glyph.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/observer.h"
#include "platform/screen.h"

namespace {

constexpr int kX = 100, kY = 100;

struct Counts {
  int lit = 0, dark = 0, litLeft = 0, litRight = 0;
};

Counts drawMoon(float illuminated, bool waxing) {
  auto screen = std::make_unique<Screen>();
  screen->setScreenMode();
  Body moon;
  moon.glyph = BodyGlyph::Moon;
  moon.colour = 15;
  moon.illuminated = illuminated;
  moon.waxing = waxing;
  drawBodyGlyph(*screen, moon, kX, kY);
  Counts c;
  for (int dy = -4; dy <= 4; ++dy) {
    for (int dx = -4; dx <= 4; ++dx) {
      const int colour = screen->at(kX + dx, kY + dy);
      if (colour == 15) {
        ++c.lit;
        c.litLeft += dx < 0;
        c.litRight += dx > 0;
      } else if (colour == 8) {
        ++c.dark;
      }
    }
  }
  return c;
}

TEST(MoonGlyph, PhasesFromNewToFull) {
  const Counts newMoon = drawMoon(0, true), crescent = drawMoon(0.2f, true),
               quarter = drawMoon(0.5f, true), gibbous = drawMoon(0.8f, true),
               full = drawMoon(1, true);
  const int disc = newMoon.lit + newMoon.dark;
  EXPECT_EQ(newMoon.lit, 0);
  EXPECT_EQ(full.dark, 0);
  EXPECT_EQ(full.lit, disc);
  EXPECT_EQ(quarter.lit + quarter.dark, disc);
  EXPECT_LT(0, crescent.lit);
  EXPECT_LT(crescent.lit, quarter.lit);
  EXPECT_LT(quarter.lit, gibbous.lit);
  EXPECT_LT(gibbous.lit, full.lit);
  // A quarter: the half of the disc right of its middle column (7 pixels).
  EXPECT_EQ(quarter.litLeft, 0);
  EXPECT_EQ(quarter.lit, (disc - 7) / 2);
}

TEST(MoonGlyph, LitOnTheSunsSide) {
  // Waxing, the Sun stands west of the Moon: to the right on the chart.
  const Counts waxing = drawMoon(0.3f, true), waning = drawMoon(0.3f, false);
  EXPECT_GT(waxing.litRight, 0);
  EXPECT_EQ(waxing.litLeft, 0);
  EXPECT_GT(waning.litLeft, 0);
  EXPECT_EQ(waning.litRight, 0);
  EXPECT_EQ(waxing.lit, waning.lit);
}

TEST(BodyGlyph, SunAndPlanetShapes) {
  auto screen = std::make_unique<Screen>();
  screen->setScreenMode();
  Body sun;
  sun.glyph = BodyGlyph::Sun;
  sun.colour = 14;
  drawBodyGlyph(*screen, sun, kX, kY);
  EXPECT_EQ(screen->at(kX, kY), 14);
  EXPECT_EQ(screen->at(kX + 5, kY), 14) << "a ray";
  EXPECT_EQ(screen->at(kX + 4, kY), 0) << "between the disc and the ray";
  Body mars;
  mars.glyph = BodyGlyph::Planet;
  mars.colour = 12;
  drawBodyGlyph(*screen, mars, 200, 200);
  EXPECT_EQ(screen->at(200, 200), 12);
  EXPECT_EQ(screen->at(202, 200), 12);
  EXPECT_EQ(screen->at(200, 198), 12);
  EXPECT_EQ(screen->at(201, 201), 12);
  EXPECT_EQ(screen->at(201, 200), 0) << "a diamond outline around its dot";
  // Near the edge of the screen nothing is drawn off it.
  drawBodyGlyph(*screen, sun, 0, 0);
  EXPECT_EQ(screen->at(0, 0), 14);
}

}  // namespace
