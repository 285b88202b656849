// The interactive chart driven from key scripts on the bundled sky, read back
// from the pixels: lookups, identification by key and by click, colouring
// with a figure, and the constellation list screen.
#include <gtest/gtest.h>

#include "scenarios/scenario.h"
#include "support/screen_text.h"

namespace {

// Every replot with the grid on polls 35 times for the grid's cancel key.
constexpr const char* kAfterChart = "idle 35 ";

ScenarioRun runOnBundledSky(const std::string& keys, bool mouse = false) {
  return runScenario(kAfterChart + keys, std::filesystem::path(SKYDRAFT_SOURCE_DIR), "data", mouse);
}

TEST(Interactive, StarLookupCentresAndNamesTheStar) {
  ScenarioRun run = runOnBundledSky("F8 \"alpuma\" idle 35 idle 1");
  const Screen& s = run.screen();
  ASSERT_EQ(run.exitStatus, 0);
  EXPECT_EQ(textAt(s, 60, 1, 16), "ALPUMA Dubhe RA=");
  EXPECT_EQ(cellColour(s, 60, 1), 10);
  EXPECT_EQ(cellColour(s, 60, 8), 11);
  // The star at the map centre, light green, under the crosshair's gap.
  EXPECT_EQ(s.at(320, 235), 10);
}

// The identifiers of stars that share a Bayer letter: a digit in the
// letter's third place, or the Flamsteed number; typed in any case.
TEST(Interactive, StarLookupFindsTheIdentifiersOfLetterGroups) {
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"pi3ori", "PI3ORI Tabit RA="}, {"Pi5Ori", "PI5ORI   RA="}, {"001eri", "001ERI   RA="}};
  for (const auto& c : cases) {
    ScenarioRun run = runOnBundledSky(std::string("F8 \"") + c.typed + "\" idle 35 idle 1");
    EXPECT_EQ(textAt(run.screen(), 60, 1, static_cast<int>(std::string(c.shown).size())), c.shown)
        << c.typed;
    EXPECT_EQ(run.screen().at(320, 235), 10) << c.typed;
  }
}

TEST(Interactive, UnknownStarIsRefused) {
  ScenarioRun run = runOnBundledSky("F8 \"NOSUCH\"");
  EXPECT_EQ(textAt(run.screen(), 60, 1, 15), "No star: NOSUCH");
  EXPECT_EQ(run.host->beepCount(), 2);  // the first chart's and the refusal's
}

TEST(Interactive, IdentifyByKeyAndByClickName) {
  ScenarioRun byKey = runOnBundledSky("S");
  const std::string row = rowText(byKey.screen(), 60);
  EXPECT_NE(row.find(" RA="), std::string::npos) << row;
  EXPECT_EQ(cellColour(byKey.screen(), 60, 1), 10) << row;

  ScenarioRun byClick = runOnBundledSky("click 320 235 idle 2", true);
  EXPECT_EQ(rowText(byClick.screen(), 60).substr(0, 30), row.substr(0, 30));
}

TEST(Interactive, ColouringInDrawModeDrawsTheFigure) {
  ScenarioRun plain = runOnBundledSky("F9 \"ori\" idle 35 idle 1");
  ScenarioRun drawn = runOnBundledSky("F6 F9 \"ori\" idle 35 idle 1");
  for (ScenarioRun* run : {&plain, &drawn}) {
    EXPECT_EQ(textAt(run->screen(), 60, 1, 9), "ORI Orion");
    EXPECT_EQ(cellColour(run->screen(), 60, 1), 2);
    EXPECT_EQ(textAt(run->screen(), 60, 45, 3), "ORI");  // legend slot 2
    EXPECT_EQ(cellColour(run->screen(), 60, 45), 13);
    EXPECT_GT(countColour(run->screen(), 13), 40);
  }
  // Only DRAW mode draws Orion's figure: far more red than the crosshair.
  EXPECT_EQ(countColour(plain.screen(), 12), 20);
  EXPECT_GT(countColour(drawn.screen(), 12), 20 + 200);
}

TEST(Interactive, ListScreenPagesAndAChoiceFromIt) {
  ScenarioRun list = runOnBundledSky("F10 Enter");
  const Screen& s = list.screen();
  EXPECT_EQ(textAt(s, 3, 1, 27), "*** NORTHERN CONSTELLATIONS");
  EXPECT_EQ(textAt(s, 24, 1, 18), "Names marked with ");
  EXPECT_EQ(textAt(s, 27, 1, 31), "Enter 3-letter abbreviation or ");

  // F7 chosen on the list screen repaints the whole chart with the colour.
  ScenarioRun chosen = runOnBundledSky("F7 Enter \"LYR\"");
  EXPECT_EQ(chosen.screen().at(0, 0), 15);  // repainted: white border
  EXPECT_EQ(textAt(chosen.screen(), 60, 45, 3), "LYR");
  EXPECT_EQ(textAt(chosen.screen(), 60, 41, 3), "UMA");
}

TEST(Interactive, ZoomAndPanInPanMode) {
  ScenarioRun run = runOnBundledSky("F2 PgUp idle 35 Right idle 35 idle 1");
  EXPECT_EQ(textAt(run.screen(), 60, 69, 12), "  80\xF8 PAN   ");
}

}  // namespace
