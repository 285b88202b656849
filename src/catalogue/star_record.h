// The 28-character star record of the catalogue file and the numeric value
// of its fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::size_t kStarRecordLength = 28;

// BASIC's VAL on a field: blanks before the number are skipped, the number is
// [+|-] digits [. digits] [E|D [+|-] digits] and ends at the first character
// that cannot continue it; a field without a number gives 0.
double numericValue(std::string_view field);

// One star as the loader stores it.
struct StarRecord {
  std::string id;        // positions 1-6, unchanged
  float raHours = 0;     // h + m / 600, computed in double, held as a single
  float decDegrees = 0;  // s * (d + a / 60) in single precision
  float ra = 0;          // radians: raHours * kHoursToRadians
  float dec = 0;         // radians: decDegrees * pi/180 (double)
  int16_t mag = 0;       // v * 10, halves to even, saturated to 16 bits
};

// Converts a record that has exactly kStarRecordLength characters.
StarRecord parseStarRecord(std::string_view record);
