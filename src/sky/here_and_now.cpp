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
    {"SUN   ", "Sun", BodyGlyph::Sun, 14},         {"MOON  ", "Moon", BodyGlyph::Moon, 15},
    {"MERCUR", "Mercury", BodyGlyph::Planet, 7},   {"VENUS ", "Venus", BodyGlyph::Planet, 15},
    {"MARS  ", "Mars", BodyGlyph::Planet, 12},     {"JUPITR", "Jupiter", BodyGlyph::Planet, 14},
    {"SATURN", "Saturn", BodyGlyph::Planet, 6},    {"URANUS", "Uranus", BodyGlyph::Planet, 11},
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
  const DateFrame f = dateFrameOf(skyTimeOf(p.observer.time.unixSeconds), p.observer.place);
  StarTable& s = p.stars;
  for (int i = 1; i <= s.starCount; ++i) {
    const double ra2000 = static_cast<double>(s.starRa[i] / kHoursToRadians) / kRadiansToHours;
    double ra = 0, dec = 0;
    toDate(f, ra2000, s.starDec[i], ra, dec);
    s.starRa[i] = chartRadians(ra);
    s.starDec[i] = static_cast<float>(dec);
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
