// The status row: message area, status fields, legend, constellation name and
// the coordinate readout of the field centre.
#include "chart/status_line.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "chart/horizontal.h"
#include "model/program.h"

static constexpr int kLegendColumn = 41;
static constexpr int kFieldsColumn = 65;

void clearMessageArea(Program& p) {
  Screen& screen = p.screen;
  screen.locateText(p.geo.statusRow, 1, 0);
  screen.printText(std::string(kMessageColumns, ' '));
  screen.locateText(p.geo.statusRow, 1, 0);
  screen.setTextColor(7);
}

void showWarning(Program& p, std::string_view text) {
  clearMessageArea(p);
  p.screen.setTextColor(12);
  p.screen.printText(text.substr(0, kMessageColumns));
  p.host.beep();
}

void showStatusFields(Program& p) {
  Screen& screen = p.screen;
  const ViewState& v = p.view;
  screen.locateText(p.geo.statusRow, kFieldsColumn, 0);
  screen.setTextColor(2);
  screen.printNumber(v.field.plottedCount, "####");
  screen.setTextColor(7);
  screen.printText(" ");
  screen.printNumber(v.field.fieldWidth, "###");
  screen.printText("\xF8");
  if (v.mode.drawMode == -1) {
    screen.printText(" ");
  } else {
    screen.setTextColor(4);
    screen.printText("\x12");
  }
  if (v.mode.navMode == 1) {
    screen.setTextColor(2);
    screen.printText("CURSOR");
  } else {
    screen.setTextColor(6);
    if (v.mode.mouseOn == 0) {
      screen.printText("PAN   ");
    } else {
      screen.printText("PAN");
      screen.setTextColor(10);
      screen.printText(" \x10\x11");
    }
  }
  screen.setTextColor(7);
}

void showLegend(Program& p) {
  Screen& screen = p.screen;
  screen.locateText(p.geo.statusRow, kLegendColumn, 0);
  for (int k = 1; k <= kLegendSlots; ++k) {
    screen.setTextColor(15 - k);
    // Always three columns, so a slot never shifts the ones after it.
    std::string slot = p.text.legendAbbrev[k].substr(0, 3);
    slot.resize(3, ' ');
    screen.printText(slot + " ");
  }
}

void showConstellationName(Program& p) {
  ViewState& v = p.view;
  const int index = v.pending.constNameShown;
  if (v.mode.firstPass != 1 && index >= 1 && index <= kConstNameCapacity) {
    Screen& screen = p.screen;
    screen.locateText(p.geo.statusRow, 1, 0);
    screen.setTextColor(2);
    // Cut at column 80: a longer line would wrap and scroll the screen.
    screen.printText(std::string_view(p.text.constNames[index]).substr(0, Screen::kColumns));
  }
  v.pending.constNameShown = 0;
}

void showCoordinates(Program& p) {
  Screen& screen = p.screen;
  screen.locateText(p.geo.statusRow, 1, 0);
  screen.setTextColor(6);
  screen.printText("Current coordinates:");
  printRaDec(p);
}

namespace {

// A sexagesimal reading: whole units and minutes of the magnitude, with the
// sign kept apart so that -0.5 reads as -0 and 30 minutes.
struct Sexagesimal {
  bool negative;
  float whole;
  float minutes;
};

Sexagesimal toSexagesimal(float value) {
  const bool negative = value < 0;
  const float magnitude = std::fabs(value);
  float whole = std::floor(magnitude);
  const float fraction = magnitude - whole;
  float minutes = std::floor(fraction * 60 + 0.5f);
  if (!std::isfinite(minutes)) minutes = 0;
  if (minutes >= 60) {  // 59.5 minutes or more reads as the next whole unit
    minutes = minutes - 60;
    whole = whole + 1;
  }
  // A value that reads as zero carries no sign.
  return {negative && (whole != 0 || minutes != 0), whole, minutes};
}

// True when a whole number with its sign needs more columns than `picture`.
bool overflows(float whole, bool negative, std::string_view picture) {
  double limit = 1;
  for (std::size_t i = 0; i < picture.size() - (negative ? 1 : 0); ++i) limit *= 10;
  return !(whole < limit);
}

// A whole number in the picture's columns; a negative zero still shows its "-".
// A number too wide for its columns fills them with "*", so that it never
// runs over the next field of the row.
void printWhole(Screen& screen, bool negative, float whole, std::string_view picture) {
  if (overflows(whole, negative, picture)) {
    screen.printText(std::string(picture.size(), '*'));
  } else if (!negative) {
    screen.printNumber(whole, picture);
  } else if (whole != 0) {
    screen.printNumber(-whole, picture);
  } else {
    std::string text(picture.size() > 2 ? picture.size() - 2 : 0, ' ');
    screen.printText(text + "-0");
  }
}

}  // namespace

void printRaDec(Program& p) {
  Screen& screen = p.screen;
  const Sexagesimal ra = toSexagesimal(p.view.field.centerRa);
  const Sexagesimal dec = toSexagesimal(p.view.field.centerDec);
  screen.setTextColor(6);
  screen.printText(" RA=");
  screen.setTextColor(14);
  printWhole(screen, ra.negative, ra.whole, "##");
  screen.setTextColor(6);
  screen.printText("h");
  screen.setTextColor(14);
  screen.printNumber(ra.minutes, "##");
  screen.setTextColor(6);
  screen.printText("' DEC=");
  screen.setTextColor(14);
  printWhole(screen, dec.negative, dec.whole, "###");
  screen.setTextColor(6);
  screen.printText("\xF8");
  screen.setTextColor(14);
  screen.printNumber(dec.minutes, "##");
  screen.setTextColor(6);
  screen.printText("'");
  if (p.observer.present) printAltAz(p, p.view.field.centerRa, p.view.field.centerDec);
}

void printAltAz(Program& p, float raHours, float decDegrees) {
  const Observer& o = p.observer;
  const HorizontalPlace h = horizontalOf(raHours, decDegrees, o.lastHours, o.place.latitude);
  char alt[16], az[16];
  std::snprintf(alt, sizeof alt, "%+5.1f", h.altitude);
  // 359.96 would round up to 360.0: read it as 0.0.
  std::snprintf(az, sizeof az, "%5.1f", h.azimuth >= 359.95 ? 0.0 : h.azimuth);
  Screen& screen = p.screen;
  screen.setTextColor(6);
  screen.printText(" Alt");
  screen.setTextColor(14);
  screen.printText(std::string(alt) + "\xF8");
  screen.setTextColor(6);
  screen.printText(" Az");
  screen.setTextColor(14);
  screen.printText(std::string(az) + "\xF8");
  screen.setTextColor(6);
}

void showObserverLine(Program& p) {
  clearMessageArea(p);
  Screen& screen = p.screen;
  screen.setTextColor(14);
  screen.printText(instantText(p.observer.time));
  screen.setTextColor(11);
  screen.printText(" " + placeText(p.observer.place));
  screen.setTextColor(7);
}
