// Centring and the key pause shared by the loader and the mouse test.
#include "catalogue/loading_page.h"

#include "model/program.h"
#include "platform/text.h"

void printCentredLine(Program& p, std::string_view text) {
  p.screen.locateText(p.screen.cursorRow(), centredColumn(80 - static_cast<int>(text.size())), 0);
  p.screen.printText(text, true);
}

bool waitForKey(Program& p) { return !p.keys.waitKey().empty(); }
