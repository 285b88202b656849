// Altitude and azimuth for the observer: the equator of date turned by the
// local sidereal time and the latitude.
#pragma once

struct HorizontalPlace {
  double altitude = 0;  // degrees above the horizon (no refraction)
  double azimuth = 0;   // degrees from north through east, 0..360
};

// A place of the date (RA in hours, declination in degrees) seen at local
// apparent sidereal time `lastHours` from geodetic latitude `latitude`.
HorizontalPlace horizontalOf(double raHours, double decDegrees, double lastHours, double latitude);
