// Paper sizes (named, and the system's through libpaper) and the page layout
// that turns the paper to fit the field.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "output/vector/page_layout.h"
#include "output/vector/paper.h"

namespace {

TEST(Paper, NamedSizesInPoints) {
  EXPECT_NEAR(namedPaper("a4")->width, 595.28, 0.01);
  EXPECT_NEAR(namedPaper("A4")->height, 841.89, 0.01);
  EXPECT_EQ(namedPaper("Letter")->width, 612);
  EXPECT_NEAR(namedPaper("a3")->height, 1190.55, 0.01);
  EXPECT_FALSE(namedPaper("b5"));
  EXPECT_FALSE(namedPaper(""));
}

// libpaper reads PAPERSIZE first, then the file PAPERCONF names.
TEST(Paper, SystemDefaultFromLibpaper) {
  const char* saved = std::getenv("PAPERSIZE");
  const std::string keep = saved ? saved : "";
  ::setenv("PAPERSIZE", "letter", 1);
  EXPECT_EQ(systemPaper().name, "letter");
  EXPECT_EQ(paperFor("").width, 612);
  EXPECT_EQ(paperFor("a3").name, "a3");
  ::unsetenv("PAPERSIZE");
  const auto conf = std::filesystem::temp_directory_path() / "skydraft-papersize-test";
  std::ofstream(conf) << "a3\n";
  ::setenv("PAPERCONF", conf.c_str(), 1);
  EXPECT_EQ(systemPaper().name, "a3");
  ::unsetenv("PAPERCONF");
  std::filesystem::remove(conf);
  if (saved) ::setenv("PAPERSIZE", keep.c_str(), 1);
}

TEST(PageLayout, TurnsThePaperToTheField) {
  const Paper a4 = *namedPaper("a4");
  const PageLayout wide = layoutPage(a4, 640.0 / 470);
  EXPECT_TRUE(wide.landscape);
  EXPECT_NEAR(wide.width, 841.89, 0.01);
  const PageLayout tall = layoutPage(a4, 0.7);
  EXPECT_FALSE(tall.landscape);
  const struct {
    PageLayout l;
    double aspect;
  } cases[] = {{wide, 640.0 / 470}, {tall, 0.7}};
  for (const auto& [l, aspect] : cases) {
    EXPECT_NEAR(l.frame.w / l.frame.h, aspect, 1e-9);
    // Everything on the page, the title above the frame and the keys below.
    EXPECT_GE(l.frame.x, 28 + kEdgeBand - 1e-9);
    EXPECT_LE(l.frame.right(), l.width - 28 - kEdgeBand + 1e-9);
    EXPECT_LE(l.title.bottom(), l.frame.y - kEdgeBand + 1e-9);
    EXPECT_GE(l.keys.y, l.frame.bottom() + kEdgeBand - 1e-9);
    EXPECT_LE(l.keys.bottom(), l.height - 28 + 1e-9);
  }
}

}  // namespace
