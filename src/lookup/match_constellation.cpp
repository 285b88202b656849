// matchConstellation: colours the stars whose identifier ends in constAbbrev,
// updates the legend and frames the stars' bounding box.
#include "lookup/match_constellation.h"

#include <algorithm>
#include <vector>

#include "chart/crosshair.h"
#include "chart/status_line.h"
#include "lookup/constellation_entry.h"
#include "model/program.h"

namespace {

// The declination bounds of the matched stars, in radians; the start values
// lie outside every declination. Their RAs go to arcCentreRa.
struct DecBounds {
  float decMin = 90, decMax = -90;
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

float arcCentreRa(std::vector<float> raHours) {
  std::sort(raHours.begin(), raHours.end());
  // The gap across 0 h first, so that it wins a tie with an inner gap.
  float widestGap = raHours.front() + 24 - raHours.back();
  std::size_t afterGap = 0;
  for (std::size_t j = 1; j < raHours.size(); ++j) {
    const float gap = raHours[j] - raHours[j - 1];
    if (gap > widestGap) {
      widestGap = gap;
      afterGap = j;
    }
  }
  if (afterGap == 0) return (raHours.front() + raHours.back()) / 2;  // (raMin + raMax) / 2
  // The arc runs from the star after the gap round 0 h to the star before it.
  float centre = (raHours[afterGap] + raHours[afterGap - 1] + 24) / 2;
  if (centre >= 24) centre = centre - 24;
  return centre;
}

Next matchConstellation(Program& p) {
  ViewState& v = p.view;
  StarTable& s = p.stars;
  const std::string& abbrev = v.colouring.constAbbrev;
  v.field.magLimit = 60;
  const int count = s.starCount;
  // A slip of the keyboard that matches no star leaves every colour and the
  // legend as they were.
  const std::vector<int> members = s.constellationMembers(abbrev);
  if (members.empty()) return refuseConstellation(p);

  DecBounds bounds;
  std::vector<float> memberRa;
  const int16_t lookupColour = lookupColourFor(v.colouring.legendSlot);
  for (int i = 1; i <= count; ++i) {
    if (v.colouring.legendSlot == 0) s.starColor[i] = 15;
    if (s.starColor[i] == lookupColour) s.starColor[i] = 15;
  }
  for (const int i : members) {
    s.starColor[i] = lookupColour;
    if (v.colouring.colourOnly == 1) continue;
    const float h = s.starRa[i] / kHoursToRadians;
    const float d = s.starDec[i];
    memberRa.push_back(h);
    if (d < bounds.decMin) bounds.decMin = d;
    if (d > bounds.decMax) bounds.decMax = d;
  }

  updateLegend(p.text, v.colouring.legendSlot, abbrev);
  for (int k = 1; k <= p.text.constNameCount; ++k) {
    if (p.text.constNames[k].compare(0, 3, abbrev) == 0) {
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
  if (v.colouring.colourOnly == 1) {
    return v.colouring.fromListScreen == 0 ? Next::RecolourChart : Next::RepaintChart;
  }
  v.field.centerRa = arcCentreRa(std::move(memberRa));
  v.field.centerDec = static_cast<float>((bounds.decMin + bounds.decMax) / 2 / kDegreesToRadians);
  if (v.field.fieldWidth < 90) v.field.fieldWidth = 90;
  return Next::ReplotChart;
}
