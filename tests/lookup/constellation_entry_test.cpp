// The constellation entry loop and the pages of the list screen.
#include "lookup/constellation_entry.h"

#include <gtest/gtest.h>

#include "support/screen_text.h"
#include "support/test_host.h"

namespace {

void setNames(Program& p, std::initializer_list<const char*> lines) {
  int k = 0;
  for (const char* l : lines) p.text.constNames[++k] = l;
  p.text.constNameCount = k;
}

TEST(ConstellationEntry, TypedLettersAreFoldedAndStartTheMatch) {
  TestProgram t;
  for (const char* k : {"u", "x", "\b", "m", "a"}) t.host.pushKey(k);
  EXPECT_EQ(promptConstellation(*t), Next::ConstellationEntry);
  EXPECT_EQ(constellationEntry(*t), Next::MatchConstellation);
  EXPECT_EQ(t->view.colouring.constAbbrev, "UMA");
  EXPECT_EQ(textAt(t->screen, 60, 1, 25), "Enter Name or RETURN: UMA");
  EXPECT_EQ(cellColour(t->screen, 60, 23), 14);  // the colour the stars will get
}

TEST(ConstellationEntry, RefusedKeysBeepAndEscRepaints) {
  TestProgram t;
  for (const char* k : {" ", "\b"}) t.host.pushKey(k);
  t.host.pushKey(std::string{'\0', 72});  // Up
  t.host.pushKey("\x1b");
  t->view.mode.firstPass = 0;
  promptConstellation(*t);
  EXPECT_EQ(constellationEntry(*t), Next::RepaintChart);
  EXPECT_EQ(t.host.beeps, 3);
  EXPECT_TRUE(t->view.colouring.constAbbrev.empty());
  EXPECT_EQ(constellationEntry(*t), Next::Quit);  // input ended while waiting
}

TEST(ConstellationEntry, EscBeforeTheFirstChartPlotsIt) {
  TestProgram t;
  t.host.pushKey("\x1b");
  promptConstellation(*t);
  EXPECT_EQ(constellationEntry(*t), Next::ReplotChart);
}

TEST(ConstellationEntry, EnterAfterTwoLettersListsAndANewEntryFollows) {
  TestProgram t;
  setNames(*t, {"UMA Ursa Major *", "LYR Lyra *"});
  for (const char* k : {"U", "M", "\r", "l", "y", "r"}) t.host.pushKey(k);
  promptConstellation(*t);
  EXPECT_EQ(constellationEntry(*t), Next::MatchConstellation);
  EXPECT_EQ(t->view.colouring.constAbbrev, "LYR");
  EXPECT_EQ(t->view.colouring.fromListScreen, 1);
  EXPECT_EQ(textAt(t->screen, 27, 64, 3), "LYR");  // typed after the list's prompt
  EXPECT_EQ(cellColour(t->screen, 27, 64), 14);
}

TEST(ConstellationEntry, ListPagesStartAtHeadings) {
  TestProgram t;
  setNames(*t, {"*  Northern", "UMA Ursa Major *", "LYR Lyra *", "*  Southern", "CRU Crux", "XY"});
  showConstellationList(*t);
  const Screen& s = t->screen;
  EXPECT_EQ(textAt(s, 3, 1, 11), "*  Northern");
  EXPECT_EQ(cellColour(s, 3, 1), 6);
  EXPECT_EQ(cellColour(s, 3, 4), 2);  // first entry of the page in green
  EXPECT_EQ(textAt(s, 6, 1, 16), "UMA Ursa Major *");
  EXPECT_EQ(cellColour(s, 6, 1), 6);
  EXPECT_EQ(cellColour(s, 6, 5), 7);
  EXPECT_EQ(cellColour(s, 6, 16), 1);  // the Ptolemaic mark
  EXPECT_EQ(textAt(s, 7, 1, 10), "LYR Lyra *");
  EXPECT_EQ(textAt(s, 8, 1, 11), "           ");  // the heading waits for the next page
  EXPECT_EQ(t->view.colouring.listIndex, 4);
  EXPECT_EQ(textAt(s, 27, 1, 31), "Enter 3-letter abbreviation or ");
  EXPECT_EQ(cellColour(s, 27, 32), 12);

  showConstellationList(*t);
  EXPECT_EQ(textAt(s, 3, 1, 11), "*  Southern");
  EXPECT_EQ(textAt(s, 6, 1, 8), "CRU Crux");
  EXPECT_EQ(textAt(s, 7, 1, 2), "XY");        // shorter than four characters
  EXPECT_EQ(t->view.colouring.listIndex, 1);  // the next page starts again at line 1
}

TEST(ConstellationEntry, ColumnsHoldSeventeenLinesBelowTheFirst) {
  TestProgram t;
  std::vector<std::string> lines;
  for (int i = 0; i < 60; ++i) lines.push_back("C" + std::to_string(10 + i) + " Name");
  for (int k = 0; k < 60; ++k) t->text.constNames[k + 1] = lines[k];
  t->text.constNameCount = 60;
  showConstellationList(*t);
  EXPECT_EQ(textAt(t->screen, 3, 1, 3), "C10");
  EXPECT_EQ(textAt(t->screen, 22, 1, 3), "C27");
  EXPECT_EQ(textAt(t->screen, 6, 26, 3), "C28");
  EXPECT_EQ(textAt(t->screen, 22, 51, 3), "C61");
  EXPECT_EQ(t->view.colouring.listIndex, 53);  // 52 lines on a page
}

// 40-character lines, with and without the Ptolemaic mark: each keeps to its
// column's 25 cells, so the next column's text is never written over.
TEST(ConstellationEntry, LongLinesKeepToTheirColumn) {
  TestProgram t;
  const std::string longName = std::string(37, 'n');
  std::vector<std::string> lines = {"FIR First"};
  for (int i = 0; i < 40; ++i)
    lines.push_back("C" + std::to_string(10 + i) + longName + (i % 2 ? "*" : ""));
  for (std::size_t k = 0; k < lines.size(); ++k) t->text.constNames[k + 1] = lines[k];
  t->text.constNameCount = static_cast<int>(lines.size());
  showConstellationList(*t);
  const Screen& s = t->screen;
  EXPECT_EQ(textAt(s, 6, 1, 28), "C10" + std::string(22, 'n') + "C27");
  EXPECT_EQ(textAt(s, 7, 1, 28), "C11" + std::string(21, 'n') + "*C28");
  EXPECT_EQ(cellColour(s, 7, 25), 1);
  // Where the third column has no line, the second one's end shows.
  EXPECT_EQ(textAt(s, 12, 26, 27), "C33" + std::string(21, 'n') + "*  ");
  EXPECT_EQ(textAt(s, 13, 26, 27), "C34" + std::string(22, 'n') + "  ");
}

}  // namespace
