// Places and instants as the command line gives them: the accepted forms,
// the refusals (each naming the wrong part) and the range of the sky.
#include "platform/place_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Checks the parsers and formatters for places and instants, mostly from tables of texts. Each
// parser returns an optional and fills an error string on refusal, so a row holds either the
// expected values or a piece of the expected message. The formatter tests at the end turn values
// back into text, partly from instants that parseInstant has just read.
struct PlaceCase {
  const char* text;
  bool ok;
  double lat, lon;
  const char* errorPart;  // a piece of the message when refused
};

// A hemisphere letter in either case sets the sign, so 33.87s is -33.87, but a sign and a letter
// together are refused, as in -52N. The limits themselves are valid. With both halves empty, the
// message is about the latitude.
const PlaceCase kPlaces[] = {
    {"52.5,13.4", true, 52.5, 13.4, ""},
    {"52.5N,13.4E", true, 52.5, 13.4, ""},
    {"40.7N,74.0W", true, 40.7, -74.0, ""},
    {"33.87s,151.21e", true, -33.87, 151.21, ""},
    {"-90,-180", true, -90, -180, ""},
    {"+90,180", true, 90, 180, ""},
    {" 25.70N , 32.64E ", true, 25.7, 32.64, ""},
    {"52.5", false, 0, 0, "LAT,LON"},
    {"north,13", false, 0, 0, "latitude \"north\""},
    {"52,east", false, 0, 0, "longitude \"east\""},
    {"95N,13E", false, 0, 0, "latitude must be from 90S to 90N"},
    {"52,180.5", false, 0, 0, "longitude must be from 180W to 180E"},
    {"-52N,13E", false, 0, 0, "latitude"},
    {"52E,13N", false, 0, 0, "latitude"},
    {"nan,0", false, 0, 0, "latitude"},
    {",", false, 0, 0, "latitude"},
};

TEST(ParsePlace, FormsAndRefusals) {
  for (const PlaceCase& c : kPlaces) {
    std::string error;
    const auto place = parsePlace(c.text, error);
    // This has to be an ASSERT: the lines below dereference place when a value is expected.
    ASSERT_EQ(place.has_value(), c.ok) << c.text << ": " << error;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(place->latitude, c.lat) << c.text;
      EXPECT_DOUBLE_EQ(place->longitude, c.lon) << c.text;
    } else {
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.text << ": " << error;
    }
  }
}

// Every form a coordinate may take reads to the double the C library's
// strtod gives, to the bit: points at either end, signs, minus zero, 32
// characters, and digits that round half way or beyond a double's precision.
TEST(ParsePlace, CoordinatesReadAsStrtodReadsThem) {
  // The two values ending in 515 and 516 lie just below and just above the midpoint between 1 and
  // the next double, so the first reads as 1 and the second as its neighbour. The long 89.99...
  // rounds to exactly 90 and must still be accepted.
  const char* numbers[] = {
      "52.5",
      "5.",
      ".5",
      "-.5",
      "+.5",
      "-0",
      "-0.",
      "+0",
      "0.",
      ".0",
      "-.0",
      "00052.50",
      "0.1",
      "-89.9",
      "90",
      "-90.",
      "45.000000000000000000000000001",
      "89.99999999999999999999999999999",
      "0.30000000000000001665334536938",
      "1.000000000000000111022302462515",
      "1.000000000000000111022302462516",
      "0.000000000000000000000000000001",
      "-0.00000000000000000000000000001",
      "12.3456789012345678901234567890",
      "00000000000000000000000000000001",
  };
  for (const char* number : numbers) {
    std::string error;
    const auto place = parsePlace(std::string(number) + ",0", error);
    ASSERT_TRUE(place) << number << ": " << error;
    const double expected = std::strtod(number, nullptr);
    // The bytes are compared because == holds 0 and -0 to be equal and would miss a lost minus
    // sign.
    EXPECT_EQ(std::memcmp(&place->latitude, &expected, sizeof expected), 0)
        << number << ": " << place->latitude << " for " << expected;
  }
}

// unixSeconds is the instant in UTC; zoneMinutes is the offset as written, positive to the east,
// and does not alter the instant.
struct InstantCase {
  const char* text;
  bool ok;
  double unixSeconds;
  int zoneMinutes;
  const char* errorPart;
};

// Five rows name the same instant in different zones: 21:00+01:00, 15:00-0500 and 01:30+05:30 on
// the next day are all 20:00Z, or 1798142400. The day limit follows month and year, hence 01 to 28
// for February 2025.
const InstantCase kInstants[] = {
    {"2026-12-24T21:00+01:00", true, 1798142400, 60, ""},
    {"2026-12-24T20:00Z", true, 1798142400, 0, ""},
    {"2026-12-24T20:00:30.5z", true, 1798142430.5, 0, ""},
    {"2026-12-24T15:00-0500", true, 1798142400, -300, ""},
    {"2026-12-25T01:30+05:30", true, 1798142400, 330, ""},
    {"2026-12-24T22:00+02", true, 1798142400, 120, ""},
    {"1970-01-01T00:00Z", true, 0, 0, ""},
    {"2024-02-29T12:00Z", true, 1709208000, 0, ""},
    {"1950-06-15T00:00Z", true, -616896000, 0, ""},
    {"2100-03-01T00:00Z", true, 4107542400, 0, ""},
    {"2026-12-24T21:00", false, 0, 0, "the zone is missing"},
    {"2026-12-24", false, 0, 0, "after a T"},
    {"26-12-24T21:00Z", false, 0, 0, "year must be four digits"},
    {"2026-13-24T21:00Z", false, 0, 0, "month must be 01 to 12"},
    {"2025-02-29T21:00Z", false, 0, 0, "day must be 01 to 28"},
    {"2026-12-24T24:00Z", false, 0, 0, "hour must be 00 to 23"},
    {"2026-12-24T21:60Z", false, 0, 0, "minutes must be 00 to 59"},
    {"2026-12-24T21:00:61Z", false, 0, 0, "seconds must be 00 to 59"},
    {"2026-12-24T21:00+15:00", false, 0, 0, "zone's hours"},
    {"2026-12-24T21:00+01:", false, 0, 0, "zone's minutes"},
    {"2026-12-24T21:00Zulu", false, 0, 0, "unexpected text after the zone"},
    {"2026-12-24T21:00 CET", false, 0, 0, "zone must be Z"},
    {"0999-12-31T00:00Z", false, 0, 0, "1000-01-08 to 3000-01-07"},
    {"3000-01-08T00:00Z", false, 0, 0, "range of the planetary theory"},
};

TEST(ParseInstant, FormsAndRefusals) {
  for (const InstantCase& c : kInstants) {
    std::string error;
    const auto t = parseInstant(c.text, error);
    ASSERT_EQ(t.has_value(), c.ok) << c.text << ": " << error;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(t->unixSeconds, c.unixSeconds) << c.text;
      EXPECT_EQ(t->zoneMinutes, c.zoneMinutes) << c.text;
    } else {
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.text << ": " << error;
      // Every refusal must also name the option the text came from.
      EXPECT_NE(error.find("--at"), std::string::npos) << error;
    }
  }
}

TEST(InstantText, ShownInItsOwnZoneToTheMinute) {
  std::string error;
  // Seconds are cut off, not rounded: 21:00:59 stays 21:00.
  EXPECT_EQ(instantText(*parseInstant("2026-12-24T21:00:59+01:00", error)),
            "2026-12-24 21:00+01:00");
  EXPECT_EQ(instantText(*parseInstant("2026-12-24T20:00Z", error)), "2026-12-24 20:00Z");
  EXPECT_EQ(instantText(*parseInstant("1999-12-31T19:30-04:30", error)), "1999-12-31 19:30-04:30");
  // This is 135080 whole days before 1970. The date falls right after 29 February 1600, so it also
  // depends on 1600 being a leap year.
  EXPECT_EQ(instantText({-11670912000.0, 0}), "1600-03-01 00:00Z");  // before 1970
}

TEST(PlaceText, HemispheresAsLetters) {
  EXPECT_EQ(placeText({52.5, 13.4}), "52.50N 13.40E");
  // Degrees are rounded to two decimals, so 33.868 shows as 33.87, and the sign turns into S or W.
  EXPECT_EQ(placeText({-33.868, -151.209}), "33.87S 151.21W");
}

}  // namespace
