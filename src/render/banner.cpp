// showBanner: the title, credit and description lines written over the chart,
// with the help hint and version on the first chart only.
#include "render/banner.h"

#include <string>
#include <string_view>

#include "chart/crosshair.h"
#include "chart/status_line.h"
#include "model/program.h"
#include "platform/text.h"

// Writes the banner row by row, with some lines centred from their free columns and others at
// fixed columns. printAt moves the cursor but prints in whatever colour is current, so showBanner
// sets the colour before each group of lines.
static void printAt(Screen& screen, int row, int column, std::string_view text) {
  screen.locateText(row, column, 0);
  screen.printText(text);
}

void showBanner(Program& p) {
  Screen& screen = p.screen;
  const StartupTexts& n = p.names;
  const bool firstPass = p.view.mode.firstPass == 1;

  // Shown again below only on the first chart; on a later call this function leaves it hidden.
  hideCrosshair(p);

  // 71 is the 80-column row less the nine characters of " for the ": a 10-character name and a
  // 20-character system text leave 41 free columns.
  const int titleFree =
      71 - static_cast<int>(n.programName.size()) - static_cast<int>(n.systemText.size());
  screen.setTextColor(10);
  printAt(screen, 5, centredColumn(titleFree), n.programName);
  screen.setTextColor(14);
  // Follows on from the cursor printAt left after the name, so nothing may be printed in between.
  screen.printText(" for the " + n.systemText);

  screen.setTextColor(7);
  printAt(screen, 7, centredColumn(80 - static_cast<int>(n.creditLine2.size())), n.creditLine2);
  printAt(screen, 9, centredColumn(80 - static_cast<int>(n.creditLine1.size())), n.creditLine1);

  if (firstPass) {
    static constexpr std::string_view kUrsaMajor = "Constellation Ursa Major";
    screen.setTextColor(6);
    // The text has 24 characters, so the free width passed is 80 - 24 - 10 = 46.
    printAt(screen, 22, centredColumn(80 - static_cast<int>(kUrsaMajor.size()) - 10), kUrsaMajor);
    screen.setTextColor(7);
  }

  screen.setTextColor(2);
  printAt(screen, 40, 18, n.programName + " plots a stereographic map of the sky");
  printAt(screen, 41, 27, "using an ASCII star database");
  printAt(screen, 42, 23, "for the region and field you select.");

  clearMessageArea(p);

  if (firstPass) {
    screen.setTextColor(4);
    printAt(screen, 47, 33, "Press F1 for HELP");
    screen.setTextColor(9);
    printAt(screen, p.geo.statusRow, 50, "Version " + n.versionText);
    showCrosshair(p);
  }

  showCoordinates(p);
}
