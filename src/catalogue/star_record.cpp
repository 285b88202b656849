// Field values and the conversions of one star record, in the single
// precision the rest of the program works in.
#include "catalogue/star_record.h"

#include <cctype>
#include <cstdlib>
#include <limits>

#include "control/state.h"
#include "platform/rounding.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double numericValue(std::string_view field) {
  size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  std::string number;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) number += field[i++];
  bool digits = false;
  while (i < field.size() && isDigit(field[i])) {
    number += field[i++];
    digits = true;
  }
  if (i < field.size() && field[i] == '.') {
    number += field[i++];
    while (i < field.size() && isDigit(field[i])) {
      number += field[i++];
      digits = true;
    }
  }
  if (!digits) return 0;
  // An exponent counts only when a digit follows it ("12E" is 12).
  if (i < field.size() && (field[i] == 'E' || field[i] == 'e' || field[i] == 'D' || field[i] == 'd')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < field.size() && (field[j] == '+' || field[j] == '-')) exponent += field[j++];
    if (j < field.size() && isDigit(field[j])) {
      while (j < field.size() && isDigit(field[j])) exponent += field[j++];
      number += exponent;
    }
  }
  return std::strtod(number.c_str(), nullptr);
}

StarRecord parseStarRecord(std::string_view record) {
  StarRecord s;
  s.id = std::string(record.substr(0, 6));
  const double h = numericValue(record.substr(7, 2));
  const double m = numericValue(record.substr(9, 3));
  const float sign = record[12] == '-' ? -1.0f : 1.0f;
  const float d = static_cast<float>(numericValue(record.substr(13, 2)));
  const float a = static_cast<float>(numericValue(record.substr(15, 2)));
  const float v = static_cast<float>(numericValue(record.substr(18, 4)));
  s.raHours = static_cast<float>(h + m / 600.0);
  s.ra = s.raHours * kHoursToRadians;
  s.decDegrees = sign * (d + a / 60.0f);
  s.dec = static_cast<float>(static_cast<double>(s.decDegrees) * kDegreesToRadians);
  // Four characters hold at most 9999: saturate rather than wrap.
  const double tenths = roundHalfEven(v * 10.0f);
  s.mag = tenths > std::numeric_limits<int16_t>::max()   ? std::numeric_limits<int16_t>::max()
          : tenths < std::numeric_limits<int16_t>::min() ? std::numeric_limits<int16_t>::min()
                                                         : static_cast<int16_t>(tenths);
  return s;
}
