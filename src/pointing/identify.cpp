// findStar (FINDSTAR) and showStarNames.
#include "pointing/identify.h"

#include <cmath>
#include <cstdio>
#include <string>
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
// before the status fields at column 65. With an observer the altitude and
// azimuth (19 columns) follow the readout, and all of it stays inside the 62
// columns of the message area.
constexpr std::size_t kNameColumns = 64 - 22;
constexpr std::size_t kNameColumnsWithPlace = 62 - 22 - 19;
// A body's name takes 8 columns; the elongation or the Moon's phase 12.
constexpr std::size_t kBodyNameColumns = 8;

void refuse(Program& p, std::string_view message) {
  showWarning(p, message);
  p.screen.setTextColor(7);
  showCrosshair(p);
}

bool anyStarOnScreen(const Program& p) {
  const StarTable& s = p.stars;
  for (int i = 1; i <= s.starCount; ++i) {
    if (s.starX[i] >= 0) return true;
  }
  for (int i = 1; i <= p.bodies.count; ++i) {
    if (p.bodies.body[i].x >= 0) return true;
  }
  return false;
}

// The body nearer (x, y) than `bestDist` (squared pixels), or 0.
int nearerBody(const Program& p, int x, int y, float bestDist) {
  int found = 0;
  for (int i = 1; i <= p.bodies.count; ++i) {
    const Body& b = p.bodies.body[i];
    if (b.x < 0) continue;
    const float dx = static_cast<float>(x - b.x);
    const float dy = static_cast<float>(y - b.y);
    const float d = dx * dx + dy * dy;
    if (d < bestDist) {
      bestDist = d;
      found = i;
    }
  }
  return found;
}

float squaredDistance(int x1, int y1, int x2, int y2) {
  const float dx = static_cast<float>(x1 - x2), dy = static_cast<float>(y1 - y2);
  return dx * dx + dy * dy;
}

// The body's name, the readout with its altitude and azimuth, then the
// elongation of a planet or the lit part of the Moon.
void showBodyNames(Program& p, const Body& b) {
  Screen& screen = p.screen;
  std::string name(b.name);
  name.resize(kBodyNameColumns, ' ');
  screen.setTextColor(10);
  screen.printText(name);
  printRaDec(p);
  char text[24] = "";
  if (b.glyph == BodyGlyph::Planet) {
    std::snprintf(text, sizeof text, "%5.1f\xF8", static_cast<double>(b.elongation));
    screen.printText(" Elong");
  } else if (b.glyph == BodyGlyph::Moon) {
    std::snprintf(text, sizeof text, "%4d%%", static_cast<int>(std::lround(b.illuminated * 100)));
    screen.printText(" Lit");
  }
  screen.setTextColor(14);
  screen.printText(text);
  screen.setTextColor(6);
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

  const int cx = v.cross.crossX, cy = v.cross.crossY;
  const int found = nearestStar(p, cx, cy);
  // A body strictly nearer than the nearest star is identified instead.
  const int body = nearerBody(
      p, cx, cy, found == 0 ? kSearchCap : squaredDistance(cx, cy, s.starX[found], s.starY[found]));
  if (found == 0 && body == 0) {
    refuse(p, anyStarOnScreen(p) ? "No star near the crosshair" : "No star on the screen");
    return Next::CommandLoop;
  }
  int16_t x = 0, y = 0;
  if (body != 0) {
    const Body& b = p.bodies.body[body];
    v.foundBody = static_cast<int16_t>(body);
    v.field.centerRa = b.ra / kHoursToRadians;
    v.field.centerDec = static_cast<float>(b.dec / kDegreesToRadians);
    x = b.x;
    y = b.y;
  } else {
    v.foundStar = static_cast<int16_t>(found);
    v.foundBody = 0;
    s.starColor[found] = kFoundColour;
    v.field.centerRa = s.starRa[found] / kHoursToRadians;
    v.field.centerDec = static_cast<float>(s.starDec[found] / kDegreesToRadians);
    x = s.starX[found];
    y = s.starY[found];
    drawStarGlyph(p, x, y, s.starMag[found], kFoundColour);
  }
  v.cross.crossX = x;
  v.cross.crossY = y;
  if (v.mode.drawMode == 1) {
    if (v.pen.drawLastX >= 0) {
      hideCrosshair(p);
      drawChartSegment(p, v.pen.drawLastX, v.pen.drawLastY, x, y);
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
  if (p.view.foundBody > 0 && p.view.foundBody <= p.bodies.count) {
    showBodyNames(p, p.bodies.body[p.view.foundBody]);
    return;
  }
  const std::string& id = p.stars.starId[p.view.foundStar];
  const std::size_t columns = p.observer.present ? kNameColumnsWithPlace : kNameColumns;
  bool named = false;
  for (int k = 1; k <= p.text.starNameCount; ++k) {
    const std::string_view line = std::string_view(p.text.starNames[k]).substr(0, columns);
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
