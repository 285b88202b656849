// Apparent places of the date: the frame of the date (precession, nutation,
// sidereal time) and the Sun, the Moon and the planets.
#pragma once

#include "platform/place_time.h"
#include "sky/time_scales.h"

// A direction of the true equator and equinox of the date.
struct ApparentPlace {
  double ra = 0;        // radians, 0..2 pi
  double dec = 0;       // radians
  double distance = 0;  // au (topocentric for the Moon)
};

// The frame of one time: bias, precession and nutation (IAU 2006/2000B) and
// the local apparent sidereal time.
struct DateFrame {
  SkyTime time;
  double rbpn[3][3];  // GCRS (J2000) -> true equator and equinox of date
  double gast = 0;    // Greenwich apparent sidereal time, radians
  double last = 0;    // local apparent sidereal time, radians
};
DateFrame dateFrameOf(const SkyTime& t, const Place& place);

// The bodies, in the order of the body table: 0 Sun, 1 Moon, 2 Mercury, 3
// Venus, 4 Mars, 5 Jupiter, 6 Saturn, 7 Uranus, 8 Neptune. Apparent
// geocentric places (light time, annual aberration) except the Moon, which is
// topocentric for the frame's place. `ok` is false outside the planetary
// theory's range.
inline constexpr int kBodyKinds = 9;
struct BodyPlaces {
  ApparentPlace place[kBodyKinds];
  double elongation[kBodyKinds] = {};  // radians from the Sun
  double moonIlluminated = 0;          // fraction of the Moon's disc lit
  bool moonWaxing = false;
  bool ok = true;
};
BodyPlaces bodyPlacesOf(const DateFrame& f, const Place& place);
