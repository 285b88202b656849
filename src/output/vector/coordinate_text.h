// How a vector page writes sky coordinates.
#pragma once

#include <string>

// RA hours as "11h 09m" and declination degrees as "+50° 41'".
std::string raText(double hours);
std::string decText(double degrees);
// Declination degrees as the grid and the atlas label them: "+60°", "0°",
// "–20°" (as many decimals as they have).
std::string signedDegrees(double degrees);
