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
  char superscript = ' ';  // the Bayer letter's superscript digit ("Pi 3 Ori"), else ' '
  // One of several stars that share a Bayer letter and lie apart on the sky
  // (see markLetterGroups): it gets an identifier of its own.
  bool ownIdentifier = false;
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

// Marks the stars whose Bayer letter (with a superscript) is shared by
// stars that are not all within `samePlaceDeg` of the brightest of them:
// pi 1 to pi 6 Ori, tau 1 to tau 9 Eri. The stars of a close pair such as
// alpha 1 and alpha 2 Cap, which are one point on a chart, keep their
// shared letter.
void markLetterGroups(std::vector<BscStar>& stars, double samePlaceDeg);

// The six-character identifier: "ALPUMA", "PI ORI", "061CYG" or "HR8485".
// A star marked by markLetterGroups gets an identifier of its own: the
// superscript digit in the letter's third place where it is free
// ("PI3ORI"), otherwise its Flamsteed number ("001ERI" for tau 1 Eri); a
// star with neither keeps the shared one.
std::string starIdentifier(const BscStar& s);

// The whole 28-character record, e.g. "ALPUMA 11037+6145  1.8 04301".
std::string starRecord(const BscStar& s);

// Angular separation in degrees.
double separationDeg(double ra1, double dec1, double ra2, double dec2);

}  // namespace make_data
