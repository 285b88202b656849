// The first chart, drawn with no question asked: loading page, the field
// framed on Ursa Major, its stars yellow, the Dipper in red, grid, banner,
// status row, one beep and the crosshair at the centre.
#include <gtest/gtest.h>

#include "control/continuations.h"
#include "control/startup.h"
#include "platform/headless/key_script.h"
#include "scenarios/scenario.h"
#include "support/screen_text.h"

namespace {

TEST(FirstChart, FixtureSky) {
  const auto dir = makeFixtureSky();
  ScenarioRun run = runScenario("", dir);
  const Screen& s = run.screen();
  ASSERT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.host->beepCount(), 1);

  // Banner over the chart.
  EXPECT_EQ(textAt(s, 5, 17, 46), "SKYDRAFT for the 80286/80386 Computer with VGA");
  EXPECT_EQ(cellColour(s, 5, 17), 10);
  EXPECT_EQ(cellColour(s, 5, 27), 14);
  EXPECT_EQ(textAt(s, 22, 23, 24), "Constellation Ursa Major");
  EXPECT_EQ(cellColour(s, 22, 23), 6);
  EXPECT_EQ(textAt(s, 40, 18, 45), "SKYDRAFT plots a stereographic map of the sky");
  EXPECT_EQ(textAt(s, 41, 27, 28), "using an ASCII star database");
  EXPECT_EQ(textAt(s, 42, 23, 36), "for the region and field you select.");
  EXPECT_EQ(textAt(s, 47, 33, 17), "Press F1 for HELP");
  EXPECT_EQ(cellColour(s, 47, 33), 4);

  // Status row: the readout, the version, the fields.
  EXPECT_EQ(textAt(s, 60, 1, 24), "Current coordinates: RA=");
  EXPECT_EQ(textAt(s, 60, 50, 12), "Version 8911");
  EXPECT_EQ(cellColour(s, 60, 50), 9);
  EXPECT_EQ(textAt(s, 60, 69, 12), " 120\xF8 CURSOR");
  EXPECT_EQ(cellColour(s, 60, 75), 2);

  // The seven Dipper stars are yellow, Vega (off the field or not) is not.
  EXPECT_GT(countColour(s, 14), 7 * 3);
  // Grey border, grid dots in both colours.
  EXPECT_EQ(s.at(0, 0), 7);
  EXPECT_EQ(s.at(639, 469), 7);
  EXPECT_GT(countColour(s, 1), 500);
  EXPECT_GT(countColour(s, 9), 50);
  // The red crosshair at the map centre, its centre pixel never drawn.
  for (int d = 1; d <= 5; ++d) {
    EXPECT_EQ(s.at(320 - d, 235), 12);
    EXPECT_EQ(s.at(320, 235 + d), 12);
  }
  // The Dipper figure: red lines beyond the 20 crosshair pixels.
  EXPECT_GT(countColour(s, 12), 20 + 100);
}

// The same first pass driven one continuation at a time, so that the cached
// positions can be checked against the red figure between them.
TEST(FirstChart, DipperJoinsTheSevenStarsInOrder) {
  const auto dir = makeFixtureSky();
  auto script = KeyScript{};
  HeadlessHost host(script);
  Machine machine(host, dir);
  auto program = std::make_unique<Program>(machine);
  Program& p = *program;
  Next n = startUp(p, "");
  while (n != Next::CommandLoop && n != Next::Quit) n = step(p, n);
  ASSERT_EQ(n, Next::CommandLoop);
  EXPECT_EQ(p.view.mode.drawMode, -1);
  EXPECT_EQ(p.view.mode.firstPass, 0);
  EXPECT_EQ(p.view.colouring.constAbbrev, "UMA");
  EXPECT_EQ(p.view.colouring.legendSlot, 2);
  EXPECT_EQ(p.text.legendAbbrev[1], "UMA");
  EXPECT_FLOAT_EQ(p.view.field.homeRa, 11.15f);  // home is the built-in field,
  EXPECT_NE(p.view.field.centerRa, 11.15f);      // the chart is framed on UMA
  for (int i = 1; i <= 7; ++i) {
    ASSERT_GE(p.stars.starX[i], 0) << p.stars.starId[i];
    EXPECT_EQ(p.stars.starColor[i], 14);
    EXPECT_EQ(p.screen.at(p.stars.starX[i], p.stars.starY[i]), 14);
  }
  EXPECT_EQ(p.stars.starColor[8], 15);
  // Midpoints of consecutive Dipper stars are red (unless a glyph sits there).
  for (int i = 1; i < 7; ++i) {
    const int mx = (p.stars.starX[i] + p.stars.starX[i + 1]) / 2;
    const int my = (p.stars.starY[i] + p.stars.starY[i + 1]) / 2;
    int red = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) red += p.screen.at(mx + dx, my + dy) == 12;
    }
    EXPECT_GT(red, 0) << p.stars.starId[i] << " - " << p.stars.starId[i + 1];
  }
}

TEST(FirstChart, MissingFileEndsTheProgram) {
  const auto dir =
      makeFixtureDir("missing", {{"SKYDRAFT.DAT", "ALPUMA 11037+6145  1.8 04301\r\n"}});
  ScenarioRun run = runScenario("", dir);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(countColour(run.screen(), 14), 0);  // no chart
}

TEST(FirstChart, BundledSky) {
  const auto source = std::filesystem::path(SKYDRAFT_SOURCE_DIR);
  ScenarioRun run = runScenario("", source, "data");
  const Screen& s = run.screen();
  ASSERT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.host->beepCount(), 1);
  EXPECT_EQ(textAt(s, 22, 23, 24), "Constellation Ursa Major");
  EXPECT_EQ(textAt(s, 60, 50, 12), "Version 8911");
  EXPECT_GT(countColour(s, 14), 50);  // the stars of Ursa Major
  EXPECT_GT(countColour(s, 15) + countColour(s, 7), 500);
  EXPECT_GT(countColour(s, 12), 20 + 80);  // crosshair and the Dipper
}

}  // namespace

// Without any UMA star the first pass ends in the refusal and the list
// screen; Esc there draws the first chart about the built-in field.
TEST(FirstChart, WithoutUrsaMajorEscFromTheListPlotsASoundChart) {
  const auto dir = makeFixtureDir(
      "no-uma",
      {{"SKYDRAFT.DAT", "ALPLYR 18369+3847  0.0 07001\r\nALPBOO 14157+1911 -0.1 05340\r\n"},
       {"SKYDRAFT.NAM", ""},
       {"SKYDRAFT.CON", "LYR Lyra *\r\n"},
       {"SKYDRAFT.LIN", ""}});
  ScenarioRun list = runScenario("", dir);
  EXPECT_EQ(textAt(list.screen(), 27, 1, 31), "Enter 3-letter abbreviation or ");
  EXPECT_EQ(list.host->beepCount(), 2);

  ScenarioRun run = runScenario("Esc idle 35", dir);
  const Screen& s = run.screen();
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.host->beepCount(), 3);  // the refusal's two and the first chart's
  EXPECT_EQ(textAt(s, 22, 23, 24), "Constellation Ursa Major");
  EXPECT_EQ(s.at(0, 0), 7);  // plotted, not repainted
  EXPECT_EQ(s.at(0, 1), 7);
  // Both stars are placed and drawn where they belong, not at (0, 0).
  EXPECT_GT(countColour(s, 15), 5);
  EXPECT_EQ(textAt(s, 60, 65, 4), "   2");
}
