// UTC or UT to UT1 and TT through ERFA's leap-second table.
#include "sky/time_scales.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace {

constexpr double kUnixEpochJd = 2440587.5;
constexpr double kTtMinusTai = 32.184;

double longTermDeltaT(double year) {
  const double u = (year - 1820) / 100;
  return -20 + 32 * u * u;
}

}  // namespace

SkyTime skyTimeOf(double unixSeconds) {
  const double days = std::floor(unixSeconds / ERFA_DAYSEC);
  const double dayFraction = (unixSeconds - days * ERFA_DAYSEC) / ERFA_DAYSEC;
  SkyTime t;
  t.ut1a = kUnixEpochJd + days;
  t.ut1b = dayFraction;
  int year = 0, month = 0, day = 0;
  double fraction = 0;
  eraJd2cal(t.ut1a, t.ut1b, &year, &month, &day, &fraction);
  double taiMinusUtc = 0;
  // 1: a year after the table's last entry, whose value is kept; < 0 or a
  // year before 1960: no UTC.
  const int status = eraDat(year, month, day, fraction, &taiMinusUtc);
  if (year >= 1960 && status >= 0) {
    t.deltaT = taiMinusUtc + kTtMinusTai;
  } else {
    t.deltaT = longTermDeltaT(year + (month - 0.5) / 12);
  }
  t.tta = t.ut1a;
  t.ttb = t.ut1b + t.deltaT / ERFA_DAYSEC;
  return t;
}
