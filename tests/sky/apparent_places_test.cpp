// The sky against an independent ephemeris: astronomy-engine (run by node)
// gives the sidereal time, the Sun, the Moon and the planets, the catalogue
// of the date, and the altitude and azimuth, for instants from 1950 to 2100 at places from pole to
// pole; and the total solar eclipse of 2 August 2027 from Luxor.
#include "sky/apparent_places.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "chart/horizontal.h"
#include "control/sky_keys.h"
#include "render/plot_chart.h"
#include "sky/here_and_now.h"
#include "support/chart_session.h"
#include "support/fixture_dir.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;
const char* const kBodyNames[kBodyKinds] = {"Sun",     "Moon",   "Mercury", "Venus",  "Mars",
                                            "Jupiter", "Saturn", "Uranus",  "Neptune"};

// Minutes of arc: the Moon 2, the Sun and the planets 1, except Saturn and
// Uranus. For those two ERFA's planetary theory itself quotes maximum errors
// of 81" and 86" in heliocentric longitude (1800-2050, against DE102), about
// 1.5' seen from the Earth; astronomy-engine's outer planets are better, so
// the check can hold them only to the theory's own accuracy.
constexpr double kToleranceArcmin[kBodyKinds] = {1, 2, 1, 1, 1, 1, 1.5, 1.5, 1};

struct Where {
  const char* name;
  double lat, lon;
};
const Where kPlaces[] = {
    {"equator", 0, 0},      {"north pole", 90, 0},    {"south pole", -90, 0},
    {"180E", 35, 180},      {"180W", -20, -180},      {"Sydney", -33.87, 151.21},
    {"Berlin", 52.5, 13.4}, {"Quito", -0.18, -78.47},
};

const char* const kInstants[] = {
    "1950-01-01T00:00Z", "1953-07-14T06:30Z", "1958-03-02T18:45Z", "1961-11-20T12:00Z",
    "1969-07-20T20:17Z", "1975-05-05T03:03Z", "1982-09-09T09:09Z", "1988-02-29T23:59Z",
    "1994-11-03T13:30Z", "1999-08-11T11:03Z", "2000-01-01T12:00Z", "2004-06-08T08:20Z",
    "2012-06-06T01:30Z", "2017-08-21T18:25Z", "2020-12-21T18:00Z", "2026-12-24T20:00Z",
    "2031-04-01T04:00Z", "2040-09-30T16:40Z", "2052-12-31T23:00Z", "2061-07-28T12:00Z",
    "2070-02-14T07:15Z", "2083-10-10T10:10Z", "2095-05-20T21:21Z", "2100-12-31T12:00Z",
};

// Fixed directions of the date for the altitude and azimuth check.
const double kPoints[][2] = {{0, 0}, {6, 45}, {12, -30}, {18.5, 80}, {3.3, -60}, {21, 10}};

std::string sourceDir() { return SKYDRAFT_SOURCE_DIR; }

// The reason the independent ephemeris cannot run here, or "" when it can.
std::string ephemerisMissing() {
  const std::string node = SKYDRAFT_NODE;
  if (node.empty() || !std::filesystem::exists(node)) return "node is not installed";
  if (!std::filesystem::exists(sourceDir() + "/tests/sky/node_modules/astronomy-engine"))
    return "astronomy-engine is not installed (npm ci in tests/sky)";
  return "";
}

nlohmann::json askEphemeris(const nlohmann::json& request) {
  const std::filesystem::path dir = makeFixtureDir("sky_ephemeris", {});
  const std::filesystem::path file = dir / "request.json";
  std::ofstream(file) << request.dump();
  const std::string command = "'" + std::string(SKYDRAFT_NODE) + "' '" + sourceDir() +
                              "/tests/sky/ephemeris.mjs' '" + file.string() + "'";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
  }
  return nlohmann::json::parse(out);
}

double unixOf(const char* iso) {
  std::string error;
  const auto t = parseInstant(iso, error);
  EXPECT_TRUE(t) << iso << ": " << error;
  return t ? t->unixSeconds : 0;
}

// The angle between two places of the date, in minutes of arc.
double separationArcmin(double raHours1, double dec1, double raHours2, double dec2) {
  const double a1 = raHours1 * 15 * kDeg, d1 = dec1 * kDeg, a2 = raHours2 * 15 * kDeg,
               d2 = dec2 * kDeg;
  const double x = std::cos(d1) * std::cos(a1) - std::cos(d2) * std::cos(a2);
  const double y = std::cos(d1) * std::sin(a1) - std::cos(d2) * std::sin(a2);
  const double z = std::sin(d1) - std::sin(d2);
  return 2 * std::asin(std::sqrt(x * x + y * y + z * z) / 2) / kDeg * 60;
}

double hoursApart(double a, double b) {
  double d = std::fmod(a - b, 24.0);
  if (d > 12) d -= 24;
  if (d < -12) d += 24;
  return std::fabs(d);
}

// Observer options for a program run.
Observer observerAt(double lat, double lon, double unixSeconds) {
  Observer o;
  o.present = true;
  o.place = {lat, lon};
  o.fixedStart = true;
  o.start = {unixSeconds, 0};
  return o;
}

TEST(IndependentEphemeris, SiderealTimeBodiesAndHorizon) {
  if (const std::string why = ephemerisMissing(); !why.empty()) GTEST_SKIP() << why;
  // The fixture's stars as loaded (J2000), sent along to be turned to each date.
  nlohmann::json stars2000 = nlohmann::json::array();
  {
    ChartSession j2000(makeFixtureSky());
    for (int i = 1; i <= j2000->stars.starCount; ++i) {
      stars2000.push_back(
          {j2000->stars.starRa[i] / kHoursToRadians, j2000->stars.starDec[i] / kDeg});
    }
  }
  nlohmann::json request;
  request["cases"] = nlohmann::json::array();
  std::vector<DateFrame> frames;
  std::vector<BodyPlaces> bodies;
  std::size_t k = 0;
  for (const char* iso : kInstants) {
    const Where& w = kPlaces[k++ % std::size(kPlaces)];
    const SkyTime t = skyTimeOf(unixOf(iso));
    frames.push_back(dateFrameOf(t, {w.lat, w.lon}));
    bodies.push_back(bodyPlacesOf(frames.back(), {w.lat, w.lon}));
    nlohmann::json c = {
        {"unix", unixOf(iso)}, {"deltaT", t.deltaT}, {"lat", w.lat}, {"lon", w.lon}};
    c["points"] = nlohmann::json::array();
    for (const auto& pt : kPoints) c["points"].push_back({pt[0], pt[1]});
    c["stars"] = stars2000;
    request["cases"].push_back(c);
  }
  const nlohmann::json answer = askEphemeris(request);
  ASSERT_EQ(answer["cases"].size(), std::size(kInstants));

  for (std::size_t i = 0; i < std::size(kInstants); ++i) {
    const Where& w = kPlaces[i % std::size(kPlaces)];
    const std::string where = std::string(kInstants[i]) + " at " + w.name;
    const nlohmann::json& theirs = answer["cases"][i];
    const double ourLast = frames[i].last * 12 / kPi;
    EXPECT_LT(hoursApart(ourLast, theirs["last"].get<double>()) * 3600, 0.1)
        << where << ": local sidereal time, seconds";
    ASSERT_TRUE(bodies[i].ok) << where;
    for (int b = 0; b < kBodyKinds; ++b) {
      const nlohmann::json& place = theirs["places"][kBodyNames[b]];
      const double apart =
          separationArcmin(bodies[i].place[b].ra * 12 / kPi, bodies[i].place[b].dec / kDeg,
                           place["ra"].get<double>(), place["dec"].get<double>());
      EXPECT_LT(apart, kToleranceArcmin[b]) << where << ": " << kBodyNames[b] << ", arcmin";
    }
    // The catalogue of the date, as the program holds it after loading.
    ChartSession session(makeFixtureSky(), false, observerAt(w.lat, w.lon, unixOf(kInstants[i])));
    for (int j = 1; j <= session->stars.starCount; ++j) {
      const nlohmann::json& star = theirs["stars"][j - 1];
      const double apart = separationArcmin(session->stars.starRa[j] / kHoursToRadians,
                                            session->stars.starDec[j] / kDeg,
                                            star["ra"].get<double>(), star["dec"].get<double>());
      EXPECT_LT(apart, 0.1) << where << ": star " << session->stars.starId[j] << ", arcmin";
    }
    for (std::size_t j = 0; j < std::size(kPoints); ++j) {
      const HorizontalPlace ours = horizontalOf(kPoints[j][0], kPoints[j][1], ourLast, w.lat);
      const double alt = theirs["horizontal"][j]["alt"], az = theirs["horizontal"][j]["az"];
      EXPECT_LT(std::fabs(ours.altitude - alt) * 60, 1.0) << where << ": altitude of point " << j;
      // The azimuth means nothing at a pole or the zenith; elsewhere a minute
      // of azimuth is measured along the horizon circle through the point.
      if (std::fabs(w.lat) < 89.99 && alt < 89) {
        double daz = std::fabs(ours.azimuth - az);
        if (daz > 180) daz = 360 - daz;
        EXPECT_LT(daz * std::cos(alt * kDeg) * 60, 1.0) << where << ": azimuth of point " << j;
      }
    }
  }
}

TEST(IndependentEphemeris, TotalEclipseFromLuxorPutsSunAndMoonOnTheSamePixels) {
  if (const std::string why = ephemerisMissing(); !why.empty()) GTEST_SKIP() << why;
  const double lat = 25.70, lon = 32.64;
  const nlohmann::json answer = askEphemeris(
      {{"cases", nlohmann::json::array()},
       {"eclipse", {{"after", unixOf("2027-08-01T00:00Z")}, {"lat", lat}, {"lon", lon}}}});
  ASSERT_EQ(answer["eclipse"]["kind"], "total");
  const double peak = answer["eclipse"]["peakUnix"];
  EXPECT_NEAR(peak, unixOf("2027-08-02T10:05Z"), 30 * 60);

  ChartSession session(makeFixtureSky(), false, observerAt(lat, lon, peak));
  Program& p = *session;
  const auto sunAndMoon = [&] {
    return std::pair{p.bodies.body[p.bodies.indexOf("SUN   ")],
                     p.bodies.body[p.bodies.indexOf("MOON  ")]};
  };
  // The zenith view, then a field ten degrees wide on the Sun (50 pixels to
  // the degree, where the Sun's disc is 27 pixels across).
  for (const float width : {250.0f, 10.0f}) {
    if (width != 250) {
      const Body sun = sunAndMoon().first;
      p.view.field.centerRa = sun.ra / kHoursToRadians;
      p.view.field.centerDec = static_cast<float>(sun.dec / kDegreesToRadians);
      p.view.field.fieldWidth = width;
      session.settle(Next::ReplotChart);
    }
    const auto [sun, moon] = sunAndMoon();
    ASSERT_GE(sun.x, 0) << "the Sun is on the map at width " << width;
    EXPECT_EQ(sun.x, moon.x) << "width " << width;
    EXPECT_EQ(sun.y, moon.y) << "width " << width;
    EXPECT_LT(moon.illuminated, 0.01);
    // The Moon is drawn last: its glyph (new, all dark) covers the Sun's.
    EXPECT_EQ(p.screen.at(moon.x, moon.y), 8) << "width " << width;
  }
}

TEST(PlanetaryRange, RefusedOutsideTheTheory) {
  ChartSession session(makeFixtureSky(), false,
                       observerAt(52.5, 13.4, unixOf("2026-12-24T20:00Z")));
  Program& p = *session;
  EXPECT_FALSE(setSkyTime(p, {unixOf("2026-12-24T20:00Z") - 1.0e12, 0}));
  EXPECT_TRUE(setSkyTime(p, {unixOf("1000-01-08T00:00Z"), 0}));
  EXPECT_TRUE(setSkyTime(p, {unixOf("3000-01-07T00:00Z"), 0}));
  EXPECT_FALSE(setSkyTime(p, {unixOf("3000-01-07T00:00Z") + 86400, 0}));
}

}  // namespace
