// findStar (FINDSTAR) and showStarNames.
#include "pointing/identify.h"

#include <string_view>

#include "chart/crosshair.h"
#include "chart/segment.h"
#include "chart/star_glyph.h"
#include "chart/status_line.h"
#include "model/program.h"

namespace {

constexpr int kSearchCap = 99999;
constexpr int kFoundColour = 10;
// A name line is cut here so that the readout after it (22 columns) ends
// before the status fields at column 65.
constexpr std::size_t kNameColumns = 64 - 22;

void refuse(Program& p, std::string_view message) {
  showWarning(p, message);
  p.screen.setTextColor(7);
  showCrosshair(p);
}

bool anyStarOnScreen(const StarTable& s) {
  for (int i = 1; i <= s.starCount; ++i) {
    if (s.starX[i] >= 0) return true;
  }
  return false;
}

}  // namespace

int nearestStar(const Program& p, int x, int y) {
  const StarTable& s = p.stars;
  // Squared distances are whole numbers below 2^24, exact in single precision.
  float bestDist = kSearchCap;
  int found = 0;
  const int count = s.starCount;
  for (int i = 1; i <= count; ++i) {
    if (s.starX[i] < 0) continue;
    const float dx = static_cast<float>(x - s.starX[i]);
    const float dy = static_cast<float>(y - s.starY[i]);
    const float d = dx * dx + dy * dy;
    if (d < bestDist) {
      bestDist = d;
      found = i;
    }
  }
  return found;
}

Next findStar(Program& p) {
  ViewState& v = p.view;
  StarTable& s = p.stars;
  hideCrosshair(p);
  clearMessageArea(p);
  p.screen.setTextColor(12);
  p.screen.printText("Searching ...");
  p.screen.setTextColor(7);

  const int found = nearestStar(p, v.cross.crossX, v.cross.crossY);
  if (found == 0) {
    refuse(p, anyStarOnScreen(s) ? "No star near the crosshair" : "No star on the screen");
    return Next::CommandLoop;
  }
  v.foundStar = static_cast<int16_t>(found);
  s.starColor[found] = kFoundColour;
  v.field.centerRa = s.starRa[found] / kHoursToRadians;
  v.field.centerDec = static_cast<float>(s.starDec[found] / kDegreesToRadians);
  const int16_t x = s.starX[found], y = s.starY[found];
  drawStarGlyph(p, x, y, s.starMag[found], kFoundColour);
  v.cross.crossX = x;
  v.cross.crossY = y;
  if (v.mode.drawMode == 1) {
    if (v.pen.drawLastX >= 0) {
      hideCrosshair(p);
      drawSegment(p.screen, v.pen.drawLastX, v.pen.drawLastY, x, y);
      showCrosshair(p);
    }
    v.pen.drawLastX = x;
    v.pen.drawLastY = y;
  }
  showCrosshair(p);
  showStarNames(p);
  return Next::CommandLoop;
}

void showStarNames(Program& p) {
  Screen& screen = p.screen;
  clearMessageArea(p);
  const std::string& id = p.stars.starId[p.view.foundStar];
  bool named = false;
  for (int k = 1; k <= p.text.starNameCount; ++k) {
    const std::string_view line = std::string_view(p.text.starNames[k]).substr(0, kNameColumns);
    if (line.substr(0, 6) != id) continue;
    screen.setTextColor(10);
    screen.printText(line.substr(0, 7));
    screen.setTextColor(11);
    if (line.size() > 7) screen.printText(line.substr(7));
    screen.setTextColor(6);
    named = true;
    break;
  }
  if (!named) {
    screen.setTextColor(10);
    screen.printText(id + "  ");
  }
  printRaDec(p);
}
