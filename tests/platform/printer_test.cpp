// The --printer destinations as written by a user, and the PCL reader the
// preview is printed from.
#include "platform/printer.h"

#include <gtest/gtest.h>

#include "platform/pcl_page.h"

namespace {

TEST(PrinterDestination, ParsesWhatAUserWrites) {
  using Kind = PrinterDestination::Kind;
  const struct {
    const char* text;
    bool ok;
    Kind kind;
    const char* queue;
    const char* path;
  } cases[] = {
      {"lp", true, Kind::Lp, "", ""},
      {"lp:office-2", true, Kind::Lp, "office-2", ""},
      {"lp:we'ird;q", true, Kind::Lp, "we'ird;q", ""},
      {"file:out.prn", true, Kind::File, "", "out.prn"},
      {"file:/dev/usb/lp0", true, Kind::File, "", "/dev/usb/lp0"},
      {"png:page.png", true, Kind::Png, "", "page.png"},
      {"png:a:b.png", true, Kind::Png, "", "a:b.png"},
      {"pdf:chart.pdf", true, Kind::Pdf, "", "chart.pdf"},
      {"svg:/tmp/c.svg", true, Kind::Svg, "", "/tmp/c.svg"},
      {"pdf:", false, Kind::Default, "", ""},
      {"svg:", false, Kind::Default, "", ""},
      {"lp:", false, Kind::Default, "", ""},
      {"lp:-h", false, Kind::Default, "", ""},  // would read as an option
      {"lp:two words", false, Kind::Default, "", ""},
      {"lp:a/b", false, Kind::Default, "", ""},
      {"file:", false, Kind::Default, "", ""},
      {"png:", false, Kind::Default, "", ""},
      {"LPT1:", false, Kind::Default, "", ""},
      {"", false, Kind::Default, "", ""},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto d = PrinterDestination::parse(c.text, error);
    ASSERT_EQ(d.has_value(), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_FALSE(error.empty()) << c.text;
      continue;
    }
    EXPECT_EQ(d->kind, c.kind) << c.text;
    EXPECT_EQ(d->queue, c.queue) << c.text;
    EXPECT_EQ(d->path, c.path) << c.text;
  }
}

TEST(PclPage, ReadsTheRasterCommandsAndSkipsOthers) {
  // A reset (ESC E) and a font transfer (ESC ( s 3 W and its 3 bytes) are
  // passed over; an empty raster row still counts as a row.
  const std::string job = std::string("\x1b") + "E" + "\x1b&a5L" + "\x1b(s3W" + "abc" +
                          "\x1b*t150R" + "\x1b*r1A" + "\x1b*b2W" + "\xF0\x0F" + "\x1b*b0W" +
                          "\x1b*rB" + "\f";
  std::string error;
  const auto page = decodePclJob(job, error);
  ASSERT_TRUE(page) << error;
  EXPECT_EQ(page->leftMarginColumns, 5);
  EXPECT_EQ(page->resolution, 150);
  ASSERT_EQ(page->rows.size(), 2u);
  EXPECT_EQ(page->rows[0], "\xF0\x0F");
  EXPECT_EQ(page->rows[1], "");
  EXPECT_EQ(page->formFeeds, 1);
  EXPECT_EQ(page->textBytes, 0);
}

TEST(PclPage, RefusesJobsThatAreCutOff) {
  for (const std::string& job : {std::string("\x1b"), std::string("\x1b*b80W") + "short",
                                 std::string("\x1b*t100"), std::string("\x1b*t1\x01")}) {
    std::string error;
    EXPECT_FALSE(decodePclJob(job, error)) << job.size();
    EXPECT_FALSE(error.empty());
  }
}

TEST(PclPage, RowsOfAnotherResolutionAreScaledTo100Dpi) {
  PclPage page;
  page.resolution = 50;
  page.rows = {std::string("\x80", 1)};
  const auto dots = renderPage(page);
  // One dot at 50 dpi covers 2 x 2 dots at 100 dpi, at the top-left corner of
  // the printable area (no margin, half an inch down).
  int black = 0;
  for (unsigned char d : dots) black += d;
  EXPECT_EQ(black, 4);
  EXPECT_EQ(dots[50 * kPageWidthDots + 0], 1);
  EXPECT_EQ(dots[51 * kPageWidthDots + 1], 1);
}

}  // namespace
