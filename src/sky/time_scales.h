// The time scales of one instant: UT1 for the Earth's rotation, TT for the
// ephemerides, each as a two-part Julian date as ERFA takes them.
#pragma once

struct SkyTime {
  double ut1a = 0, ut1b = 0;  // UT1 = ut1a + ut1b
  double tta = 0, ttb = 0;    // TT = tta + ttb
  double deltaT = 0;          // TT - UT1, seconds
};

// From UTC seconds since 1970. From 1960 on the clock is UTC: TT = UTC +
// (TAI - UTC from ERFA's leap-second table) + 32.184 s, and UT1 is taken as
// UTC (they differ by under 0.9 s). Before 1960 the time is read as UT and
// TT - UT is the long-term parabola -20 + 32 u^2 s, u = (year - 1820) / 100
// (Morrison and Stephenson), the usual estimate where no clock was kept.
SkyTime skyTimeOf(double unixSeconds);
