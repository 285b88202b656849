// The key actions: small changes of the view and the modes, and the calls
// into the feature folders.
#include "control/key_actions.h"

#include "chart/crosshair.h"
#include "chart/status_line.h"
#include "control/navigation.h"
#include "lookup/constellation_entry.h"
#include "lookup/star_lookup.h"
#include "model/program.h"
#include "output/help.h"
#include "output/print_chart.h"
#include "pointing/identify.h"
#include "render/grid.h"
#include "render/horizon.h"
#include "render/repaint.h"

// Turns one key press into a change of the view, the modes or the screen, and answers with the
// redrawing that must follow. Changes of the field's centre, width or magnitude limit end in
// ReplotChart, while actions that finish their own drawing return to CommandLoop. A prompt spans
// several turns: the key's action opens it, and an entry function is then called until the answer
// is complete. Choices that must outlast a prompt are left in p.view.
Next repaintKey(Program&, char) { return Next::RepaintChart; }

Next showLegendKey(Program& p, char) {
  clearMessageArea(p);
  showLegend(p);
  return Next::CommandLoop;
}

Next showPageZero(Program& p, char) {
  p.screen.showPage(0);
  return Next::CommandLoop;
}

// The display has page 0 only: asking for page 1 leaves page 0 drawn on and
// shown, so the chart simply stays as it is.
Next showPageOne(Program& p, char) {
  p.screen.showPage(1);
  return Next::CommandLoop;
}

Next horizonKey(Program& p, char) {
  drawHorizon(p);
  return Next::CommandLoop;
}

Next printKey(Program& p, char) {
  printChart(p);
  return Next::CommandLoop;
}

Next quitKey(Program& p, char) {
  hideCrosshair(p);
  return Next::Quit;
}

Next replotKey(Program&, char) { return Next::ReplotChart; }

Next findStarKey(Program& p, char) { return findStar(p); }

Next widthPrompt(Program& p, char) {
  clearMessageArea(p);
  p.screen.setTextColor(10);
  p.screen.printText("Enter the WIDTH (degrees):   ");
  p.screen.setTextColor(15);
  p.keys.beginNumberInput("");
  // The first try at reading comes in the same turn. If the number is unfinished, WidthEntry leads
  // back to the entry alone, so the prompt is not printed twice.
  return widthEntry(p);
}

Next widthEntry(Program& p) {
  float width = 0;
  if (!p.keys.resumeNumberInput(width)) return Next::WidthEntry;
  // Tested before the width is stored, so fieldWidth keeps its old value when the input ends.
  if (p.keys.endOfInput()) return Next::Quit;
  p.view.field.fieldWidth = width;
  return Next::ReplotChart;
}

Next clearColours(Program& p, char) {
  // Stars and legend slots are counted from 1, so both loops run up to and including the count.
  for (int i = 1; i <= p.stars.starCount; ++i) p.stars.starColor[i] = 15;
  for (int k = 1; k <= kLegendSlots; ++k) p.text.legendAbbrev[k] = "   ";
  return Next::RecolourChart;
}

Next helpKey(Program& p, char) {
  showHelp(p);
  return helpPage(p);
}

Next toggleNavMode(Program& p, char) {
  // The two modes are 1 (CURSOR) and -1 (PAN), so a change of sign switches between them.
  p.view.mode.navMode = static_cast<int16_t>(-p.view.mode.navMode);
  showStatusFields(p);
  return Next::CommandLoop;
}

Next coordinatesKey(Program& p, char) {
  clearMessageArea(p);
  showCoordinates(p);
  return Next::CommandLoop;
}

Next toggleGrid(Program& p, char) {
  ViewState::Field& f = p.view.field;
  f.gridOn = static_cast<int16_t>(-f.gridOn);
  // Lines already drawn go away only with a repaint, but a grid just switched on can be drawn over
  // the chart as it stands.
  if (f.gridOn != 1) return Next::RepaintChart;
  hideCrosshair(p);
  drawGrid(p);
  showCrosshair(p);
  return Next::CommandLoop;
}

Next newFieldKey(Program&, char) { return Next::NewField; }

Next toggleDrawMode(Program& p, char) {
  ViewState& v = p.view;
  if (v.mode.drawMode == 1) {
    v.mode.drawMode = -1;
    // The same value as after start-up, so the last X of this drawing is not carried into the next
    // one.
    v.pen.drawLastX = -1;
  } else {
    v.mode.drawMode = 1;
  }
  showStatusFields(p);
  return Next::CommandLoop;
}

Next colourOnlyKey(Program& p, char) {
  // F7 and F9 share one prompt, which takes no argument for the choice; it has to be in the view
  // before the prompt opens.
  p.view.colouring.colourOnly = 1;
  return promptConstellation(p);
}

Next lookupStarKey(Program& p, char) { return lookupStar(p); }

Next colourAndCentreKey(Program& p, char) {
  p.view.colouring.colourOnly = 0;
  return promptConstellation(p);
}

Next freshLegendKey(Program& p, char) {
  p.view.colouring.legendSlot = 0;
  p.view.colouring.colourOnly = 0;
  return promptConstellation(p);
}

Next homeKey(Program& p, char) {
  ViewState::Field& f = p.view.field;
  // takeNewField saved these three values. The magnitude limit is not among them and stays as it
  // is.
  f.centerRa = f.homeRa;
  f.centerDec = f.homeDec;
  f.fieldWidth = f.homeWidth;
  return Next::ReplotChart;
}

Next lowerMagLimit(Program& p, char) {
  p.view.field.magLimit = static_cast<int16_t>(p.view.field.magLimit - 10);
  return Next::ReplotChart;
}

// The refusal is written after the repaint that every branch ends in, since
// the repaint would otherwise erase it before anyone could read it.
Next switchMouseMode(Program& p, char) {
  ViewState::Modes& m = p.view.mode;
  // navMode changes together with the mouse: -1 while it is on, and CURSOR mode on leaving,
  // whatever mode was in force before.
  if (m.mouseOn == 1) {
    m.mouseOn = 0;
    m.navMode = 1;
    return Next::RepaintChart;
  }
  if (m.mouseCursorState != -1) {
    m.mouseOn = 1;
    m.navMode = -1;
    return Next::RepaintChart;
  }
  // Called directly instead of being named as the next step, because the warning has to come after
  // it; its own answer is still passed on.
  const Next next = repaintChart(p);
  showWarning(p, "MOUSE NOT AVAILABLE");
  return next;
}

Next warmRestartKey(Program&, char) { return Next::WarmRestart; }

Next panOrZoomKey(Program& p, char scanCode) {
  panOrZoom(p.view, scanCode);
  return Next::ReplotChart;
}

Next moveCrosshairKey(Program& p, char scanCode) {
  // The order matters: hide at the old place, move, then show at the new one.
  hideCrosshair(p);
  stepCrosshair(p.view, scanCode, static_cast<int>(p.geo.mapWidth),
                static_cast<int>(p.geo.mapHeight));
  showCrosshair(p);
  return Next::CommandLoop;
}
