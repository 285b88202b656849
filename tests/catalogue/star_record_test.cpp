// Field values and the conversions of single star records.
#include "catalogue/star_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "model/program.h"
#include "platform/basic_number.h"

namespace {

// Checks how text fields become numbers and how one 28-character star record becomes a star.
// Number reading is tested three ways: against a table of field rules, bit for bit against strtod
// on hard and random fields, and through the exact short path, which may decline a text but must
// agree with strtod when it answers. The record tests build on those rules and look at the
// conversions to hours, degrees, radians and tenths of a magnitude.
struct ValueCase {
  const char* field;
  double value;
};

// Leading blanks are skipped, and reading stops at the first character that cannot continue the
// number: "4 5" gives 4 and "1.2.3" gives 1.2. D marks an exponent as E does, and a field with no
// number at its start gives 0.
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

// The value as the field reader has always taken it: the BASIC number
// scanned, then strtod. numericValue must give the same double, bit for bit.
double strtodReading(std::string_view field) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  std::string number;
  // The scan has to come first: strtod alone would accept "nan", "inf" and "0x10", and would stop
  // at the D of "1D2".
  if (scanBasicNumber(field, number) == 0) return 0;
  return std::strtod(number.c_str(), nullptr);
}

void expectSameBits(std::string_view field) {
  const double got = numericValue(field), expected = strtodReading(field);
  // Comparing bytes tells -0.0 from 0.0, which == would call equal.
  EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0)
      << "field \"" << field << "\": " << got << " against strtod's " << expected;
}

TEST(NumericValue, ReadsAsStrtodDid) {
  // Many of these sit on rounding edges. 2.4703282292062327e-324 is just under half the smallest
  // double and goes to 0, while the one ending in 28 goes up to it; 9007199254740993 is 2^53 + 1,
  // halfway between two doubles.
  const char* const fields[] = {
      "", " ", "+", "-", ".", "+.", "-.", "-.5", "+.5", "5.", "-5.", "1E", "1E+", "1E-", "1D2",
      "1d-2", "  12", "12ab", "9E99", "9E-9", "9D-99", "0.1", "00.1", "000", "-0", "+0", "-0.0",
      "-0E5", "0E999999999999", "1e400", "1e-400", "-1e400", "-1e-400", "0.0001e-320",
      "1000e305", "2.4703282292062327e-324", "2.4703282292062328e-324", "4.9406564584124654e-324",
      "2.2250738585072011e-308", "1.7976931348623157e308", "1.7976931348623159e308",
      "1.7976931348623158e308", "0.30000000000000004", "123456789012345678901234567890",
      "9007199254740993", "0.000000000000000000000000000001", "  -  1", "1.5e", "e5", "--1",
      "+-1", "1,5", "nan", "inf", "0x10", "1.2.3", "12E3.5", "99", "999", "9999", "1 2",
      "1e99999999999999999999", "1e-99999999999999999999", "00000000000000000000001e-330"};
  for (const char* field : fields) expectSameBits(field);
  // Random fields from the characters a number is made of.
  std::mt19937 rng(28);
  // 0 and 9 stand in it four times each, so runs of zeros and nines come up more often.
  const std::string alphabet = "0123456789000999+-.eEdD x";
  for (int n = 0; n < 100000; ++n) {
    std::string field(std::uniform_int_distribution<std::size_t>(0, 24)(rng), ' ');
    for (char& c : field) c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(rng)];
    expectSameBits(field);
    // Stops at the first bad field, which would otherwise be followed by up to 100000 more checks
    // and their messages.
    if (HasFailure()) return;
  }
}

// The exact short path (the browser's way to these numbers): whenever it
// gives a value, strtod's bits; and it gives one for the catalogue's numbers.
TEST(NumericValue, ExactShortPathAgreesWithStrtod) {
  const auto check = [](std::string_view text) {
    double got = 0;
    // Declining is allowed and is not a failure here; the callers decide whether a value was due.
    if (!exactDecimalValue(text, got)) return false;
    const double expected = std::strtod(std::string(text).c_str(), nullptr);
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0)
        << "\"" << text << "\": " << got << " against strtod's " << expected;
    return true;
  };
  // Doubles hold whole numbers up to 2^53 and powers of ten up to 1e22 exactly, so one
  // multiplication or division rounds just once: 1.5e-7 is 15 / 1e8.
  for (const char* catalogue : {"12.3456", "-45.5", "5.03", "+0.5", "0", "-0", "-0.0", "359.99",
                                "1e22", "9007199254740991", "1.5e-7", ".5", "5."}) {
    EXPECT_TRUE(check(catalogue)) << catalogue;
  }
  // Beyond those limits (2^53 + 1, 1e23, too many digits) or not a complete number, so the path
  // must decline.
  for (const char* longer : {"9007199254740993", "1e23", "1e-23", "0.30000000000000004", "1e",
                             "", "-", "1e400", "12345678901234567890"}) {
    EXPECT_FALSE(check(longer)) << longer;
  }
  std::mt19937 rng(17);
  int exact = 0;
  for (int n = 0; n < 200000; ++n) {
    std::string text = std::uniform_int_distribution<int>(0, 2)(rng) == 0 ? "-" : "";
    const int digits = std::uniform_int_distribution<int>(1, 18)(rng);
    // When this equals digits, the loop never reaches it and the text has no decimal point.
    const int point = std::uniform_int_distribution<int>(0, digits)(rng);
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + std::uniform_int_distribution<int>(0, 9)(rng));
    }
    if (std::uniform_int_distribution<int>(0, 1)(rng) == 1) {
      text += 'e' + std::to_string(std::uniform_int_distribution<int>(-30, 30)(rng));
    }
    exact += check(text);
    if (HasFailure()) return;
  }
  // Without this floor, a path that declined every random text would pass the loop.
  EXPECT_GT(exact, 50000) << "the short path is taken for most short numbers";
}

TEST(StarRecordParse, ConvertsTheExampleRecord) {
  const std::string record = "GAMXYZ 12345-0530  4.5ABCDEF";
  ASSERT_EQ(record.size(), kStarRecordLength);
  const StarRecord s = parseStarRecord(record);
  EXPECT_EQ(s.id, "GAMXYZ");
  // The last three digits are tenths of minutes: 345 is 34.5 minutes, and 345 / 600 is 0.575
  // hours.
  EXPECT_EQ(s.raHours, static_cast<float>(12.0 + 345.0 / 600.0));
  EXPECT_FLOAT_EQ(s.raHours, 12.575f);
  EXPECT_EQ(s.ra, s.raHours * kHoursToRadians);
  EXPECT_EQ(s.decDegrees, -5.5f);
  EXPECT_EQ(s.dec, static_cast<float>(-5.5 * kDegreesToRadians));
  EXPECT_EQ(s.mag, 45);
}

// The degrees are 00 on purpose: a sign applied to them alone would be lost, and -0030 must still
// give -0.5. Any character but '-' counts as plus.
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

// Held in tenths and rounded with halves to even: 0.25 gives 2.5 and so 2, 0.35 gives 3.5 and so
// 4. Results outside 16 bits stop at 32767 or -32768.
TEST(StarRecordParse, Magnitudes) {
  const struct {
    const char* field;
    int mag;
  } cases[] = {{"-1.4", -14}, {" 0.0", 0}, {"    ", 0}, {" 2.1", 21}, {"-0.7", -7},
               {" 0.5", 5},   {"0.25", 2}, {"0.35", 4}, {"9999", 32767},
               // Beyond a single's range: kept, and saturated as 9999 is.
               {"9E99", 32767}, {"9D99", 32767}, {"-9E9", -32768}, {"4E38", 32767}};
  for (const auto& c : cases) {
    // 18 characters, then the field's 4 and the closing 6, make the 28 of a record.
    std::string record = "ALPXYZ 00000+0000 ";
    record += c.field;
    record += " 00001";
    ASSERT_EQ(record.size(), kStarRecordLength);
    EXPECT_EQ(parseStarRecord(record).mag, c.mag) << "field \"" << c.field << "\"";
  }
}

// The five columns split into hours "00" and minutes "9E9", so an exponent fits into the three
// places for the minutes.
TEST(StarRecordParse, ExponentsInTheRightAscensionMinutesStayFinite) {
  // "9E9" tenths of minutes: 1.5e7 hours, held as a single, kept as typed.
  const StarRecord s = parseStarRecord("ALPXYZ 009E9+0000  1.0 00001");
  EXPECT_EQ(s.raHours, static_cast<float>(9e9 / 600.0));
  EXPECT_TRUE(std::isfinite(s.ra));
}

}  // namespace
