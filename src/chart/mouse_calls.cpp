// The five mouse-driver functions, as the program calls them.
#include "chart/mouse_calls.h"

#include "model/program.h"

namespace {

// Each wrapper puts a function number in ax and its arguments in the other registers; call returns
// them as the driver left them.
struct Registers {
  int16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

Registers call(Program& p, Registers r) {
  p.machine.mouse.mouseCall(r.ax, r.bx, r.cx, r.dx);
  return r;
}

}  // namespace

bool mouseReset(Program& p) { return call(p, {0, 0, 0, 0}).ax != 0; }

void mouseShowPointer(Program& p) { call(p, {1, 0, 0, 0}); }

void mouseHidePointer(Program& p) { call(p, {2, 0, 0, 0}); }

void mouseSetPointer(Program& p, int16_t x, int16_t y) { call(p, {4, 0, x, y}); }

int mouseLeftPresses(Program& p, int16_t& x, int16_t& y) {
  const Registers r = call(p, {5, 0, 0, 0});
  // With no press counted, x and y keep the caller's values, so test the result before using them.
  if (r.bx != 0) {
    x = r.cx;
    y = r.dx;
  }
  return r.bx;
}
