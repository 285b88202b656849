// Field values and the conversions of single star records.
#include "catalogue/star_record.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/program.h"

namespace {

struct ValueCase {
  const char* field;
  double value;
};

TEST(NumericValue, FollowsTheFieldRules) {
  const ValueCase cases[] = {
      {"12", 12},   {"  7", 7},  {"084", 84}, {" 4.5", 4.5}, {"-1.4", -1.4}, {" 0.0", 0},
      {"    ", 0},  {"", 0},     {"12a", 12}, {"4 5", 4},    {"-", 0},       {"+.5", 0.5},
      {"1E2", 100}, {"12E", 12}, {"2D1", 20}, {"x12", 0},    {"-0.7", -0.7}, {"1.2.3", 1.2},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(numericValue(c.field), c.value) << "field \"" << c.field << "\"";
  }
}

TEST(StarRecordParse, ConvertsTheExampleRecord) {
  const std::string record = "GAMXYZ 12345-0530  4.5ABCDEF";
  ASSERT_EQ(record.size(), kStarRecordLength);
  const StarRecord s = parseStarRecord(record);
  EXPECT_EQ(s.id, "GAMXYZ");
  EXPECT_EQ(s.raHours, static_cast<float>(12.0 + 345.0 / 600.0));
  EXPECT_FLOAT_EQ(s.raHours, 12.575f);
  EXPECT_EQ(s.ra, s.raHours * kHoursToRadians);
  EXPECT_EQ(s.decDegrees, -5.5f);
  EXPECT_EQ(s.dec, static_cast<float>(-5.5 * kDegreesToRadians));
  EXPECT_EQ(s.mag, 45);
}

TEST(StarRecordParse, DeclinationSign) {
  const struct {
    char sign;
    float degrees;
  } cases[] = {{'-', -0.5f}, {'+', 0.5f}, {' ', 0.5f}, {'N', 0.5f}};
  for (const auto& c : cases) {
    std::string record = "ALPXYZ 00000+0030  1.0 00001";
    record[12] = c.sign;
    EXPECT_EQ(parseStarRecord(record).decDegrees, c.degrees) << "sign '" << c.sign << "'";
  }
}

TEST(StarRecordParse, Magnitudes) {
  const struct {
    const char* field;
    int mag;
  } cases[] = {{"-1.4", -14}, {" 0.0", 0}, {"    ", 0}, {" 2.1", 21}, {"-0.7", -7},
               {" 0.5", 5},   {"0.25", 2}, {"0.35", 4}, {"9999", 32767},
               // Beyond a single's range: kept, and saturated as 9999 is.
               {"9E99", 32767}, {"9D99", 32767}, {"-9E9", -32768}, {"4E38", 32767}};
  for (const auto& c : cases) {
    std::string record = "ALPXYZ 00000+0000 ";
    record += c.field;
    record += " 00001";
    ASSERT_EQ(record.size(), kStarRecordLength);
    EXPECT_EQ(parseStarRecord(record).mag, c.mag) << "field \"" << c.field << "\"";
  }
}

TEST(StarRecordParse, ExponentsInTheRightAscensionMinutesStayFinite) {
  // "9E9" tenths of minutes: 1.5e7 hours, held as a single, kept as typed.
  const StarRecord s = parseStarRecord("ALPXYZ 009E9+0000  1.0 00001");
  EXPECT_EQ(s.raHours, static_cast<float>(9e9 / 600.0));
  EXPECT_TRUE(std::isfinite(s.ra));
}

}  // namespace
