// lookupStar: the entry rules, the exact search and the new chart's centre.
#include "lookup/star_lookup.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/screen_text.h"
#include "support/test_host.h"

namespace {

// Numbers stars from 1, in catalogue order. The identifier is stored as given, so trailing spaces
// count in the search.
void addStar(Program& p, const char* id, float raHours, float decDegrees) {
  const int i = ++p.stars.starCount;
  p.stars.starId[i] = id;
  p.stars.starRa[i] = raHours * kHoursToRadians;
  p.stars.starDec[i] = static_cast<float>(decDegrees * kDegreesToRadians);
  p.stars.starColor[i] = 15;
}

struct LookupCase {
  std::vector<std::string> keys;
  Next want;
  const char* row;  // the status row from column 1 afterwards
};

// The sixth accepted character starts the search without Enter; Enter or Esc before that cancels.
// Letters are folded to capitals and spaces are kept, so "HR 12 " needs its last space. Backspace,
// Up and F1 are dropped without a beep: the A typed before them stays, and five more letters
// complete ALPUMA.
TEST(LookupStar, EntryRules) {
  // Special keys arrive as two characters, a NUL and a code. The braces build both; a string
  // literal would end at the NUL.
  const std::string up{'\0', 72}, f1{'\0', 59};
  const LookupCase cases[] = {
      {{"a", "l", "p", "u", "m", "a"}, Next::ReplotChart, "Enter STAR NAME: ALPUMA"},
      {{"A", "l", "p", "U", "M", "a"}, Next::ReplotChart, "Enter STAR NAME: ALPUMA"},
      {{"A", "\b", up, f1, "L", "P", "U", "M", "A"}, Next::ReplotChart, "Enter STAR NAME: ALPUMA"},
      {{"H", "R", " ", "1", "2", " "}, Next::ReplotChart, "Enter STAR NAME: HR 12 "},
      {{"A", "L", "P", "\x1b"}, Next::CommandLoop, "Cancelled ...   "},
      {{"A", "L", "P", "\r"}, Next::CommandLoop, "Cancelled ...   "},
      {{"x", "y", "z", "x", "y", "z"}, Next::CommandLoop, "No star: XYZXYZ"},
      {{"A", "L"}, Next::Quit, "Enter STAR NAME: AL"},  // input ended meanwhile
  };
  for (const LookupCase& c : cases) {
    TestProgram t;
    addStar(*t, "ALPUMA", 11, 61);
    addStar(*t, "HR 12 ", 1, 1);
    t->view.foundStar = 2;  // an earlier identification
    for (const std::string& k : c.keys) t.host.pushKey(k);
    EXPECT_EQ(lookupStar(*t), c.want) << c.row;
    const std::string row = c.row;
    EXPECT_EQ(textAt(t->screen, 60, 1, static_cast<int>(row.size())), row);
    const bool notFound = row.rfind("No star", 0) == 0;
    EXPECT_EQ(t.host.beeps, notFound ? 1 : 0) << row;
    // A failed search also clears the earlier identification, set to 2 above, so that no old star
    // stays marked as found.
    if (notFound) {
      EXPECT_EQ(t->view.foundStar, 0) << row;
    }
    EXPECT_EQ(t->view.pending.showIdentPending, c.want == Next::ReplotChart ? 1 : 0) << row;
  }
}

TEST(LookupStar, TheEchoIsYellowAndTheRefusalsRed) {
  TestProgram t;
  for (const char* k : {"Q", "Q", "Q", "Q", "Q", "Q"}) t.host.pushKey(k);
  lookupStar(*t);
  EXPECT_EQ(cellColour(t->screen, 60, 1), 12);
  // This program gets a single key, so the lookup stops with the entry still on the row. The
  // prompt "Enter STAR NAME: " takes 17 columns, which puts the echo at column 18.
  TestProgram echo;
  echo.host.pushKey("Q");
  lookupStar(*echo);
  EXPECT_EQ(cellColour(echo->screen, 60, 1), 7);
  EXPECT_EQ(cellColour(echo->screen, 60, 18), 14);
}

// A match widens a narrow field to 90 but never narrows a wider one. The tolerance on the centre,
// 2e-6, is far below the 0.000092 h by which the lookup's factor differs, so an exact 12 would
// fail.
TEST(LookupStar, FoundStarCentresAWideEnoughChart) {
  const struct { float width, wantWidth; } cases[] = {{45, 90}, {90, 90}, {120, 120}};
  for (const auto& c : cases) {
    TestProgram t;
    addStar(*t, "ALPAAA", 12, -30);
    addStar(*t, "ALPAAA", 5, 5);  // a duplicate later in the catalogue is never found
    t->view.field.fieldWidth = c.width;
    for (const char* k : {"A", "L", "P", "A", "A", "A"}) t.host.pushKey(k);
    EXPECT_EQ(lookupStar(*t), Next::ReplotChart);
    EXPECT_EQ(t->view.foundStar, 1);
    EXPECT_EQ(t->stars.starColor[1], 10);
    EXPECT_EQ(t->stars.starColor[2], 15);
    // The lookup's own factor: 12 h comes back as 12.000092 h.
    EXPECT_NEAR(t->view.field.centerRa, 12.000092, 2e-6);
    EXPECT_FLOAT_EQ(t->view.field.centerDec, -30);
    EXPECT_FLOAT_EQ(t->view.field.fieldWidth, c.wantWidth);
  }
}

}  // namespace
