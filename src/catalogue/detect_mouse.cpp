// detectMouse: is a pointing device there, reset it, and say so on row 7.
#include "catalogue/loader.h"

#include "catalogue/loading_page.h"
#include "control/state.h"

void detectMouse(Program& p) {
  ViewState& v = p.view;
  v.mouseOn = 0;
  if (p.machine.mouse.installed()) v.mouseOn = 1;
  if (v.mouseOn == 1) {
    int16_t ax = 0, bx = 0, cx = 0, dx = 0;
    p.machine.mouse.mouseCall(ax, bx, cx, dx);
    if (ax == 0) {
      v.mouseOn = 0;
    } else {
      ax = 1;
      p.machine.mouse.mouseCall(ax, bx, cx, dx);
    }
  }
  p.screen.printText("", true);
  if (v.mouseOn == 1) {
    p.screen.setTextColor(10);
    printCentredLine(p, "Mouse Driver is present");
    // The pointer was shown above, yet the state says hidden: the first
    // showCrosshair shows it again and it simply stays visible.
    v.mouseCursorState = 0;
  } else {
    p.screen.setTextColor(12);
    printCentredLine(p, "Mouse Driver NOT found (or disabled)");
    v.mouseCursorState = -1;
  }
  p.screen.printText("", true);
  p.screen.printText("", true);
}
