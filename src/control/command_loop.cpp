// One turn of the command loop: pending names, mouse presses, then at most
// one key looked up in the key tables.
#include "control/command_loop.h"

#include "chart/crosshair.h"
#include "chart/mouse_calls.h"
#include "chart/status_line.h"
#include "control/key_tables.h"
#include "model/program.h"
#include "platform/text.h"
#include "pointing/identify.h"

Next dispatchKey(Program& p, const std::string& key) {
  if (key.size() == 2) {
    const char scanCode = key[1];
    for (const ExtendedKeyBinding& b : extendedKeyTable()) {
      if (b.scanCode == scanCode && b.applies(p)) return b.action(p, scanCode);
    }
    // Any other extended key in CURSOR mode hides and shows the crosshair:
    // the screen is as it was, with the arms drawn afresh where something
    // (the horizon's fills) painted over them.
    if (p.view.mode.mouseOn == 0 && p.view.mode.navMode == 1) {
      hideCrosshair(p);
      showCrosshair(p);
    }
    return Next::CommandLoop;
  }
  if (key.size() != 1) return Next::CommandLoop;
  const char c = upperAscii(key[0]);
  for (const SingleKeyBinding& b : singleKeyTable()) {
    if (b.key == c && b.applies(p)) return b.action(p, c);
  }
  return Next::CommandLoop;
}

Next commandLoop(Program& p) {
  ViewState& v = p.view;
  if (v.pending.showIdentPending == 1) {
    showStarNames(p);
    v.pending.showIdentPending = 0;
  }
  if (v.pending.constNameShown > 0) showConstellationName(p);
  if (v.mode.mouseOn == 1) {
    int16_t x = 0, y = 0;
    if (mouseLeftPresses(p, x, y) != 0) {
      v.cross.crossX = x;
      v.cross.crossY = y;
      return findStar(p);
    }
  }
  const std::string key = p.keys.pollKey();
  if (key.empty()) return p.keys.endOfInput() ? Next::Quit : Next::CommandLoop;
  return dispatchKey(p, key);
}
