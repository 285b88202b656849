// The observer (a place and a time, or none) and the Sun, Moon and planets
// placed for that time: what the features read, and what sky/ fills in.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/place_time.h"

// Without --observer `present` is false and nothing here is used: the chart
// is the catalogue's, for no place and no time.
struct Observer {
  bool present = false;
  Place place;
  // The time N returns to: --at, or none (then N takes the clock again).
  bool fixedStart = false;
  Instant start;
  // The time of the sky shown; the time keys step it.
  Instant time;
  // Filled by sky/ for `time`: the local apparent sidereal time, and the
  // rotation from J2000 to the true equator and equinox of the date (which
  // turns the catalogue once, for the start-up time only).
  double lastHours = 0;
  double toDate[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

// How a body is drawn (chart/body_glyph): the Sun a disc with rays, the Moon
// a disc lit as its phase, a planet a small diamond outline.
enum class BodyGlyph : uint8_t { Sun, Moon, Planet };

// One body for the observer's time. RA and declination are apparent places of
// the date; `ra` is in the chart's radians (hours x kHoursToRadians), like
// starRa, so the projection places a body exactly as it places a star.
struct Body {
  const char* id = "";    // the six characters F8 finds it by, e.g. "JUPITR"
  const char* name = "";  // as the status row names it, e.g. "Jupiter"
  BodyGlyph glyph = BodyGlyph::Planet;
  int16_t colour = 15;
  float ra = 0, dec = 0;   // radians (ra in chart radians, see above)
  float elongation = 0;    // degrees from the Sun (0 for the Sun)
  float illuminated = 0;   // the Moon: fraction of the disc lit, 0..1
  bool waxing = false;     // the Moon: east of the Sun, lit on its west side
  int16_t x = -1, y = -1;  // pixel of the last plot, -1 when not on the map
};

// The Sun, the Moon and Mercury to Neptune in the order they are drawn (the
// Moon after the Sun, so an eclipse shows the Moon). Empty without an
// observer. They are not catalogue stars: starCount never counts them.
inline constexpr int kBodyCapacity = 9;
struct BodyTable {
  std::array<Body, kBodyCapacity + 1> body{};  // slots 1..count, slot 0 unused
  int count = 0;

  // The body whose identifier is `id`; 0 for none.
  int indexOf(std::string_view id) const {
    for (int i = 1; i <= count; ++i) {
      if (id == body[i].id) return i;
    }
    return 0;
  }
};
