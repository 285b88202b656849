// Centring and the key pause shared by the loader and the mouse test.
#include "catalogue/loading_page.h"

#include "control/state.h"

int centredColumn(std::size_t length) {
  const double column = roundHalfEven((80.0 - static_cast<double>(length)) / 2.0);
  return column < 1 ? 1 : static_cast<int>(column);
}

void printCentredLine(Program& p, std::string_view text) {
  p.screen.locateText(p.screen.cursorRow(), centredColumn(text.size()), 0);
  p.screen.printText(text, true);
}

bool waitForKey(Program& p) {
  for (;;) {
    if (!p.keys.pollKey().empty()) return true;
    if (p.keys.endOfInput()) return false;
  }
}
