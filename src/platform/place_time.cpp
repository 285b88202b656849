// Parsing and showing places and instants; the proleptic Gregorian calendar.
#include "platform/place_time.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/basic_number.h"
#include "platform/text.h"

namespace {

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last.
  y -= m <= 2;
  // An era is 400 years, or 146097 days. Subtracting 399 makes the division round down for
  // negative years: -1 gives era -1, not 0.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year, from 0. The month term gives 0 for March, 31 for April and 306
  // for January.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the day number of 1970-01-01 counted from 0000-03-01. For that date era is 4 and doe
  // is 135080, and 584388 + 135080 - 719468 is 0.
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Undoes daysFromCivil with the same eras and March-based years.
void civilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365. On the era's last day, 146096, this gives
  // 145999 / 365 = 399; without the last term it would be 400, a year too many.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February go back to the calendar year that follows their March-based one.
  y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
}

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, since it indexes the table; parseInstant checks it before calling.
int daysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leapYear(y) ? 29 : kDays[m - 1];
}

// Reads exactly `digits` decimal digits at `pos`.
bool fixedNumber(std::string_view s, std::size_t& pos, int digits, int& value) {
  // On failure pos stays where it was, but value may already hold part of the number.
  if (pos + digits > s.size()) return false;
  value = 0;
  for (int i = 0; i < digits; ++i) {
    const char c = s[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += digits;
  return true;
}

// Outside text in a message: control characters written as \xNN and a long
// value cut, so a value can never steer the terminal the message goes to.
std::string quoted(std::string_view s) { return "\"" + shownInMessage(s) + "\""; }

// A decimal number with an optional sign, the whole of `s`: digits with at
// most one point, nothing else (no exponent, no "nan").
bool wholeDecimal(std::string_view s, double& value) {
  if (s.empty() || s.size() > 32) return false;
  std::size_t i = (s.front() == '+' || s.front() == '-') ? 1 : 0;
  int digits = 0, points = 0;
  for (std::size_t j = i; j < s.size(); ++j) {
    if (s[j] >= '0' && s[j] <= '9') {
      ++digits;
    } else if (s[j] == '.' && ++points == 1) {
      // A second point raises the count to 2, fails the test above and is rejected below.
      continue;
    } else {
      return false;
    }
  }
  // Refuses a lone sign or point, such as "-" or "+.".
  if (digits == 0) return false;
  // The number grammar's reader: 32 characters at most are always finite.
  value = decimalValue(s);
  return true;
}

// One coordinate: a signed number, or an unsigned one followed by one of the
// two letters (the first positive).
bool coordinate(std::string_view s, char positive, char negative, double& value) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (s.empty()) return false;
  // Clearing bit 0x20 turns a lower-case letter into its capital, so n counts as N; a digit cannot
  // turn into a letter this way.
  const char last = static_cast<char>(s.back() & ~0x20);
  if (last == positive || last == negative) {
    s.remove_suffix(1);
    // The letter already gives the direction, so "-5S" is refused rather than negated twice. A
    // space before the letter, as in "52.5 N", fails in wholeDecimal.
    if (s.empty() || s.front() == '-' || s.front() == '+') return false;
    if (!wholeDecimal(s, value)) return false;
    if (last == negative) value = -value;
    return true;
  }
  return wholeDecimal(s, value);
}

constexpr double kFirstComputable = -30609619200.0;  // 1000-01-08T00:00Z
constexpr double kLastComputable = 32504198400.0;    // 3000-01-07T00:00Z

}  // namespace

std::optional<Place> parsePlace(std::string_view text, std::string& error) {
  // Splits at the first comma; any further one stays in the longitude and makes it fail, so a
  // decimal comma is not accepted.
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) {
    error = "--observer needs LAT,LON (e.g. 52.5N,13.4E), not " + quoted(text);
    return std::nullopt;
  }
  const std::string_view lat = text.substr(0, comma), lon = text.substr(comma + 1);
  Place p;
  if (!coordinate(lat, 'N', 'S', p.latitude)) {
    error = "--observer: the latitude " + quoted(lat) + " is not a number of degrees (or with N/S)";
    return std::nullopt;
  }
  if (!coordinate(lon, 'E', 'W', p.longitude)) {
    error =
        "--observer: the longitude " + quoted(lon) + " is not a number of degrees (or with E/W)";
    return std::nullopt;
  }
  if (p.latitude < -90 || p.latitude > 90) {
    error = "--observer: the latitude must be from 90S to 90N, not " + quoted(lat);
    return std::nullopt;
  }
  if (p.longitude < -180 || p.longitude > 180) {
    error = "--observer: the longitude must be from 180W to 180E, not " + quoted(lon);
    return std::nullopt;
  }
  return p;
}

// Reads strictly from left to right, with pos shared by all the steps. Each test checks that pos
// is inside the text before reading there, and each field is checked for range before a later step
// uses it.
std::optional<Instant> parseInstant(std::string_view s, std::string& error) {
  const auto fail = [&](const std::string& what) {
    error = "--at: " + what + " in " + quoted(s) + " (e.g. 2026-12-24T21:00+01:00)";
    return std::nullopt;
  };
  std::size_t pos = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  if (!fixedNumber(s, pos, 4, year)) return fail("the year must be four digits");
  if (pos >= s.size() || s[pos++] != '-' || !fixedNumber(s, pos, 2, month))
    return fail("the month must be two digits after the year");
  if (month < 1 || month > 12) return fail("the month must be 01 to 12");
  if (pos >= s.size() || s[pos++] != '-' || !fixedNumber(s, pos, 2, day))
    return fail("the day must be two digits after the month");
  // The month is known to be valid here, as daysInMonth needs. The year decides on 29 February:
  // 2024 has one, 1900 does not.
  if (day < 1 || day > daysInMonth(year, month))
    return fail("the day must be 01 to " + std::to_string(daysInMonth(year, month)));
  if (pos >= s.size() || (s[pos] != 'T' && s[pos] != 't'))
    return fail("the time must follow the date after a T");
  ++pos;
  if (!fixedNumber(s, pos, 2, hour) || hour > 23) return fail("the hour must be 00 to 23");
  if (pos >= s.size() || s[pos++] != ':' || !fixedNumber(s, pos, 2, minute) || minute > 59)
    return fail("the minutes must be 00 to 59 after a colon");
  double second = 0;
  if (pos < s.size() && s[pos] == ':') {
    ++pos;
    int whole = 0;
    // A leap second written as 60 is refused.
    if (!fixedNumber(s, pos, 2, whole) || whole > 59) return fail("the seconds must be 00 to 59");
    second = whole;
    if (pos < s.size() && (s[pos] == '.' || s[pos] == ',')) {
      ++pos;
      // Each digit counts a tenth of the one before, so ".25" adds 2 * 0.1 + 5 * 0.01.
      double scale = 0.1;
      const std::size_t first = pos;
      for (; pos < s.size() && s[pos] >= '0' && s[pos] <= '9'; ++pos, scale /= 10)
        second += (s[pos] - '0') * scale;
      if (pos == first) return fail("a decimal point needs digits after it");
    }
  }
  int zone = 0;
  if (pos >= s.size()) return fail("the zone is missing (Z, or an offset such as +01:00)");
  if (s[pos] == 'Z' || s[pos] == 'z') {
    ++pos;
  } else if (s[pos] == '+' || s[pos] == '-') {
    // The sign is kept apart from the hours, so "-00:30" gives -30 although its hours are zero.
    const int sign = s[pos++] == '-' ? -1 : 1;
    int zh = 0, zm = 0;
    if (!fixedNumber(s, pos, 2, zh) || zh > 14) return fail("the zone's hours must be 00 to 14");
    // A colon must be followed by the minutes; without one they are optional.
    const bool colon = pos < s.size() && s[pos] == ':';
    if (colon) ++pos;
    // After "+05" the text may end; "+0530" and "+05:30" both go on to read the minutes, and
    // "+05:" fails.
    if ((colon || pos < s.size()) && (!fixedNumber(s, pos, 2, zm) || zm > 59))
      return fail("the zone's minutes must be 00 to 59");
    zone = sign * (zh * 60 + zm);
  } else {
    return fail("the zone must be Z or an offset such as +01:00");
  }
  if (pos != s.size()) return fail("unexpected text after the zone");

  Instant t;
  t.zoneMinutes = zone;
  // The zone is subtracted to reach UTC: 21:00+01:00 is stored as 20:00 UTC.
  t.unixSeconds = static_cast<double>(daysFromCivil(year, month, day)) * 86400.0 + hour * 3600.0 +
                  minute * 60.0 + second - zone * 60.0;
  // The limits apply to the UTC instant, not the written date: 1000-01-08T00:30+01:00 is 23:30 UTC
  // on the 7th and is refused.
  if (!inComputableRange(t.unixSeconds)) {
    error = "--at: " + quoted(s) + " lies outside " + kComputableRange +
            ", the range of the planetary theory";
    return std::nullopt;
  }
  return t;
}

bool inComputableRange(double unixSeconds) {
  return unixSeconds >= kFirstComputable && unixSeconds <= kLastComputable;
}

Instant clockNow() {
  const auto now = std::chrono::system_clock::now();
  Instant t;
  t.unixSeconds = std::chrono::duration<double>(now.time_since_epoch()).count();
  const std::time_t whole = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  // If the local time cannot be had, zoneMinutes stays 0 and the time is shown as UTC.
  if (localtime_r(&whole, &local) != nullptr)
    t.zoneMinutes = static_cast<int>(local.tm_gmtoff / 60);
  return t;
}

CivilTime civilTimeOf(const Instant& t) {
  const double local = t.unixSeconds + t.zoneMinutes * 60.0;
  // Rounding down keeps the rest of the day from going negative before 1970: -3600 seconds gives
  // day -1 and 82800 seconds, which is 23:00 on 1969-12-31.
  const double days = std::floor(local / 86400.0);
  double rest = local - days * 86400.0;
  CivilTime c;
  civilFromDays(static_cast<long long>(days), c.year, c.month, c.day);
  c.hour = static_cast<int>(rest / 3600);
  rest -= c.hour * 3600.0;
  c.minute = static_cast<int>(rest / 60);
  c.second = rest - c.minute * 60.0;
  return c;
}

std::string instantText(const Instant& t) {
  // Shown to the minute, rounded down as a clock shows it.
  const CivilTime c = civilTimeOf(t);
  char buffer[48];
  // An offset given as +00:00 is also shown as Z, since only the minutes are stored.
  if (t.zoneMinutes == 0) {
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02dZ", c.year, c.month, c.day,
                  c.hour, c.minute);
  } else {
    // Splits the size of the offset and writes the sign separately: -90 becomes 90 and prints as
    // -01:30.
    const int z = std::abs(t.zoneMinutes);
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d%c%02d:%02d", c.year, c.month,
                  c.day, c.hour, c.minute, t.zoneMinutes < 0 ? '-' : '+', z / 60, z % 60);
  }
  return buffer;
}

std::string placeText(const Place& p) {
  char buffer[48];
  // The letter replaces the sign, so -13.4 in longitude prints as 13.40W; zero takes N or E.
  std::snprintf(buffer, sizeof buffer, "%.2f%c %.2f%c", std::fabs(p.latitude),
                p.latitude < 0 ? 'S' : 'N', std::fabs(p.longitude), p.longitude < 0 ? 'W' : 'E');
  return buffer;
}
