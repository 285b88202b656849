// showBanner: the rows, columns and colours of the banner on the first chart
// and before the new-coordinates prompts.
#include "render/banner.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/crosshair.h"
#include "support/cell_colours.h"
#include "support/test_host.h"

namespace {

// One run of text in a single colour. Rows and columns count from 1, as the text cells do, and
// colour uses the hex digits of coloursAt, so 'a' is 10 and 'e' is 14.
struct Line {
  int row, column;
  std::string text;
  char colour;  // one colour digit for every non-blank cell
};

// The caller must do this before showBanner. The centre is picked to read easily in the closing
// readout: 5.5 hours becomes 5h30' and 45.25 degrees becomes 45 degrees 15'.
void setUp(Program& p, int firstPass) {
  p.names.programName = "SKYDRAFT";
  p.names.systemText = "80286/80386 Computer with VGA";
  p.names.versionText = "8911";
  p.names.creditLine1 = "First line!";  // 11 columns: (80 - 11) / 2 = 34.5 -> 34
  p.names.creditLine2 = "Second ln";    // 9 columns: 35.5 -> 36
  p.view.mode.firstPass = static_cast<int16_t>(firstPass);
  p.view.field.centerRa = 5.5f;
  p.view.field.centerDec = 45.25f;
}

// Blanks map to '0' because coloursAt reports 0 for an empty cell, so "Second ln" in '7' gives
// "777777077".
std::string colourRun(const std::string& text, char colour) {
  std::string s;
  for (char c : text) s += c == ' ' ? '0' : colour;
  return s;
}

// An absent line must read as blanks over its whole length, so a partly printed text fails as
// well.
void expectLine(const Screen& screen, const Line& l, bool present, int firstPass) {
  const int n = static_cast<int>(l.text.size());
  const std::string label =
      "row " + std::to_string(l.row) + " firstPass " + std::to_string(firstPass);
  if (present) {
    EXPECT_EQ(textAt(screen, l.row, l.column, n), l.text) << label;
    EXPECT_EQ(coloursAt(screen, l.row, l.column, n), colourRun(l.text, l.colour)) << label;
  } else {
    EXPECT_EQ(textAt(screen, l.row, l.column, n), std::string(n, ' ')) << label;
  }
}

TEST(Banner, RowsOnTheFirstPassAndLater) {
  // A row that changes colour needs two entries: SKYDRAFT fills columns 17 to 24 and the system
  // text goes on at 25 with its own leading blank.
  const Line always[] = {
      {5, 17, "SKYDRAFT", 'a'},
      {5, 25, " for the 80286/80386 Computer with VGA", 'e'},
      {7, 36, "Second ln", '7'},
      {9, 34, "First line!", '7'},
      {40, 18, "SKYDRAFT plots a stereographic map of the sky", '2'},
      {41, 27, "using an ASCII star database", '2'},
      {42, 23, "for the region and field you select.", '2'},
  };
  const Line firstOnly[] = {
      {22, 23, "Constellation Ursa Major", '6'},
      {47, 33, "Press F1 for HELP", '4'},
      {60, 50, "Version 8911", '9'},
  };
  for (int firstPass : {1, 0}) {
    // A fresh program for each pass, so text from the first pass cannot remain on the screen of
    // the second.
    TestProgram t;
    setUp(*t, firstPass);
    showBanner(*t);
    for (const Line& l : always) expectLine(t->screen, l, true, firstPass);
    for (const Line& l : firstOnly) expectLine(t->screen, l, firstPass == 1, firstPass);
    // The readout of the current centre ends the banner.
    EXPECT_EQ(textAt(t->screen, 60, 1, 42),
              "Current coordinates: RA= 5h30' DEC= 45\xF8"
              "15'")
        << "firstPass " << firstPass;
    EXPECT_EQ(t->screen.textColor(), 6);
    // Only the first pass shows the crosshair again.
    EXPECT_EQ(t->view.cross.crossShown, firstPass) << "firstPass " << firstPass;
    // One pixel right of the map centre (320, 235), on an arm of the crosshair.
    EXPECT_EQ(t->screen.at(321, 235), firstPass ? 12 : 0);
  }
}

TEST(Banner, HidesAShownCrosshairFirst) {
  TestProgram t;
  setUp(*t, 0);
  t->view.cross.crossX = 100;
  t->view.cross.crossY = 100;
  // Put down before the crosshair covers it, so the last check proves that hiding brings back the
  // old pixel and does not just blank it.
  t->screen.setPixel(101, 100, 5);
  showCrosshair(*t);
  ASSERT_EQ(t->screen.at(101, 100), 12);
  showBanner(*t);
  EXPECT_EQ(t->view.cross.crossShown, 0);
  EXPECT_EQ(t->screen.at(101, 100), 5);
}

TEST(Banner, MessageAreaClearedBeforeTheVersion) {
  TestProgram t;
  setUp(*t, 1);
  // Fills columns 1 to 62. The readout then takes 1 to 42 and the twelve characters of the version
  // 50 to 61, which leaves the cells checked below.
  t->screen.locateText(60, 1, 0);
  t->screen.printText(std::string(62, 'Z'));
  showBanner(*t);
  // Columns 43-49 were blanked and not written again; 62 is past the version.
  EXPECT_EQ(textAt(t->screen, 60, 43, 7), std::string(7, ' '));
  EXPECT_EQ(textAt(t->screen, 60, 62, 1), " ");
}

}  // namespace
