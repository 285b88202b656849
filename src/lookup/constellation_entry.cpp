// promptConstellation, the entry loop and the constellation list screen.
#include "lookup/constellation_entry.h"

#include <string_view>

#include "chart/crosshair.h"
#include "chart/status_line.h"
#include "model/program.h"
#include "platform/key_codes.h"
#include "platform/text.h"

// Collects a three-letter constellation abbreviation, typed on the status row or on a paged list
// screen. The prompt resets constAbbrev and listIndex and hands on to the entry loop, which
// gathers letters until matchConstellation can take over. The progress lives in p.view, so the
// loop can return while the host has no key and be entered again without losing letters. listIndex
// carries the list position from page to page, and fromListScreen records that the list has
// replaced the chart.
Next promptConstellation(Program& p) {
  ViewState& v = p.view;
  v.colouring.fromListScreen = 0;
  hideCrosshair(p);
  v.colouring.listIndex = 1;
  p.screen.setTextColor(7);
  clearMessageArea(p);
  v.colouring.constAbbrev.clear();
  p.screen.locateText(p.geo.statusRow, 1, 0);
  p.screen.printText("Enter Name or RETURN: ");
  // Typed letters take the colour the matched stars will get: slot 0 gives 14, slot 2 gives 13,
  // slot 6 gives 9.
  p.screen.setTextColor(v.colouring.legendSlot != 0 ? 15 - v.colouring.legendSlot : 14);
  p.screen.locateText(p.geo.statusRow, 23, 1);
  return Next::ConstellationEntry;
}

Next constellationEntry(Program& p) {
  Screen& screen = p.screen;
  ViewState& v = p.view;
  std::string& abbrev = v.colouring.constAbbrev;
  for (;;) {
    const std::string key = p.keys.waitKey();
    // Tested before the empty key, so that a pause for input is not taken for the end of input,
    // which quits.
    if (p.keys.waitingForInput()) return Next::ConstellationEntry;
    if (key.empty()) return Next::Quit;
    const unsigned char first = static_cast<unsigned char>(key[0]);
    if (key.size() == 1 && first == kKeyEsc) {
      // Before the first chart there is nothing to repaint: plot it instead.
      return v.mode.firstPass == 1 ? Next::ReplotChart : Next::RepaintChart;
    }
    if (first == kKeyBackspace && !abbrev.empty()) {
      // The column is saved because printing the blank moves the cursor on. With "OR" typed from
      // column 23 the cursor is at 25, so both moves go to 24.
      const int r = screen.cursorRow();
      const int c = screen.cursorColumn();
      screen.locateText(r, c - 1, 0);
      screen.printText(" ");
      screen.locateText(r, c - 1, 0);
      abbrev.pop_back();
    } else if (first == kKeyEnter) {
      showConstellationList(p);
    } else if (first > 32) {
      const char c = upperAscii(key[0]);
      screen.printText(std::string_view(&c, 1));
      abbrev += c;
      if (abbrev.size() == 3) return Next::MatchConstellation;
    } else {
      p.host.beep();
    }
  }
}

// One list line: abbreviation in brown, the rest (at most 24 characters) in
// `rest`, a final "*" in blue. In a column the whole line keeps to the
// column's 25 cells; the first entry of a page has row 3 to itself.
static void printListLine(Screen& screen, const std::string& line, int rest, bool inColumn) {
  screen.setTextColor(6);
  screen.printText(std::string_view(line).substr(0, 3));
  if (line.size() <= 3) return;
  std::string_view name = std::string_view(line).substr(3);
  const bool ptolemaic = name.back() == '*';
  if (ptolemaic) name.remove_suffix(1);
  screen.setTextColor(rest);
  screen.printText(name.substr(0, inColumn ? (ptolemaic ? 21 : 22) : 24));
  if (ptolemaic) {
    screen.setTextColor(1);
    screen.printText("*");
  }
}

void showConstellationList(Program& p) {
  Screen& screen = p.screen;
  ViewState& v = p.view;
  screen.clearScreen();
  v.colouring.fromListScreen = 1;
  screen.setTextColor(7);
  bool pageFull = false;
  for (int c = 0; c <= 2 && !pageFull; ++c) {
    for (int r = c > 0 ? 2 : 1; r <= 18; ++r) {
      if (v.colouring.listIndex > p.text.constNameCount) {
        pageFull = true;
        break;
      }
      const std::string& line = p.text.constNames[v.colouring.listIndex];
      const bool firstPlace = r == 1 && c == 0;
      // A heading in first place is printed, since stopping there would show an empty page and
      // leave listIndex stuck. Elsewhere it ends the page without being counted, so the next page
      // opens with it.
      if (!line.empty() && line[0] == '*' && !firstPlace) {
        pageFull = true;
        break;
      }
      // The columns start at 1, 26 and 51, and r from 2 to 18 lands on rows 6 to 22.
      screen.locateText(r == 1 ? 3 : r + 4, 25 * c + 1, 0);
      printListLine(screen, line, firstPlace ? 2 : 7, !firstPlace);
      ++v.colouring.listIndex;
    }
  }
  screen.locateText(24, 1, 0);
  screen.setTextColor(2);
  screen.printText("Names marked with ");
  screen.setTextColor(1);
  screen.printText("* ");
  screen.setTextColor(2);
  screen.printText("are PTOLEMAIC constellations dating from Ancient Greece.", true);
  screen.locateText(27, 1, 0);
  screen.setTextColor(7);
  // After the last line, the next Enter starts the list again from the first.
  if (v.colouring.listIndex > p.text.constNameCount) v.colouring.listIndex = 1;
  screen.printText(std::string(75, ' '), true);
  screen.locateText(27, 1, 1);
  screen.setTextColor(7);
  screen.printText("Enter 3-letter abbreviation or ");
  screen.setTextColor(12);
  screen.printText("RETURN");
  screen.setTextColor(7);
  screen.printText(" for more constellations: ");
  screen.setTextColor(14);
  v.colouring.constAbbrev.clear();
}
