// Reading the Bright Star Catalogue records and writing them as 28-character
// SKYDRAFT.DAT star records.
#pragma once

#include <string>
#include <vector>

namespace make_data {

struct BscStar {
  int hr = 0;
  int hd = 0;              // 0 when the record has none
  std::string flamsteed;   // digits, may be empty
  std::string bayer;       // three characters ("Alp", "Mu "), empty when none
  std::string constellation;  // as in the catalogue ("UMa"), may be empty
  // J2000 position as integers, so every rounding below is exact.
  int raHours = 0, raMinutes = 0, raTenthSeconds = 0;
  char decSign = '+';
  int decDegrees = 0, decMinutes = 0, decSeconds = 0;
  int magHundredths = 0;  // V x 100
  double raDeg = 0, decDeg = 0;  // for matching by position only
};

// Records with a position and a V magnitude; the others are left out.
// Returns false (message in `error`) when the file cannot be read.
bool readBsc(const std::string& path, std::vector<BscStar>& stars, std::string& error);

// The six-character identifier: "ALPUMA", "PI ORI", "061CYG" or "HR8485".
std::string starIdentifier(const BscStar& s);

// The whole 28-character record, e.g. "ALPUMA 11037+6145  1.8 04301".
std::string starRecord(const BscStar& s);

// Angular separation in degrees.
double separationDeg(double ra1, double dec1, double ra2, double dec2);

}  // namespace make_data
