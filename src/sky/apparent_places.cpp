// ERFA's precession-nutation, sidereal time, Earth ephemeris, lunar theory and
// planetary theory, combined into apparent places of the date.
#include "sky/apparent_places.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace {

constexpr double kDegrees = ERFA_DD2R;
// Light time for one au, in days.
constexpr double kLightDaysPerAu = ERFA_AULT / ERFA_DAYSEC;

void placeOf(const DateFrame& f, double gcrs[3], ApparentPlace& out) {
  double date[3];
  eraRxp(const_cast<double(*)[3]>(f.rbpn), gcrs, date);
  double ra = 0, dec = 0;
  eraC2s(date, &ra, &dec);
  out.ra = eraAnp(ra);
  out.dec = dec;
}

// The observer's place in the true equator of date, au (height 0, WGS84).
void observerOfDate(const DateFrame& f, const Place& place, double out[3]) {
  double itrs[3];
  eraGd2gc(ERFA_WGS84, place.longitude * kDegrees, place.latitude * kDegrees, 0, itrs);
  const double rxy = std::hypot(itrs[0], itrs[1]);
  out[0] = rxy * std::cos(f.last) / ERFA_DAU;
  out[1] = rxy * std::sin(f.last) / ERFA_DAU;
  out[2] = itrs[2] / ERFA_DAU;
}

}  // namespace

DateFrame dateFrameOf(const SkyTime& t, const Place& place) {
  DateFrame f;
  f.time = t;
  // IAU 2006 precession (frame bias included) with the IAU 2000B nutation:
  // within a milliarcsecond of 2000A over these centuries, at a tenth of its
  // cost (2000A sums 1365 terms), which every time key pays.
  double gamb = 0, phib = 0, psib = 0, epsa = 0, dpsi = 0, deps = 0;
  eraPfw06(t.tta, t.ttb, &gamb, &phib, &psib, &epsa);
  eraNut00b(t.tta, t.ttb, &dpsi, &deps);
  eraFw2m(gamb, phib, psib + dpsi, epsa + deps, f.rbpn);
  f.gast = eraGst06(t.ut1a, t.ut1b, t.tta, t.ttb, f.rbpn);
  f.last = eraAnp(f.gast + place.longitude * kDegrees);
  return f;
}

BodyPlaces bodyPlacesOf(const DateFrame& f, const Place& place) {
  const SkyTime& t = f.time;
  BodyPlaces out;
  double earthHelio[2][3], earthBary[2][3];
  eraEpv00(t.tta, t.ttb, earthHelio, earthBary);
  // Earth's barycentric velocity in units of c, for the aberration.
  double v[3];
  eraSxp(kLightDaysPerAu, earthBary[1], v);
  const double sunDistance = eraPm(earthHelio[0]);
  const double bm1 = std::sqrt(1 - eraPdp(v, v));

  const auto apparent = [&](double geometric[3], ApparentPlace& place) {
    double distance = 0, direction[3], aberrated[3];
    eraPn(geometric, &distance, direction);
    eraAb(direction, v, sunDistance, bm1, aberrated);
    placeOf(f, aberrated, place);
    place.distance = distance;
  };

  double sunGeo[3];
  eraSxp(-1, earthHelio[0], sunGeo);
  apparent(sunGeo, out.place[0]);

  // The planets, each where it was when the light left it.
  static constexpr int kErfaPlanet[] = {1, 2, 4, 5, 6, 7, 8};
  for (int k = 0; k < 7; ++k) {
    double geo[3] = {0, 0, 0};
    double lightTime = 0;
    // Two passes: the second light time is right to a part in 10^4 of
    // itself, minutes at most, in which no planet moves a tenth of an arcsecond.
    for (int pass = 0; pass < 2; ++pass) {
      double pv[2][3];
      if (eraPlan94(t.tta, t.ttb - lightTime, kErfaPlanet[k], pv) != 0) out.ok = false;
      eraPmp(pv[0], earthHelio[0], geo);
      lightTime = eraPm(geo) * kLightDaysPerAu;
    }
    apparent(geo, out.place[2 + k]);
  }

  // The Moon moves with the Earth: the light time alone makes its apparent
  // geocentric place (the annual aberration and the Earth's motion during the
  // light time cancel). Then from the observer's place, not the Earth's centre.
  double moon[2][3];
  eraMoon98(t.tta, t.ttb, moon);
  const double moonLightTime = eraPm(moon[0]) * kLightDaysPerAu;
  eraMoon98(t.tta, t.ttb - moonLightTime, moon);
  double moonDate[3], observer[3], topo[3];
  eraRxp(const_cast<double(*)[3]>(f.rbpn), moon[0], moonDate);
  observerOfDate(f, place, observer);
  eraPmp(moonDate, observer, topo);
  double ra = 0, dec = 0;
  eraC2s(topo, &ra, &dec);
  out.place[1] = {eraAnp(ra), dec, eraPm(topo)};

  const ApparentPlace& sun = out.place[0];
  for (int k = 0; k < kBodyKinds; ++k) {
    out.elongation[k] = k == 0 ? 0 : eraSeps(out.place[k].ra, out.place[k].dec, sun.ra, sun.dec);
  }
  // The phase angle at the Moon, from the Sun's and the Moon's distances.
  const double psi = out.elongation[1];
  const double phase = std::atan2(sun.distance * std::sin(psi),
                                  out.place[1].distance - sun.distance * std::cos(psi));
  out.moonIlluminated = (1 + std::cos(phase)) / 2;
  out.moonWaxing = eraAnpm(out.place[1].ra - sun.ra) > 0;
  return out;
}
