// The sky above a place at a time, in the whole program: the zenith view, the
// time keys, the bodies identified and looked up, the altitude and azimuth in
// the readouts, and the keys that exist only with an observer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/key_codes.h"
#include "support/chart_session.h"
#include "support/fixture_dir.h"
#include "support/screen_text.h"

namespace {

constexpr int kStatusRow = 60;

Observer berlinAt(const char* iso) {
  std::string error;
  Observer o;
  o.present = true;
  o.place = {52.5, 13.4};
  o.fixedStart = true;
  o.start = *parseInstant(iso, error);
  return o;
}

// The hours from a to b, forwards round the clock.
double hoursOnwards(double a, double b) { return std::fmod(b - a + 48, 24.0); }

std::string messageArea(const Program& p) { return textAt(p.screen, kStatusRow, 1, 62); }

// F8 with an identifier typed after it.
Next lookUp(ChartSession& s, const std::string& id) {
  s.host.pushKey(extendedKey(kScanF1 + 7));
  for (const char c : id) s.host.pushKey(std::string(1, c));
  return s.settle(commandLoop(*s));
}

TEST(ObserverView, FirstChartIsTheZenithWithItsHorizonAndCompassPoints) {
  ChartSession s(makeFixtureSky(), false, berlinAt("2026-12-24T21:00+01:00"));
  const Program& p = *s;
  EXPECT_NEAR(p.view.field.centerRa, p.observer.lastHours, 1e-4);
  EXPECT_FLOAT_EQ(p.view.field.centerDec, 52.5f);
  EXPECT_FLOAT_EQ(p.view.field.fieldWidth, 250);
  EXPECT_FLOAT_EQ(p.view.field.homeRa, p.view.field.centerRa);
  // The horizon circle (radius 230) lies wholly on the map, the outside black.
  EXPECT_EQ(p.screen.at(320, 235 - 230), 10);
  EXPECT_EQ(p.screen.at(320, 235 + 230), 10);
  EXPECT_EQ(p.screen.at(2, 2), 0);
  EXPECT_EQ(p.screen.at(0, 0), 0) << "the map border outside the circle is blacked out";
  EXPECT_EQ(textAt(p.screen, 2, 41, 1), "N");
  EXPECT_EQ(textAt(p.screen, 30, 13, 1), "E");
  EXPECT_EQ(textAt(p.screen, 57, 41, 1), "S");
  EXPECT_EQ(textAt(p.screen, 30, 68, 1), "W");
  EXPECT_EQ(cellColour(p.screen, 2, 41), 10);
  // The time, zone and place, clear of the legend, which still shows UMA.
  EXPECT_EQ(textAt(p.screen, kStatusRow, 1, 40), "2026-12-24 21:00+01:00 52.50N 13.40E    ");
  EXPECT_EQ(textAt(p.screen, kStatusRow, 41, 3), "UMA");
  // UMA is coloured where it stands, the view not moved onto it.
  EXPECT_EQ(p.stars.starColor[p.stars.indexOf("ALPUMA")], 14);
  // The bodies are not stars: the count of stars and the plotted count are
  // the catalogue's.
  EXPECT_EQ(p.stars.starCount, 9);
  EXPECT_EQ(p.bodies.count, 9);
  int placedStars = 0;
  for (int i = 1; i <= p.stars.starCount; ++i) placedStars += p.stars.starX[i] >= 0;
  EXPECT_EQ(p.view.field.plottedCount, placedStars);
}

TEST(ObserverView, TimeKeysStepTheSkyAndReturnToTheZenith) {
  ChartSession s(makeFixtureSky(), false, berlinAt("2026-12-24T21:00+01:00"));
  Program& p = *s;
  const double start = p.observer.time.unixSeconds;
  const double last0 = p.observer.lastHours;
  const struct {
    const char* key;
    double seconds;      // from the start
    double lastOnwards;  // sidereal hours from the start
  } steps[] = {
      {"+", 3600, 1.00274}, {"+", 7200, 2.00548},
      {"-", 3600, 1.00274}, {">", 90000, 1.00274 + 0.06571},
      {"<", 3600, 1.00274}, {"n", 0, 0},
  };
  for (const auto& step : steps) {
    s.settle(Next::RepaintChart);
    p.view.field.centerRa = 3;  // moved away; the key brings the zenith back
    s.key(step.key);
    EXPECT_DOUBLE_EQ(p.observer.time.unixSeconds, start + step.seconds) << step.key;
    EXPECT_NEAR(hoursOnwards(last0, p.observer.lastHours), step.lastOnwards, 1e-4) << step.key;
    EXPECT_NEAR(p.view.field.centerRa, p.observer.lastHours, 1e-4) << step.key;
    EXPECT_EQ(p.screen.at(2, 2), 0) << step.key << ": the horizon again";
    EXPECT_EQ(messageArea(p).substr(0, 22), step.seconds == 0      ? "2026-12-24 21:00+01:00"
                                            : step.seconds == 3600 ? "2026-12-24 22:00+01:00"
                                            : step.seconds == 7200 ? "2026-12-24 23:00+01:00"
                                                                   : "2026-12-25 22:00+01:00")
        << step.key;
  }
  // Home is the zenith view too, after a pan.
  p.view.field.centerRa = 3;
  p.view.field.fieldWidth = 60;
  s.key(extendedKey(kScanHome));
  EXPECT_NEAR(p.view.field.centerRa, p.observer.lastHours, 1e-4);
  EXPECT_FLOAT_EQ(p.view.field.fieldWidth, 250);
  EXPECT_EQ(p.screen.at(2, 2), 0);
}

TEST(ObserverView, StepsPastThePlanetaryTheoryAreRefused) {
  ChartSession s(makeFixtureSky(), false, berlinAt("3000-01-06T12:00Z"));
  Program& p = *s;
  const double before = p.observer.time.unixSeconds;
  s.key(">");
  EXPECT_EQ(p.observer.time.unixSeconds, before);
  EXPECT_EQ(messageArea(p).substr(0, 50), "The sky can be shown from 1000-01-08 to 3000-01-07");
  EXPECT_EQ(cellColour(p.screen, kStatusRow, 1), 12);
  EXPECT_EQ(s.host.beeps, 2) << "the first chart's beep and the refusal's";
}

TEST(ObserverView, WithoutAnObserverTheTimeKeysAreNotBound) {
  ChartSession s(makeFixtureSky());
  Program& p = *s;
  const auto before = p.screen.pixels();
  for (const char* key : {"+", "-", ">", "<", "N"}) {
    EXPECT_EQ(s.key(key), Next::CommandLoop) << key;
  }
  EXPECT_TRUE(p.screen.pixels() == before);
  EXPECT_EQ(p.bodies.count, 0);
}

TEST(ObserverView, LookUpAPlanetByItsSixCharacters) {
  ChartSession s(makeFixtureSky(), false, berlinAt("2026-12-24T21:00+01:00"));
  Program& p = *s;
  lookUp(s, "mars  ");
  s.settle(commandLoop(p));  // the names, shown at the next turn
  const Body& mars = p.bodies.body[p.bodies.indexOf("MARS  ")];
  EXPECT_NEAR(p.view.field.centerRa, mars.ra / 0.261843f, 1e-4);
  EXPECT_EQ(mars.x, 320);
  EXPECT_EQ(mars.y, 235);
  const std::string line = messageArea(p);
  EXPECT_EQ(line.substr(0, 12), "Mars     RA=") << line;
  EXPECT_NE(line.find(" Alt"), std::string::npos) << line;
  EXPECT_NE(line.find(" Az"), std::string::npos) << line;
  EXPECT_NE(line.find(" Elong"), std::string::npos) << line;
  EXPECT_EQ(line.substr(60), "\xF8 ") << "the elongation ends inside the 62 columns: " << line;

  lookUp(s, "PLUTO ");
  EXPECT_EQ(messageArea(p).substr(0, 15), "No star: PLUTO ");
}

TEST(ObserverView, TheNearestBodyIsIdentifiedAndAStarGivesItsAltitude) {
  ChartSession s(makeFixtureSky(), false, berlinAt("2026-12-24T21:00+01:00"));
  Program& p = *s;
  const Body moon = p.bodies.body[p.bodies.indexOf("MOON  ")];
  ASSERT_GE(moon.x, 0) << "the Moon is up";
  p.view.cross.crossX = static_cast<int16_t>(moon.x + 2);
  p.view.cross.crossY = moon.y;
  s.key("S");
  std::string line = messageArea(p);
  EXPECT_EQ(line.substr(0, 12), "Moon     RA=") << line;
  EXPECT_NE(line.find(" Lit"), std::string::npos) << line;
  EXPECT_EQ(p.view.cross.crossX, moon.x);

  // A star: its name line, the readout, then the altitude and azimuth.
  const int vega = p.stars.indexOf("ALPLYR");
  ASSERT_GE(p.stars.starX[vega], 0);
  p.view.cross.crossX = p.stars.starX[vega];
  p.view.cross.crossY = p.stars.starY[vega];
  s.key("S");
  line = messageArea(p);
  EXPECT_EQ(line.substr(0, 15), "ALPLYR Vega RA=") << line;
  EXPECT_EQ(line.substr(33, 4), " Alt") << line;
  EXPECT_EQ(line.substr(51, 2), "\xF8 ") << line;
}

TEST(ObserverView, ALongNameIsCutSoTheAltitudeAndAzimuthStayInTheMessageArea) {
  const std::string stars = "ALPLYR 18369+3847  0.0 07001\r\nALPUMA 11037+6145  1.8 04301\r\n";
  const std::string longName =
      "ALPLYR Vega or Alpha Lyrae the brightest star of the Summer Triangle";
  ChartSession s(makeFixtureDir("long_name", {{"SKYDRAFT.DAT", stars},
                                              {"SKYDRAFT.NAM", longName + "\r\n"},
                                              {"SKYDRAFT.CON", "LYR Lyra\r\nUMA Ursa Major\r\n"},
                                              {"SKYDRAFT.LIN", ""}}),
                 false, berlinAt("2026-06-21T23:00+02:00"));
  Program& p = *s;
  const int vega = p.stars.indexOf("ALPLYR");
  ASSERT_GE(p.stars.starX[vega], 0);
  p.view.cross.crossX = p.stars.starX[vega];
  p.view.cross.crossY = p.stars.starY[vega];
  s.key("S");
  const std::string row = rowText(p.screen, kStatusRow);
  EXPECT_EQ(row.substr(0, 21), longName.substr(0, 21)) << row;
  EXPECT_EQ(row.substr(21, 4), " RA=") << row;
  EXPECT_EQ(row.substr(43, 4), " Alt") << row;
  EXPECT_EQ(row.substr(61, 1), "\xF8") << "the last column of the message area: " << row;
}

TEST(ObserverView, F3GivesTheZenithsAltitudeInsideTheMessageArea) {
  ChartSession s(makeFixtureSky(), false, berlinAt("2026-12-24T21:00+01:00"));
  Program& p = *s;
  s.key(extendedKey(kScanF1 + 2));
  const std::string line = messageArea(p);
  EXPECT_EQ(line.substr(0, 20), "Current coordinates:");
  // The azimuth of the zenith itself is any; the columns hold one all the same.
  EXPECT_EQ(line.substr(42, 13), " Alt+90.0\xF8 Az") << line;
  EXPECT_EQ(line.substr(60, 2), "\xF8 ") << line;
}

}  // namespace
