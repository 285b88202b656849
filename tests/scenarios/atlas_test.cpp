// The whole-sky atlas: every catalogue star drawn on some page (from where
// the discs were placed), the page count from pdfinfo, the star names from
// pdftotext, the pages each edge names, and the command line.
#include "output/vector/atlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/chart_session.h"
#include "support/fixture_dir.h"
#include "support/run_command.h"

namespace {

namespace fs = std::filesystem;

struct AtlasOfTheBundledSky : ::testing::Test {
  static void SetUpTestSuite() {
    session = new ChartSession(SKYDRAFT_SOURCE_DIR "/data");
    atlas = new Atlas(makeAtlas(**session, *namedPaper("a4")));
  }
  static void TearDownTestSuite() {
    delete atlas;
    delete session;
  }
  static ChartSession* session;
  static Atlas* atlas;
};
ChartSession* AtlasOfTheBundledSky::session = nullptr;
Atlas* AtlasOfTheBundledSky::atlas = nullptr;

TEST_F(AtlasOfTheBundledSky, EveryStarLiesOnAPage) {
  ASSERT_FALSE(atlas->bytes.empty()) << atlas->error;
  const StarTable& st = (*session)->stars;
  ASSERT_GT(st.starCount, 1000);
  std::vector<int> pagesOf(st.starCount + 1, 0);
  for (const AtlasPage& page : atlas->pages) {
    for (const PlacedStar& s : page.stars) {
      if (page.frame.contains(s.x, s.y)) ++pagesOf[s.index];
    }
  }
  for (int i = 1; i <= st.starCount; ++i) {
    EXPECT_GT(pagesOf[i], 0) << st.starId[i] << " is on no page";
  }
}

TEST_F(AtlasOfTheBundledSky, EdgesNameTheNeighbouringPages) {
  ASSERT_EQ(atlas->pages.size(), 30u);
  // The north cap borders only the northern ring, pages 3 to 10.
  const AtlasPage& cap = atlas->pages[0];
  ASSERT_EQ(cap.cell.page, 2);
  EXPECT_GE(cap.neighbours.size(), 4u);
  for (const int n : cap.neighbours) EXPECT_TRUE(n >= 3 && n <= 10) << n;
  // The equatorial chart of 0 h to 2 h: 2 h to 4 h on its left (east), 22 h
  // to 24 h on its right, the rings above and below.
  const AtlasPage& first = atlas->pages[9];
  ASSERT_EQ(first.cell.page, 11);
  const std::set<int> names(first.neighbours.begin(), first.neighbours.end());
  for (const int n : {12, 22, 3, 23}) EXPECT_EQ(names.count(n), 1u) << n;
  EXPECT_EQ(names.count(11), 0u);
}

TEST_F(AtlasOfTheBundledSky, PdfHasTheKeyAndEveryChartAndTheNames) {
  if (!onPath("pdfinfo") || !onPath("pdftotext")) GTEST_SKIP() << "poppler-utils is not installed";
  const fs::path dir = makeFixtureDir("atlas", {});
  std::ofstream(dir / "atlas.pdf", std::ios::binary) << atlas->bytes;
  std::string info, text;
  ASSERT_EQ(runCapturing({"pdfinfo", "atlas.pdf"}, dir, info), 0);
  EXPECT_NE(info.find("Pages:           31\n"), std::string::npos) << info;
  ASSERT_EQ(runCapturing({"pdftotext", "atlas.pdf", "-"}, dir, text), 0);
  // The titles name each page's cell, the caps' included.
  for (const char* title :
       {"the north polar cap, Dec +60\u00B0 to +90\u00B0",
        "RA 0h to 3h, Dec +20\u00B0 to +60\u00B0", "RA 22h to 24h, Dec \u201320\u00B0 to +20\u00B0",
        "the south polar cap, Dec \u201390\u00B0 to \u201360\u00B0"}) {
    EXPECT_NE(text.find(title), std::string::npos) << title;
  }
  // Every named star of the catalogue is named on some page.
  const Program& p = **session;
  for (int k = 1; k <= p.text.starNameCount; ++k) {
    const std::string& line = p.text.starNames[k];
    if (line.size() <= 7 || p.stars.indexOf(line.substr(0, 6)) == 0) continue;
    std::string name = line.substr(7);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\r')) name.pop_back();
    if (name.find_first_of("\x80\xFF") != std::string::npos) continue;  // not plain ASCII
    EXPECT_NE(text.find(name), std::string::npos) << name;
  }
  fs::remove_all(dir);
}

TEST(AtlasCommand, WritesThePdfAndFailsCleanlyWithoutData) {
  if (!onPath("pdfinfo")) GTEST_SKIP() << "poppler-utils is not installed";
  const fs::path dir = makeFixtureDir("atlas-cli", {});
  ASSERT_EQ(
      runIn({SKYDRAFT_EXE, "--atlas", "sky.pdf", "--paper", "letter", SKYDRAFT_SOURCE_DIR "/data"},
            dir),
      0);
  std::string info;
  ASSERT_EQ(runCapturing({"pdfinfo", "sky.pdf"}, dir, info), 0);
  EXPECT_NE(info.find("Pages:           31\n"), std::string::npos) << info;
  EXPECT_NE(info.find("(letter)"), std::string::npos) << info;
  EXPECT_EQ(runIn({SKYDRAFT_EXE, "--atlas", "none.pdf", (dir / "no-such-sky").string()}, dir), 1);
  EXPECT_FALSE(fs::exists(dir / "none.pdf"));
  EXPECT_EQ(
      runIn({SKYDRAFT_EXE, "--atlas", "x.pdf", "--headless", SKYDRAFT_SOURCE_DIR "/data"}, dir), 2);
  fs::remove_all(dir);
}

// On a terminal the atlas counts its pages on one line of stderr; elsewhere
// (as in the test above) it says nothing while it works.
TEST(AtlasCommand, ProgressLineOnATerminal) {
  if (!onPath("script")) GTEST_SKIP() << "script (util-linux) is not installed";
  const fs::path dir = makeFixtureDir("atlas-tty", {});
  std::string out;
  const std::string command =
      std::string("'") + SKYDRAFT_EXE + "' --atlas sky.pdf '" + SKYDRAFT_SOURCE_DIR + "/data'";
  ASSERT_EQ(runCapturing({"script", "-qec", command, "/dev/null"}, dir, out), 0);
  EXPECT_NE(out.find("\rskydraft: atlas page 31 of 31\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("skydraft: atlas page 1 of 31"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir / "sky.pdf"));
  fs::remove_all(dir);
}

}  // namespace
