// The bridge from ERFA's apparent places to the program's tables.
#include "sky/here_and_now.h"

#include <cmath>

#include "model/program.h"
#include "sky/apparent_places.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadiansToHours = 12 / kPi;

struct BodyKind {
  const char* id;
  const char* name;
  BodyGlyph glyph;
  int16_t colour;
};

// In the order of BodyPlaces, which is the order they are drawn in.
constexpr BodyKind kBodies[kBodyKinds] = {
    {"SUN   ", "Sun", BodyGlyph::Sun, 14},       {"MOON  ", "Moon", BodyGlyph::Moon, 15},
    {"MERCUR", "Mercury", BodyGlyph::Planet, 7}, {"VENUS ", "Venus", BodyGlyph::Planet, 15},
    {"MARS  ", "Mars", BodyGlyph::Planet, 12},   {"JUPITR", "Jupiter", BodyGlyph::Planet, 14},
    {"SATURN", "Saturn", BodyGlyph::Planet, 6},  {"URANUS", "Uranus", BodyGlyph::Planet, 11},
    {"NEPTUN", "Neptune", BodyGlyph::Planet, 9},
};
// Drawn in this order: the Moon after the Sun, so an eclipse shows the Moon.
constexpr int kDrawOrder[kBodyKinds] = {0, 2, 3, 4, 5, 6, 7, 8, 1};

float chartRadians(double trueRadians) {
  return static_cast<float>(trueRadians * kRadiansToHours) * kHoursToRadians;
}

}  // namespace

void precessCatalogueToDate(Program& p) {
  if (!p.observer.present) return;
  // The rotation of the time set at start-up, applied in single precision:
  // the table holds singles, and single sines and cosines are good to
  // 0.02" here, at a third of the cost of double ones for 1600 stars.
  float r[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) r[i][j] = static_cast<float>(p.observer.toDate[i][j]);
  }
  const float hoursToTrueRadians = static_cast<float>(1 / kRadiansToHours);
  StarTable& s = p.stars;
  for (int i = 1; i <= s.starCount; ++i) {
    const float ra = s.starRa[i] / kHoursToRadians * hoursToTrueRadians;
    const float cd = std::cos(s.starDec[i]);
    const float v[3] = {cd * std::cos(ra), cd * std::sin(ra), std::sin(s.starDec[i])};
    float w[3];
    for (int k = 0; k < 3; ++k) w[k] = r[k][0] * v[0] + r[k][1] * v[1] + r[k][2] * v[2];
    float raDate = std::atan2(w[1], w[0]);
    if (raDate < 0) raDate += static_cast<float>(2 * kPi);
    s.starRa[i] = chartRadians(raDate);
    s.starDec[i] = std::atan2(w[2], std::hypot(w[0], w[1]));
  }
}

bool setSkyTime(Program& p, const Instant& t) {
  if (!inComputableRange(t.unixSeconds)) return false;
  Observer& o = p.observer;
  const DateFrame f = dateFrameOf(skyTimeOf(t.unixSeconds), o.place);
  const BodyPlaces places = bodyPlacesOf(f, o.place);
  if (!places.ok) return false;
  o.time = t;
  o.lastHours = f.last * kRadiansToHours;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) o.toDate[i][j] = f.rbpn[i][j];
  }
  BodyTable& table = p.bodies;
  table.count = kBodyKinds;
  for (int slot = 1; slot <= kBodyKinds; ++slot) {
    const int k = kDrawOrder[slot - 1];
    Body& b = table.body[slot];
    b = Body{};
    b.id = kBodies[k].id;
    b.name = kBodies[k].name;
    b.glyph = kBodies[k].glyph;
    b.colour = kBodies[k].colour;
    b.ra = chartRadians(places.place[k].ra);
    b.dec = static_cast<float>(places.place[k].dec);
    b.elongation = static_cast<float>(places.elongation[k] / kPi * 180);
    if (k == 1) {
      b.illuminated = static_cast<float>(places.moonIlluminated);
      b.waxing = places.moonWaxing;
    }
  }
  return true;
}
