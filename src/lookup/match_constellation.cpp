// matchConstellation: colours the stars whose identifier ends in constAbbrev,
// updates the legend and frames the stars' bounding box.
#include "lookup/match_constellation.h"

#include "chart/crosshair.h"
#include "chart/status_line.h"
#include "lookup/constellation_entry.h"
#include "model/program.h"

namespace {

struct Box {
  float raMin = 24, raMax = 0;      // hours
  float decMin = 90, decMax = -90;  // radians; the start values lie outside every declination
};

int16_t lookupColourFor(int16_t legendSlot) {
  return legendSlot == 0 ? 14 : static_cast<int16_t>(15 - legendSlot);
}

void updateLegend(TextTables& text, int16_t legendSlot, const std::string& abbrev) {
  if (legendSlot == 0) {
    text.legendAbbrev[1] = abbrev;
    for (int k = 2; k <= kLegendSlots; ++k) text.legendAbbrev[k] = "   ";
    return;
  }
  for (int k = 1; k <= kLegendSlots; ++k) {
    if (text.legendAbbrev[k] == abbrev) text.legendAbbrev[k] = "   ";
  }
  text.legendAbbrev[legendSlot] = abbrev;
}

int16_t nextLegendSlot(int16_t legendSlot) {
  if (legendSlot == 0) return 2;
  if (legendSlot == 6) return 1;
  return static_cast<int16_t>(legendSlot + 1);
}

Next refuseConstellation(Program& p) {
  Screen& screen = p.screen;
  clearMessageArea(p);
  screen.setTextColor(4);
  screen.printText("No stars for ");
  screen.setTextColor(12);
  screen.printText(p.view.colouring.constAbbrev);
  screen.setTextColor(4);
  screen.printText(", please enter a valid constellation!");
  p.host.beep();
  p.host.beep();
  p.view.colouring.constAbbrev.clear();
  // The list screen clears the screen: the message is seen while the beeps sound.
  showConstellationList(p);
  return Next::ConstellationEntry;
}

}  // namespace

Next matchConstellation(Program& p) {
  ViewState& v = p.view;
  StarTable& s = p.stars;
  Box box;
  int matchCount = 0;
  v.field.magLimit = 60;
  const int16_t lookupColour = lookupColourFor(v.colouring.legendSlot);
  const int count = s.starCount;
  for (int i = 1; i <= count; ++i) {
    if (v.colouring.legendSlot == 0) s.starColor[i] = 15;
    if (s.starColor[i] == lookupColour) s.starColor[i] = 15;
    if (s.starId[i].size() < 6 || s.starId[i].compare(3, 3, v.colouring.constAbbrev) != 0) continue;
    s.starColor[i] = lookupColour;
    ++matchCount;
    if (v.colouring.colourOnly == 1) continue;
    const float h = s.starRa[i] / kHoursToRadians;
    const float d = s.starDec[i];
    if (h < box.raMin) box.raMin = h;
    if (h > box.raMax) box.raMax = h;
    if (d < box.decMin) box.decMin = d;
    if (d > box.decMax) box.decMax = d;
  }
  if (matchCount == 0) return refuseConstellation(p);

  updateLegend(p.text, v.colouring.legendSlot, v.colouring.constAbbrev);
  for (int k = 1; k <= p.text.constNameCount; ++k) {
    if (p.text.constNames[k].compare(0, 3, v.colouring.constAbbrev) == 0) {
      v.pending.constNameShown = static_cast<int16_t>(k);
      break;
    }
  }
  if (v.mode.firstPass == 1) v.pending.constNameShown = 0;
  v.colouring.legendSlot = nextLegendSlot(v.colouring.legendSlot);
  showCrosshair(p);
  v.pending.figurePending = v.mode.drawMode == 1 ? 1 : 0;

  // Colour only: in place from the status row; from the list screen, which
  // has replaced the chart, a full repaint.
  if (v.colouring.colourOnly == 1)
    return v.colouring.fromListScreen == 0 ? Next::RecolourChart : Next::RepaintChart;
  v.field.centerRa = (box.raMin + box.raMax) / 2;
  if (box.raMax - box.raMin > 12) v.field.centerRa = box.raMax - box.raMin;
  v.field.centerDec = static_cast<float>((box.decMin + box.decMax) / 2 / kDegreesToRadians);
  if (v.field.fieldWidth < 90) v.field.fieldWidth = 90;
  return Next::ReplotChart;
}
