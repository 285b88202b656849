// The status row read back from the pixels: fields, readout, legend, message
// area and constellation name, with their columns and colours.
#include "chart/status_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cell_colours.h"
#include "support/test_host.h"

namespace {

// Text with one colour per run; blanks read back as colour 0.
struct Span {
  std::string text;
  int colour;
};

std::string textOf(const std::vector<Span>& runs) {
  std::string s;
  for (const Span& r : runs) s += r.text;
  return s;
}

// Gives one hex digit per character, so the result lines up with textOf() column by column. A
// blank has no lit pixels to read a colour from, hence its 0 whatever colour the run names.
std::string coloursOf(const std::vector<Span>& runs) {
  std::string s;
  for (const Span& r : runs) {
    for (char c : r.text) s += c == ' ' ? '0' : "0123456789abcdef"[r.colour];
  }
  return s;
}

void expectRow(const Screen& screen, int column, const std::vector<Span>& runs,
               const std::string& label) {
  const std::string text = textOf(runs);
  const int n = static_cast<int>(text.size());
  EXPECT_EQ(textAt(screen, 60, column, n), text) << label;
  EXPECT_EQ(coloursAt(screen, 60, column, n), coloursOf(runs)) << label;
}

struct FieldsCase {
  int count;
  float width;
  int drawMode, navMode, mouseOn;
  // Four columns of count, five of width, one for the DRAW mark and six for the mode: 16 in all.
  std::vector<Span> expected;  // columns 65-80
};

TEST(StatusFields, ColumnsAndColours) {
  // The width is rounded to whole degrees: 44.6 shows as 45. With the mouse on, PAN is followed by
  // the mouse mark, but in the last case CURSOR takes all six columns and the mark is left out.
  const FieldsCase cases[] = {
      {7, 45, -1, 1, 0, {{"   7", 2}, {" ", 7}, {" 45\xF8", 7}, {" ", 7}, {"CURSOR", 2}}},
      {1234,
       120,
       1,
       -1,
       1,
       {{"1234", 2}, {" 120\xF8", 7}, {"\x12", 4}, {"PAN", 6}, {" \x10\x11", 10}}},
      {0, 1, -1, -1, 0, {{"   0", 2}, {"   1\xF8", 7}, {" ", 7}, {"PAN   ", 6}}},
      {12, 44.6f, 1, 1, 1, {{"  12", 2}, {"  45\xF8", 7}, {"\x12", 4}, {"CURSOR", 2}}},
  };
  for (const FieldsCase& c : cases) {
    TestProgram t;
    t->view.field.plottedCount = static_cast<int16_t>(c.count);
    t->view.field.fieldWidth = c.width;
    t->view.mode.drawMode = static_cast<int16_t>(c.drawMode);
    t->view.mode.navMode = static_cast<int16_t>(c.navMode);
    t->view.mode.mouseOn = static_cast<int16_t>(c.mouseOn);
    showStatusFields(*t);
    const std::string label = "count " + std::to_string(c.count) + " width " +
                              std::to_string(c.width) + " draw " + std::to_string(c.drawMode) +
                              " nav " + std::to_string(c.navMode) + " mouse " +
                              std::to_string(c.mouseOn);
    expectRow(t->screen, 65, c.expected, label);
    // Checks the table itself: a run of the wrong length would leave part of the fields
    // uncompared.
    EXPECT_EQ(textOf(c.expected).size(), 16u) << label;
    EXPECT_EQ(textAt(t->screen, 60, 1, 64), std::string(64, ' ')) << label;
    // The fields end in different colours, yet the text colour is left at 7 in all the cases.
    EXPECT_EQ(t->screen.textColor(), 7) << label;
    EXPECT_FALSE(t->screen.cursorShown()) << label;
  }
}

struct ReadoutCase {
  float ra, dec;
  std::string hours, raMinutes, degrees, decMinutes;
};

TEST(Readout, SignMagnitudeAndCarry) {
  // The minutes are the fraction times 60, rounded: 0.68 of a degree is 40.8 and shows as 41. When
  // they round to 60, as 0.9999 does (59.994), they become 0 and the whole part goes up by one.
  // The sign is that of the whole value, so -0.5 reads -0 and 30.
  const ReadoutCase cases[] = {
      {5.5f, 45.25f, " 5", "30", " 45", "15"},
      {11.15f, 50.68f, "11", " 9", " 50", "41"},
      {5.9999f, 45.9999f, " 6", " 0", " 46", " 0"},  // 60 minutes carry
      {23.99f, -89.999f, "23", "59", "-90", " 0"},
      {0, -12.5f, " 0", " 0", "-12", "30"},  // sign and magnitude
      {0, -0.5f, " 0", " 0", " -0", "30"},
      {-0.5f, 0, "-0", "30", "  0", " 0"},  // a typed RA left negative
      {-6, -45.9999f, "-6", " 0", "-46", " 0"},
      {0, -0.001f, " 0", " 0", "  0", " 0"},  // reads as zero: no sign
      {0, 90, " 0", " 0", " 90", " 0"},
  };
  for (const ReadoutCase& c : cases) {
    TestProgram t;
    t->view.field.centerRa = c.ra;
    t->view.field.centerDec = c.dec;
    showCoordinates(*t);
    const std::vector<Span> expected = {
        {"Current coordinates:", 6}, {" RA=", 6},   {c.hours, 14},   {"h", 6},
        {c.raMinutes, 14},           {"' DEC=", 6}, {c.degrees, 14}, {"\xF8", 6},
        {c.decMinutes, 14},          {"'", 6}};
    // A value typed into the table with the wrong width would shift all the columns after it, so
    // the total is checked first.
    ASSERT_EQ(textOf(expected).size(), 42u);
    expectRow(t->screen, 1, expected,
              "ra " + std::to_string(c.ra) + " dec " + std::to_string(c.dec));
    EXPECT_EQ(t->screen.textColor(), 6);
  }
}

TEST(Readout, HugeValuesStayOnTheStatusRow) {
  // Written out in full, 1e30 has 31 digits and 3e38 has 39, so a pair of such values could run
  // past column 80 and scroll the status row up. Row 59 is checked for blanks because scrolled
  // text would end up there.
  const float values[][2] = {{1e30f, 0}, {-1e30f, 0}, {0, 1e30f}, {0, -1e30f}, {3e38f, -3e38f}};
  for (const auto& v : values) {
    TestProgram t;
    t->view.field.centerRa = v[0];
    t->view.field.centerDec = v[1];
    showCoordinates(*t);
    EXPECT_EQ(textAt(t->screen, 60, 1, 24), "Current coordinates: RA=") << v[0] << " " << v[1];
    EXPECT_EQ(t->screen.cursorRow(), 60) << v[0] << " " << v[1];
    EXPECT_EQ(textAt(t->screen, 59, 1, 80), std::string(80, ' ')) << v[0] << " " << v[1];
  }
}

TEST(Readout, AValueTooWideForItsColumnsStaysInThem) {
  const struct {
    float ra, dec;
    // Hours have two columns and degrees three, sign included; a value that needs more gives
    // asterisks in their place, as -100 does, while its minutes are still shown. The literals are
    // split after \xF8 because a hex escape takes in the hex digits that follow it, such as the 3
    // of 30.
    const char* want;
  } cases[] = {
      {14999978, 10,
       "Current coordinates: RA=**h 0' DEC= 10\xF8"
       " 0'"},
      {100.5f, -99.5f,
       "Current coordinates: RA=**h30' DEC=-99\xF8"
       "30'"},
      {99, -100,
       "Current coordinates: RA=99h 0' DEC=***\xF8"
       " 0'"},
      {5, 999,
       "Current coordinates: RA= 5h 0' DEC=999\xF8"
       " 0'"},
  };
  for (const auto& c : cases) {
    TestProgram t;
    t->view.field.centerRa = c.ra;
    t->view.field.centerDec = c.dec;
    showCoordinates(*t);
    const std::string want = c.want;
    EXPECT_EQ(textAt(t->screen, 60, 1, static_cast<int>(want.size())), want)
        << c.ra << " " << c.dec;
    // The readout stays 42 characters wide whatever the values, so the cursor ends at column 43
    // and text printed next keeps its place.
    EXPECT_EQ(t->screen.cursorColumn(), static_cast<int>(want.size()) + 1) << c.ra << " " << c.dec;
  }
}

TEST(Readout, PrintRaDecStartsAtTheCursor) {
  TestProgram t;
  t->view.field.centerRa = 5.5f;
  t->view.field.centerDec = 45.25f;
  // The readout brings its own leading blank, which takes column 11, so the R stands at 12 and the
  // 22 characters end at column 32.
  t->screen.locateText(60, 11, 0);
  printRaDec(*t);
  EXPECT_EQ(textAt(t->screen, 60, 1, 32),
            "           RA= 5h30' DEC= 45\xF8"
            "15'");
}

TEST(Legend, SlotsColumnsAndColours) {
  TestProgram t;
  // Slots count from 1, and index 0 is not shown. Slot k starts at column 41 + 4(k - 1) in colour
  // 15 - k, so the sixth ends at column 64, just before the status fields. The blank third slot
  // keeps its four columns, and CYG stays at 53.
  const char* slots[] = {"", "ORI", "UMA", "   ", "CYG", "LEO", "AND"};
  for (int k = 1; k <= 6; ++k) t->text.legendAbbrev[k] = slots[k];
  showLegend(*t);
  expectRow(t->screen, 41,
            {{"ORI ", 14}, {"UMA ", 13}, {"    ", 12}, {"CYG ", 11}, {"LEO ", 10}, {"AND ", 9}},
            "legend");
  EXPECT_EQ(textAt(t->screen, 60, 1, 40), std::string(40, ' '));
  EXPECT_EQ(t->screen.textColor(), 9);
}

TEST(MessageArea, ClearsColumnsOneToSixtyTwoOnly) {
  TestProgram t;
  t->screen.locateText(60, 1, 0);
  t->screen.setTextColor(5);
  // Fills the whole row, legend and fields included. The message area overlaps the legend, which
  // starts at column 41, so clearing it wipes the first five slots and half of the sixth.
  t->screen.printText(std::string(80, 'X'));
  clearMessageArea(*t);
  EXPECT_EQ(textAt(t->screen, 60, 1, 62), std::string(62, ' '));
  EXPECT_EQ(textAt(t->screen, 60, 63, 18), std::string(18, 'X'));
  EXPECT_EQ(textAt(t->screen, 59, 1, 80), std::string(80, ' '));  // nothing scrolled
  EXPECT_EQ(t->screen.cursorRow(), 60);
  EXPECT_EQ(t->screen.cursorColumn(), 1);
  EXPECT_EQ(t->screen.textColor(), 7);
  EXPECT_FALSE(t->screen.cursorShown());
}

TEST(ConstellationName, WrittenAfterTheFirstPassOnly) {
  for (int firstPass : {0, 1}) {
    TestProgram t;
    t->text.constNames[3] = "ORI Orion";
    // An index into constNames that acts as a request to show that name; 0 means none is waiting.
    t->view.pending.constNameShown = 3;
    t->view.mode.firstPass = static_cast<int16_t>(firstPass);
    showConstellationName(*t);
    const std::string expected = firstPass ? std::string(9, ' ') : "ORI Orion";
    EXPECT_EQ(textAt(t->screen, 60, 1, 9), expected) << "firstPass " << firstPass;
    if (!firstPass) {
      EXPECT_EQ(coloursAt(t->screen, 60, 1, 3), "222");
    }
    // The request is used up even when nothing was written, so a name held back on the first pass
    // does not turn up later.
    EXPECT_EQ(t->view.pending.constNameShown, 0) << "firstPass " << firstPass;
  }
}

TEST(ConstellationName, LongLineIsCutAtColumnEighty) {
  TestProgram t;
  // The B falls on column 80 and C to F are dropped. Carried on to a new line, they would scroll
  // the screen and fill row 59.
  t->text.constNames[1] = std::string(79, 'A') + "BCDEF";
  t->view.pending.constNameShown = 1;
  t->view.mode.firstPass = 0;
  showConstellationName(*t);
  EXPECT_EQ(textAt(t->screen, 60, 79, 2), "AB");
  EXPECT_EQ(textAt(t->screen, 59, 1, 80), std::string(80, ' '));
}

}  // namespace
