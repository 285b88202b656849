// How a vector page writes sky coordinates.
#include "output/vector/coordinate_text.h"

#include <cmath>
#include <cstdio>

#include "output/vector/page_text.h"

// Times and angles become whole minutes before being split, so a carry reaches the larger unit and
// 60 minutes never appears.
std::string raText(double hours) {
  long minutes = std::lround(hours * 60);
  // The second modulo lifts negative values: -0.5 h gives -30, then 1410, "23h 30m"; 23.995 h
  // rounds to 1440 and wraps to "0h 00m".
  minutes = ((minutes % 1440) + 1440) % 1440;
  char text[32];
  std::snprintf(text, sizeof text, "%ldh %02ldm", minutes / 60, minutes % 60);
  return text;
}

std::string decText(double degrees) {
  const long arcminutes = std::lround(std::fabs(degrees) * 60);
  char text[48];
  std::snprintf(text, sizeof text, "%s%ld\u00B0 %02ld'",
                degrees < 0 && arcminutes > 0 ? kMinus : "+", arcminutes / 60, arcminutes % 60);
  return text;
}

std::string signedDegrees(double degrees) {
  const char* sign = degrees > 0 ? "+" : degrees < 0 ? kMinus : "";
  char text[24];
  std::snprintf(text, sizeof text, "%s%g\u00B0", sign, std::fabs(degrees));
  return text;
}
