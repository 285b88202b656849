// lookupStar: the entry on the status row, the exact search and the re-centring.
#include "lookup/star_lookup.h"

#include <string>

#include "chart/crosshair.h"
#include "chart/mouse_calls.h"
#include "chart/status_line.h"
#include "model/program.h"
#include "platform/key_codes.h"

namespace {

// Radians to hours for the lookup alone: not the chart's hoursToRadians, so a
// star at 12 h becomes a centre of 12.000092 h.
constexpr float kLookupRadiansPerHour = 0.261843f;
constexpr int kIdLength = 6;

}  // namespace

Next lookupStar(Program& p) {
  Screen& screen = p.screen;
  hideCrosshair(p);
  clearMessageArea(p);
  screen.setTextColor(7);
  screen.printText("Enter STAR NAME: ");
  p.waits.starId.clear();
  screen.setTextColor(14);
  return starIdEntry(p);
}

Next starIdEntry(Program& p) {
  Screen& screen = p.screen;
  ViewState& v = p.view;
  std::string& lookupId = p.waits.starId;
  while (lookupId.size() < kIdLength) {
    const std::string key = p.keys.waitKey();
    if (p.keys.waitingForInput()) return Next::StarIdEntry;
    if (key.empty()) return Next::Quit;
    if (key.size() != 1) continue;  // an extended key
    const auto code = static_cast<unsigned char>(key[0]);
    if (code == kKeyEsc || code == kKeyEnter) {
      clearMessageArea(p);
      screen.setTextColor(12);
      screen.printText("Cancelled ...");
      showCrosshair(p);
      return Next::CommandLoop;
    }
    if (code < 32) continue;  // Backspace among them: nothing is erased
    const char c = (code >= 'a' && code <= 'z') ? static_cast<char>(code & 0xDF) : key[0];
    lookupId += c;
    screen.printText(std::string(1, c));
  }

  screen.setTextColor(7);
  const int found = p.stars.indexOf(lookupId);
  // The catalogue first; then, with an observer, the Sun, Moon and planets.
  const int body = found == 0 ? p.bodies.indexOf(lookupId) : 0;
  v.foundStar = static_cast<int16_t>(found);  // 0 after a miss: no star found
  v.foundBody = static_cast<int16_t>(body);
  if (found == 0 && body == 0) {
    showWarning(p, "No star: " + lookupId);
    showCrosshair(p);
    return Next::CommandLoop;
  }
  v.pending.showIdentPending = 1;
  if (body != 0) {
    v.field.centerRa = p.bodies.body[body].ra / kLookupRadiansPerHour;
    v.field.centerDec = static_cast<float>(p.bodies.body[body].dec / kDegreesToRadians);
  } else {
    p.stars.starColor[found] = 10;
    v.field.centerRa = p.stars.starRa[found] / kLookupRadiansPerHour;
    v.field.centerDec = static_cast<float>(p.stars.starDec[found] / kDegreesToRadians);
  }
  if (v.field.fieldWidth < 90) v.field.fieldWidth = 90;
  if (v.mode.mouseOn == 1) mouseSetPointer(p, v.cross.homeX, v.cross.homeY);
  showCrosshair(p);
  return Next::ReplotChart;
}
