// Field values and the conversions of one star record, in the single
// precision the rest of the program works in.
#include "catalogue/star_record.h"

#include <cctype>
#include <limits>

#include "model/program.h"
#include "platform/basic_number.h"
#include "platform/rounding.h"

double numericValue(std::string_view field) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  return basicNumberValue(field);
}

StarRecord parseStarRecord(std::string_view record) {
  StarRecord s;
  s.id = std::string(record.substr(0, 6));
  const double h = numericValue(record.substr(7, 2));
  const double m = numericValue(record.substr(9, 3));
  const float sign = record[12] == '-' ? -1.0f : 1.0f;
  // A field may hold an exponent ("9E99" in the four magnitude characters)
  // that no single can hold: such a value is saturated to the largest single
  // of its sign, so the conversion stays defined and the record is kept.
  const float d = toSingleSaturated(numericValue(record.substr(13, 2)));
  const float a = toSingleSaturated(numericValue(record.substr(15, 2)));
  const float v = toSingleSaturated(numericValue(record.substr(18, 4)));
  s.raHours = toSingleSaturated(h + m / 600.0);
  s.ra = s.raHours * kHoursToRadians;
  s.decDegrees = sign * (d + a / 60.0f);
  s.dec = toSingleSaturated(static_cast<double>(s.decDegrees) * kDegreesToRadians);
  // Four characters hold at most 9999: saturate rather than wrap.
  const double tenths = roundHalfEven(v * 10.0f);
  s.mag = tenths > std::numeric_limits<int16_t>::max()   ? std::numeric_limits<int16_t>::max()
          : tenths < std::numeric_limits<int16_t>::min() ? std::numeric_limits<int16_t>::min()
                                                         : static_cast<int16_t>(tenths);
  return s;
}
