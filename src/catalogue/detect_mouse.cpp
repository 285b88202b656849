// detectMouse: is a pointing device there, reset it, and say so on row 7.
#include "catalogue/loader.h"
#include "catalogue/loading_page.h"
#include "chart/mouse_calls.h"
#include "model/program.h"

void detectMouse(Program& p) {
  ViewState& v = p.view;
  v.mode.mouseOn = 0;
  if (p.machine.mouse.installed()) v.mode.mouseOn = 1;
  if (v.mode.mouseOn == 1) {
    if (mouseReset(p)) {
      mouseShowPointer(p);
    } else {
      v.mode.mouseOn = 0;
    }
  }
  p.screen.printText("", true);
  if (v.mode.mouseOn == 1) {
    p.screen.setTextColor(10);
    printCentredLine(p, "Mouse Driver is present");
    // The pointer was shown above, yet the state says hidden: the first
    // showCrosshair shows it again and it simply stays visible.
    v.mode.mouseCursorState = 0;
  } else {
    p.screen.setTextColor(12);
    printCentredLine(p, "Mouse Driver NOT found (or disabled)");
    v.mode.mouseCursorState = -1;
  }
  p.screen.printText("", true);
  p.screen.printText("", true);
}
