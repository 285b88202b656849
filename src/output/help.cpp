// showHelp: the one-page summary of the keys and modes, in a mouse and a
// keyboard variant, with a row of sample star glyphs and a blinking prompt.
#include "output/help.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "chart/crosshair.h"
#include "chart/star_glyph.h"
#include "model/program.h"

namespace {

// A piece of text and the colour it is written in; colour -1 keeps the one
// in force.
struct Piece {
  int colour;
  std::string_view text;
};
using Line = std::initializer_list<Piece>;

constexpr int kSame = -1;
constexpr int kBlinkPolls = 3000;  // the prompt changes colour every 3000 polls
constexpr int kBoxTextColumn = 40;
// Sample glyphs: magnitude x 10, left to right under the labels of row 24.
constexpr int kSampleMagnitudes[] = {51, 41, 31, 24, 16, 6, 1};
constexpr int kFirstSampleX = 94;
constexpr int kSampleSpacing = 64;

void printPieces(Screen& screen, Line pieces) {
  for (const Piece& piece : pieces) {
    if (piece.colour != kSame) screen.setTextColor(piece.colour);
    screen.printText(piece.text);
  }
}

// The pieces, then the end of the line.
void writeLine(Screen& screen, Line pieces) {
  printPieces(screen, pieces);
  screen.printText("", true);
}

void writeAt(Screen& screen, int row, int column, Line pieces) {
  screen.locateText(row, column, 0);
  printPieces(screen, pieces);
}

// Rows 3 to 10 from column 1: the function-key template.
void writeKeyTemplate(Screen& s, bool mouse) {
  printPieces(s, {{4, "HELP"}, {7, "---------"}, {6, "F1   "}});
  if (mouse) {
    writeLine(s, {{2, "F2"}, {7, "--"}, {2, "MOUSE"}, {7, " off"}});
  } else {
    writeLine(s, {{kSame, "F2"}, {7, "--"}, {2, "CURSOR"}, {7, "/"}, {6, "PAN"}});
  }
  writeLine(s, {{12, "\xC5"}, {7, " Coords-----"}, {6, "F3   F4"}, {7, "--"}, {9, "GRID"},
                {7, " on/off"}});
  writeLine(s, {{7, "New Coords---"}, {6, "F5   F6"}, {7, "--"}, {8, "DRAW "}, {8, "\x12"},
                {7, " on/off"}});
  writeLine(s, {{7, "Color Const--"}, {6, "F7   F8"}, {7, "--Locate "}, {2, "STAR"}});
  writeLine(s, {{7, "Add'l Const--"}, {6, "F9  F10"}, {7, "--Plot Const"}});
  writeLine(s, {});
  writeLine(s, {{6, "     Fn"}, {7, " = Normal Function Key"}});
  if (mouse) writeLine(s, {{2, "     Fn"}, {7, " = "}, {2, "ALT"}, {7, " + Function Key"}});
}

// The two boxes to the right of the template and their text.
void writeModeBoxes(Screen& s, bool mouse) {
  s.drawBox(305, 4, 606, 42, 2);
  if (mouse) {
    writeAt(s, 2, kBoxTextColumn, {{7, "When a "}, {2, "MOUSE"}, {7, " is installed, the mouse"}});
    writeAt(s, 3, kBoxTextColumn, {{kSame, "cursor may be freely moved about the"}});
    writeAt(s, 4, kBoxTextColumn, {{kSame, "screen. The "}, {2, "LEFT"}, {7, " button is used to"}});
    writeAt(s, 5, kBoxTextColumn, {{kSame, "invoke the FINDSTAR function."}});
  } else {
    writeAt(s, 2, kBoxTextColumn, {{7, "In "}, {2, "CURSOR "}, {7, "mode, the arrow keys move"}});
    writeAt(s, 3, kBoxTextColumn, {{kSame, "the crosshair around the screen and"}});
    writeAt(s, 4, kBoxTextColumn, {{kSame, "the HOME key returns the crosshair"}});
    writeAt(s, 5, kBoxTextColumn, {{kSame, "to its original position."}});
  }
  s.drawBox(305, 45, 606, 82, 6);
  writeAt(s, 7, 40, {{7, "In"}});
  writeAt(s, 7, 43, {{6, "PAN"}});
  writeAt(s, 7, 47, {{7, "mode, the arrow keys move the"}});
  writeAt(s, 8, kBoxTextColumn, {{kSame, "field of stars in the direction of"}});
  writeAt(s, 9, kBoxTextColumn, {{kSame, "the key. PgUp zooms IN, PgDn zooms"}});
  writeAt(s, 10, kBoxTextColumn, {{kSame, "OUT. The screen is always redrawn."}});
}

// Rows 12 to 35, with the sample glyphs drawn just after row 24.
void writeKeyList(Program& p) {
  Screen& s = p.screen;
  s.locateText(12, 1, 0);
  writeLine(s, {{6, "F7    "}, {7, "Add "}, {5, "next"},
                {7, " color to requested constellation, repaint the screen."}});
  writeLine(s, {{6, "F8    "}, {7, "Locate a "}, {2, "STAR "}, {7, "by 6-letter name, color it "},
                {2, "GREEN"}, {7, ", and redraw screen."}});
  writeLine(s, {{6, "F9    "}, {7, "Add "}, {5, "next"},
                {7, " color to requested constellation, redraw screen."}});
  writeLine(s, {{6, "F10   "}, {7, "Clear all colors and plot requested constellation in "},
                {6, "YELLOW"}, {7, "."}});
  writeLine(s, {{6, "ESC   "}, {7, "Cancel STAR or CONSTALLATION lookup "}, {4, "(F7-F8-F9-F10)"}});
  writeLine(s, {});
  writeLine(s, {{6, "Enter "}, {7, "Repaint the screen (and the coordinate "}, {9, "GRID"},
                {7, ", if enabled)."}});
  writeLine(s, {});
  writeLine(s, {{6, "Del   "}, {7, "Change minimum magnitude stars displayed. "},
                {2, "(>5,>4,>3,>5...)"}});
  writeLine(s, {});
  writeLine(s, {{kSame, "      Sample star magnitudes displayed:"}});
  writeLine(s, {});
  writeLine(s, {{kSame, "       >6.0    >5.0    >4.0    >3.0    >2.3    >1.5    >0.5"}});

  // The cursor is now on row 25; the glyphs sit on the middle of row 24, each
  // just right of its label, subject to the glyphs' own limit and dimming.
  const int y = 8 * s.cursorRow() - 13;
  int x = kFirstSampleX;
  for (const int mag : kSampleMagnitudes) {
    drawStarGlyph(p, x, y, mag, 15);
    x += kSampleSpacing;
  }

  writeLine(s, {});
  writeLine(s, {});
  writeLine(s, {{6, "S     "}, {7, "Identify the "}, {2, "STAR "},
                {7, "nearest to the crosshair and color it "}, {2, "GREEN"}, {7, ". In the"}});
  writeLine(s, {{4, "      DRAW "}, {4, "\x12"}, {7, " mode, also marks line segment end point."},
                {2, " (Same as LEFT MOUSE"}});
  writeLine(s, {{kSame, "      BUTTON if mouse is enabled.)"}});
  writeLine(s, {});
  writeLine(s, {{6, "R     "}, {7, "Replot the screen using the last star coordinates."}});
  writeLine(s, {});
  writeLine(s, {{6, "Z     "}, {7, "Clear all star colors.           "}, {6, "H     "},
                {7, "Show visual horizon "}, {4, "(if W>=180\xF8)"}});
  writeLine(s, {});
  writeLine(s, {{12, "Q     Quit "}, {7, "program SKYDRAFT.           "}, {6, "W     "},
                {7, "Set new field width."}});
}

}  // namespace

void showHelp(Program& p) {
  Screen& s = p.screen;
  const bool mouse = p.view.mode.mouseOn == 1;
  hideCrosshair(p);
  s.clearScreen();
  s.locateText(1, 1, 0);
  writeLine(s, {});
  writeLine(s, {});
  writeKeyTemplate(s, mouse);
  writeModeBoxes(s, mouse);
  writeKeyList(p);

  p.waits.helpPolls = 0;
  p.waits.helpCounted = p.keys.pollsElapsed();
  p.waits.helpColour = 4;
}

Next helpPage(Program& p) {
  // Any key ends the page and is used up by it. The prompt first appears
  // after 3000 polls and then changes between dark and light red every 3000;
  // its box is always dark red, and its lower edge falls below the screen.
  // Polls are counted as the keyboard counts them, so the window, which
  // sleeps while it waits, blinks at the pace of the headless host's polls
  // and the page's.
  Screen& s = p.screen;
  WaitProgress& w = p.waits;
  const int row = p.geo.statusRow;
  p.keys.waitKey([&] {
    // This call comes before the poll it is counted with.
    const unsigned long long polls = p.keys.pollsElapsed() + 1;
    w.helpPolls +=
        static_cast<int>(std::min<unsigned long long>(polls - w.helpCounted, kBlinkPolls));
    w.helpCounted = polls;
    if (w.helpPolls < kBlinkPolls) return;
    s.locateText(row, 1, 1);
    s.setTextColor(w.helpColour);
    s.printText(" Press any key to continue");
    s.drawBox(4, 8 * row - 10, 208, 8 * row + 2, 4);
    w.helpPolls = 0;
    w.helpColour = w.helpColour == 4 ? 12 : 4;
  });
  if (p.keys.waitingForInput()) return Next::HelpPage;
  return p.keys.endOfInput() ? Next::Quit : Next::ReplotChart;
}
