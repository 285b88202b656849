// Parsing BSC5 fixed-column records and formatting catalogue records with
// integer rounding only.
#include "bright_star_catalogue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

namespace make_data {
namespace {

// The result has last - first + 1 characters even past the end of the line, so callers may index
// it without a length check.
std::string columns(const std::string& line, int first, int last) {
  // 1-based inclusive byte columns; short lines read as blanks.
  std::string out;
  for (int i = first; i <= last; ++i) {
    out += (i - 1 < static_cast<int>(line.size())) ? line[i - 1] : ' ';
  }
  return out;
}

std::string trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

bool allDigits(const std::string& s) {
  // A blank field is not a number; callers rely on this to keep std::stoi from throwing on it.
  if (s.empty()) return false;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Unsigned decimal "12.3" or "12" as an integer scaled by 10^decimals.
bool scaledValue(const std::string& text, int decimals, int& value) {
  std::string t = trimmed(text);
  bool negative = false;
  // The sign is taken off first and applied to the joined digits at the end, so "-0.05" with two
  // decimals becomes "0" + "05", then -5. Read from the whole part alone, the sign would be lost.
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
    negative = t[0] == '-';
    t = trimmed(t.substr(1));
  }
  std::string whole = t, frac;
  if (size_t dot = t.find('.'); dot != std::string::npos) {
    whole = t.substr(0, dot);
    frac = t.substr(dot + 1);
  }
  // Lets ".5" through, but also turns blank text into 0, so a caller for whom blank means absent
  // must test for that itself.
  if (whole.empty()) whole = "0";
  if (!allDigits(whole) || (!frac.empty() && !allDigits(frac))) return false;
  // Surplus decimals are refused, not rounded; missing ones are filled with zeros, so "12" with
  // one decimal gives 120.
  if (static_cast<int>(frac.size()) > decimals) return false;
  while (static_cast<int>(frac.size()) < decimals) frac += '0';
  value = std::stoi(whole + frac);
  if (negative) value = -value;
  return true;
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// Appends to `stars` and fails only when the file cannot be opened. Records without a number,
// position or magnitude are skipped silently.
bool readBsc(const std::string& path, std::vector<BscStar>& stars, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    BscStar s;
    std::string hr = trimmed(columns(line, 1, 4));
    if (!allDigits(hr)) continue;
    s.hr = std::stoi(hr);
    std::string raH = trimmed(columns(line, 76, 77)), raM = trimmed(columns(line, 78, 79));
    std::string decD = trimmed(columns(line, 85, 86)), decM = trimmed(columns(line, 87, 88));
    std::string decS = trimmed(columns(line, 89, 90));
    if (!allDigits(raH) || !allDigits(raM) || !allDigits(decD) || !allDigits(decM) ||
        !allDigits(decS)) {
      continue;  // no position
    }
    if (!scaledValue(columns(line, 80, 83), 1, s.raTenthSeconds)) continue;
    if (!scaledValue(columns(line, 103, 107), 2, s.magHundredths)) continue;  // no V
    // scaledValue reads a blank field as 0, which would make a star without a magnitude one of
    // magnitude 0.00.
    if (trimmed(columns(line, 103, 107)).empty()) continue;
    s.raHours = std::stoi(raH);
    s.raMinutes = std::stoi(raM);
    s.decSign = columns(line, 84, 84)[0] == '-' ? '-' : '+';
    s.decDegrees = std::stoi(decD);
    s.decMinutes = std::stoi(decM);
    s.decSeconds = std::stoi(decS);
    std::string hd = trimmed(columns(line, 26, 31));
    s.hd = allDigits(hd) ? std::stoi(hd) : 0;
    s.flamsteed = trimmed(columns(line, 5, 7));
    if (!allDigits(s.flamsteed)) s.flamsteed.clear();
    // Kept at its full three columns, padding included: starIdentifier tests the third character
    // and builds a fixed-width name from it.
    std::string bayer = columns(line, 8, 10);
    s.bayer = trimmed(bayer).empty() ? std::string() : bayer;
    const char superscript = columns(line, 11, 11)[0];
    if (!s.bayer.empty() && std::isdigit(static_cast<unsigned char>(superscript))) {
      s.superscript = superscript;
    }
    s.constellation = trimmed(columns(line, 12, 14));
    s.raDeg = 15.0 * (s.raHours + s.raMinutes / 60.0 + s.raTenthSeconds / 36000.0);
    // The sign is kept apart from the degrees because -0 degrees 30 minutes must give -0.5, and an
    // integer 0 cannot carry it.
    s.decDeg = (s.decSign == '-' ? -1.0 : 1.0) *
               (s.decDegrees + s.decMinutes / 60.0 + s.decSeconds / 3600.0);
    stars.push_back(s);
  }
  return true;
}

// Sets ownIdentifier, which starIdentifier reads, so it must run before identifiers or records are
// made. Stars sharing a letter and constellation but differing in superscript form one group.
void markLetterGroups(std::vector<BscStar>& stars, double samePlaceDeg) {
  std::map<std::string, std::vector<size_t>> groups;
  for (size_t i = 0; i < stars.size(); ++i) {
    const BscStar& s = stars[i];
    if (s.superscript != ' ' && s.constellation.size() == 3) {
      groups[upper(s.bayer) + upper(s.constellation)].push_back(i);
    }
  }
  for (const auto& [letter, members] : groups) {
    // The smallest magnitude is the brightest; ties go to the lower HR number, so the choice does
    // not depend on the order of the stars.
    const size_t brightest =
        *std::min_element(members.begin(), members.end(), [&](size_t a, size_t b) {
          return stars[a].magHundredths != stars[b].magHundredths
                     ? stars[a].magHundredths < stars[b].magHundredths
                     : stars[a].hr < stars[b].hr;
        });
    const bool apart = std::any_of(members.begin(), members.end(), [&](size_t m) {
      return separationDeg(stars[m].raDeg, stars[m].decDeg, stars[brightest].raDeg,
                           stars[brightest].decDeg) > samePlaceDeg;
    });
    if (!apart) continue;
    // One member farther than samePlaceDeg from the brightest marks the whole group, the brightest
    // included.
    for (const size_t m : members) stars[m].ownIdentifier = true;
  }
}

std::string starIdentifier(const BscStar& s) {
  char buf[16];
  if (!s.bayer.empty() && s.constellation.size() == 3) {
    // A two-letter abbreviation leaves the third column free for the superscript: "PI " with 3 in
    // ORI gives "PI3ORI". A three-letter one has no room, so it falls back to the Flamsteed
    // number, or to the shared letter name if there is none.
    if (s.ownIdentifier && s.bayer[2] == ' ') {
      return upper(s.bayer.substr(0, 2)) + s.superscript + upper(s.constellation);
    }
    if (!s.ownIdentifier || s.flamsteed.empty()) return upper(s.bayer) + upper(s.constellation);
  }
  if (!s.flamsteed.empty() && s.constellation.size() == 3) {
    // Three digits and the constellation fill the same six columns: 7 in ORI gives "007ORI".
    std::snprintf(buf, sizeof buf, "%03d", std::stoi(s.flamsteed) % 1000);
    return buf + upper(s.constellation);
  }
  std::snprintf(buf, sizeof buf, "HR%04d", s.hr % 10000);
  return buf;
}

std::string starRecord(const BscStar& s) {
  // RA in tenths of a minute, rounded half up from tenths of a second.
  const int tenthSeconds = (s.raHours * 60 + s.raMinutes) * 600 + s.raTenthSeconds;
  // Sixty tenths of a second make a tenth of a minute: 6h 45m 8.9s is 243089, which rounds to 4051
  // and prints as 06451.
  int tenthMinutes = (tenthSeconds + 30) / 60;
  // 23h 59m 59.9s rounds up to 14400, which is 24h.
  tenthMinutes %= 24 * 600;  // 24h wraps to 00
  // Declination in arcminutes, rounded half up from arcseconds.
  const int seconds = (s.decDegrees * 60 + s.decMinutes) * 60 + s.decSeconds;
  const int minutes = (seconds + 30) / 60;
  // A declination of -20 arcseconds rounds to 0 and is written +0000, not -0000.
  const char sign = (minutes == 0) ? '+' : s.decSign;
  // V to one decimal, half away from zero.
  const int absTenths = (std::abs(s.magHundredths) + 5) / 10;
  // The sign is printed separately because the whole part may be 0: -50 hundredths gives "-0.5",
  // while -4 rounds to "0.0" without a sign.
  const bool negative = s.magHundredths < 0 && absTenths != 0;
  char mag[32];
  std::snprintf(mag, sizeof mag, "%s%d.%d", negative ? "-" : "", absTenths / 10, absTenths % 10);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%-6.6s %02d%03d%c%02d%02d %4s %05d", starIdentifier(s).c_str(),
                tenthMinutes / 600, tenthMinutes % 600, sign, minutes / 60, minutes % 60, mag,
                s.hr);
  return buf;
}

double separationDeg(double ra1, double dec1, double ra2, double dec2) {
  constexpr double kRad = 0.017453292519943295;
  const double a1 = ra1 * kRad, d1 = dec1 * kRad, a2 = ra2 * kRad, d2 = dec2 * kRad;
  // Haversine form: accurate for the small separations that matter here.
  const double sd = std::sin((d2 - d1) / 2), sa = std::sin((a2 - a1) / 2);
  const double h = sd * sd + std::cos(d1) * std::cos(d2) * sa * sa;
  // Rounding can push h just above 1 for opposite points, where asin would return NaN.
  return 2 * std::asin(std::sqrt(std::min(1.0, h))) / kRad;
}

}  // namespace make_data
