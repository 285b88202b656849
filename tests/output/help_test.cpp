// showHelp: the page in both variants, the sample glyphs and the magnitude
// limit, the prompt that first shows after 3000 polls and then blinks, and
// the key that ends the page.
#include "output/help.h"

#include <gtest/gtest.h>

#include <string>

#include "support/cell_colours.h"
#include "support/test_host.h"

namespace {

// A page shown with `nones` empty polls before its key.
void showWith(TestProgram& t, int nones, bool mouse = false) {
  t->view.mode.mouseOn = mouse ? 1 : 0;
  t.host.pushNone(nones);
  t.host.pushKey("x");
  t.host.pushKey("Q");
  showHelp(*t);
  helpPage(*t);
}

TEST(Help, TemplateAndBoxTextInBothVariants) {
  const struct {
    bool mouse;
    std::string row3, colours3, row10, box2, box4;
  } cases[] = {
      {false, "HELP---------F1   F2--CURSOR/PAN", "44447777777776600066772222227666",
       std::string(38, ' '),
       "In CURSOR mode, the arrow keys move", "the HOME key returns the crosshair"},
      {true, "HELP---------F1   F2--MOUSE off", "4444777777777660002277222220777",
       "     Fn = ALT + Function Key" + std::string(10, ' '),
       "When a MOUSE is installed, the mouse", "screen. The LEFT button is used to"},
  };
  for (const auto& c : cases) {
    TestProgram t;
    showWith(t, 0, c.mouse);
    const Screen& s = t->screen;
    const int n3 = static_cast<int>(c.row3.size());
    EXPECT_EQ(textAt(s, 3, 1, n3 + 1), c.row3 + " ") << c.mouse;
    EXPECT_EQ(coloursAt(s, 3, 1, n3), c.colours3) << c.mouse;
    EXPECT_EQ(textAt(s, 10, 1, 38), c.row10) << c.mouse;
    // Column 39 holds the boxes' left edge; their text starts at column 40.
    EXPECT_EQ(textAt(s, 10, 40, 34), "OUT. The screen is always redrawn.") << c.mouse;
    EXPECT_EQ(textAt(s, 2, 40, static_cast<int>(c.box2.size())), c.box2) << c.mouse;
    EXPECT_EQ(textAt(s, 4, 40, static_cast<int>(c.box4.size())), c.box4) << c.mouse;
    EXPECT_EQ(textAt(s, 9, 1, 29), "     Fn = Normal Function Key") << c.mouse;
    EXPECT_EQ(textAt(s, 4, 1, 33), "\xC5 Coords-----F3   F4--GRID on/off") << c.mouse;
    EXPECT_EQ(cellColour(s, 4, 1), 12);
    // The boxes beside the template: green above, brown below.
    EXPECT_EQ(s.at(305, 4), 2);
    EXPECT_EQ(s.at(606, 42), 2);
    EXPECT_EQ(s.at(305, 45), 6);
    EXPECT_EQ(s.at(606, 82), 6);
  }
}

TEST(Help, KeyListRows) {
  TestProgram t;
  showWith(t, 0);
  const Screen& s = t->screen;
  const struct {
    int row;
    std::string text, colours;
  } rows[] = {
      {12, "F7    Add next color", "66000077705555077777"},
      {16, "ESC   Cancel STAR or CONSTALLATION lookup (F7-F8-F9-F10)", ""},
      {22, "      Sample star magnitudes displayed:", ""},
      {28, "      DRAW \x12 mode, also marks line segment end point. (Same as LEFT MOUSE", ""},
      {33, "Z     Clear all star colors.           H     Show visual horizon (if W>=180\xF8)", ""},
      {35, "Q     Quit program SKYDRAFT.           W     Set new field width.", ""},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(textAt(s, r.row, 1, static_cast<int>(r.text.size()) + 1), r.text + " ") << r.row;
    if (!r.colours.empty()) {
      EXPECT_EQ(coloursAt(s, r.row, 1, static_cast<int>(r.colours.size())), r.colours) << r.row;
    }
  }
  EXPECT_EQ(cellColour(s, 24, 8), 2);
  EXPECT_EQ(cellColour(s, 33, 66), 4);
  EXPECT_EQ(cellColour(s, 35, 1), 12);
}

// The glyphs stand on y = 187, at x = 94 + 64 k; the faintest sample is dimmed
// and samples fainter than the limit are missing while their labels stay.
TEST(Help, SampleGlyphsFollowTheMagnitudeLimit) {
  const struct {
    int magLimit;
    int centres[7];  // colour of the centre pixel of each sample
  } cases[] = {
      {60, {7, 15, 15, 15, 15, 15, 15}},
      {40, {0, 0, 15, 15, 15, 15, 15}},
  };
  for (const auto& c : cases) {
    TestProgram t;
    t->view.field.magLimit = static_cast<int16_t>(c.magLimit);
    showWith(t, 0);
    const Screen& s = t->screen;
    for (int k = 0; k < 7; ++k) EXPECT_EQ(s.at(94 + 64 * k, 187), c.centres[k]) << c.magLimit << " " << k;
    // The brightest sample is the widest glyph: two pixels either side.
    EXPECT_EQ(s.at(478 + 2, 187), 15) << c.magLimit;
    EXPECT_EQ(textAt(s, 24, 1, 11), "       >6.0") << c.magLimit;
    EXPECT_EQ(textAt(s, 24, 56, 4), ">0.5") << c.magLimit;
  }
}

TEST(Help, PromptFirstAfter3000PollsThenBlinks) {
  const struct {
    int nones;  // empty polls before the key
    std::string prompt;
    int colour;  // of the prompt text; its box is always 4
  } cases[] = {
      {2998, std::string(26, ' '), 0},
      {2999, " Press any key to continue", 4},
      {5999, " Press any key to continue", 12},
      {8999, " Press any key to continue", 4},
  };
  for (const auto& c : cases) {
    TestProgram t;
    showWith(t, c.nones);
    const Screen& s = t->screen;
    // Column 1 also holds the left side of the prompt's box.
    EXPECT_EQ(textAt(s, 60, 2, 25), c.prompt.substr(1)) << c.nones;
    EXPECT_EQ(cellColour(s, 60, 2), c.colour) << c.nones;
    const int boxColour = c.colour == 0 ? 0 : 4;
    EXPECT_EQ(s.at(100, 470), boxColour) << c.nones;  // top edge
    EXPECT_EQ(s.at(208, 479), boxColour) << c.nones;  // right side, clipped at the bottom
    // The key that ends the page is used up; the next one is still waiting.
    EXPECT_EQ(t->keys.pollKey(), "Q") << c.nones;
  }
}

// A host that sleeps while it waits: each poll that waited 10 ms counts as
// 66 or 67 more polls of 0.15 ms, so the prompt comes after 45 such polls
// (0.45 s), not 3000.
TEST(Help, PromptComesAfterTheTimeThePollsStandFor) {
  for (const int waits : {44, 45}) {
    TestProgram t;
    t.host.pushWaits(waits, std::chrono::milliseconds(10));
    showWith(t, 0);
    const bool shown = waits == 45;
    EXPECT_EQ(textAt(t->screen, 60, 2, 25),
              shown ? "Press any key to continue" : std::string(25, ' '))
        << waits;
  }
}

TEST(Help, OnceDrawingIsConfinedToTheMapThePromptBoxIsNotDrawn) {
  TestProgram t;
  t->screen.setViewport(0, 0, 639, 469);
  showWith(t, 2999);
  EXPECT_EQ(textAt(t->screen, 60, 1, 26), " Press any key to continue") << "no box side";
  EXPECT_EQ(t->screen.at(100, 470), 0);
}

TEST(Help, MouseButtonsDoNotEndThePage) {
  TestProgram t(true);
  t.host.pushPress(10, 10);
  t.host.pushNone(3);
  t.host.pushKey("x");
  showHelp(*t);
  helpPage(*t);
  EXPECT_EQ(t.host.polls, 5);
}

}  // namespace
