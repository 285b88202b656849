// A place on the Earth and an instant, as the command line and the page give
// them: parsing, the range the sky can be computed for, and their text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct Place {
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, east positive
};

struct Instant {
  double unixSeconds = 0;  // UTC seconds since 1970-01-01T00:00Z (UT before 1960)
  int zoneMinutes = 0;     // the offset the time is shown in, east positive
};

// "LAT,LON" in degrees (north and east positive), or with letters:
// "52.5N,13.4E", "40.7N,74.0W". On failure nullopt and `error` says which
// part is wrong.
std::optional<Place> parsePlace(std::string_view text, std::string& error);

// ISO 8601 with a zone: "2026-12-24T21:00+01:00", "...T20:00Z", seconds
// optional ("21:00:30", "21:00:30.5"), the zone as Z, +HH:MM, +HHMM or +HH.
// The instant must lie in the range the planets can be computed for. On
// failure nullopt and `error` says which part is wrong.
std::optional<Instant> parseInstant(std::string_view text, std::string& error);

// The planetary theory's range: 1000-01-08T00:00Z to 3000-01-07T00:00Z.
bool inComputableRange(double unixSeconds);
inline constexpr const char* kComputableRange = "1000-01-08 to 3000-01-07";

// The system clock now, shown in the system's zone.
Instant clockNow();

// Civil date and time of an instant in its own zone.
struct CivilTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  double second = 0;
};
CivilTime civilTimeOf(const Instant& t);

// "2026-12-24 21:00+01:00" (the zone as given; "Z" for UTC).
std::string instantText(const Instant& t);
// "52.50N 13.40E".
std::string placeText(const Place& p);
