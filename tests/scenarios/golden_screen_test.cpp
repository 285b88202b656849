// The whole first chart of the bundled sky, pixel for pixel, against a golden
// screen. After an intended change, regenerate it with
//   SKYDRAFT_UPDATE_GOLDEN=1 ctest -R GoldenScreen
// and look at tests/golden/first_chart.png before committing it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/headless/png_file.h"
#include "support/png_read.h"
#include "scenarios/scenario.h"

namespace {

const std::filesystem::path kGolden =
    std::filesystem::path(SKYDRAFT_SOURCE_DIR) / "tests/golden/first_chart.png";

TEST(GoldenScreen, FirstChartOfTheBundledSky) {
  ScenarioRun run = runScenario("", SKYDRAFT_SOURCE_DIR, "data");
  ASSERT_EQ(run.exitStatus, 0);
  const Screen& screen = run.screen();

  if (std::getenv("SKYDRAFT_UPDATE_GOLDEN") != nullptr) {
    std::string error;
    ASSERT_TRUE(writePng(kGolden, screen, error)) << error;
    GTEST_SKIP() << "golden screen written: " << kGolden;
  }

  const auto golden = readPngIndices(kGolden);
  ASSERT_TRUE(golden.has_value()) << "no golden screen at " << kGolden;
  ASSERT_EQ(golden->size(), screen.pixels().size());
  int differing = 0;
  int firstX = -1, firstY = -1;
  for (std::size_t i = 0; i < golden->size(); ++i) {
    if ((*golden)[i] == screen.pixels()[i]) continue;
    if (differing++ == 0) {
      firstX = static_cast<int>(i % Screen::kWidth);
      firstY = static_cast<int>(i / Screen::kWidth);
    }
  }
  EXPECT_EQ(differing, 0) << "first difference at (" << firstX << ", " << firstY << ")";
}

}  // namespace
