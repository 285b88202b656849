// BASIC's number grammar, scanned by hand so that strtod never sees "nan",
// "inf", hexadecimal or a bare exponent marker.
#include "platform/basic_number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The powers of ten a double holds exactly.
constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

std::size_t scanBasicNumber(std::string_view text, std::string& cSyntax) {
  cSyntax.clear();
  std::size_t i = 0;
  const auto takeDigits = [&] {
    const std::size_t start = i;
    while (i < text.size() && isDigit(text[i])) cSyntax.push_back(text[i++]);
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) cSyntax.push_back(text[i++]);
  std::size_t mantissaDigits = takeDigits();
  if (i < text.size() && text[i] == '.') {
    cSyntax.push_back(text[i++]);
    mantissaDigits += takeDigits();
  }
  if (mantissaDigits == 0) {
    cSyntax.clear();
    return 0;
  }
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent.push_back(text[j++]);
    if (j < text.size() && isDigit(text[j])) {
      while (j < text.size() && isDigit(text[j])) exponent.push_back(text[j++]);
      cSyntax += exponent;
      i = j;
    }
  }
  return i;
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
namespace {

// The power of ten of the number's leading digit, give or take one: enough
// to tell a value beyond the double's range from one below it.
long long decimalMagnitude(std::string_view text) {
  std::size_t i = 0;
  long long magnitude = 0;
  bool leading = true;  // still in the zeros before the first other digit
  for (; i < text.size() && isDigit(text[i]); ++i) {
    if (text[i] != '0') leading = false;
    if (!leading) ++magnitude;
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && isDigit(text[i]); ++i) {
      if (!leading) break;
      if (text[i] != '0') leading = false;
      if (leading) --magnitude;
    }
    while (i < text.size() && isDigit(text[i])) ++i;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    long long exponent = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
      if (exponent < 1000000000) exponent = exponent * 10 + (text[i] - '0');
    }
    magnitude += negative ? -exponent : exponent;
  }
  return magnitude;
}

}  // namespace
#endif

double decimalValue(std::string_view cSyntax) {
  // The catalogue's numbers (a few digits, no exponent) are read exactly by
  // one multiplication or division, several times faster than in full.
  double value = 0;
  if (exactDecimalValue(cSyntax, value)) return value;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  // from_chars takes no plus sign: the sign is applied afterwards, which
  // rounds the same since rounding to nearest is symmetric.
  const bool negative = !cSyntax.empty() && cSyntax.front() == '-';
  if (!cSyntax.empty() && (cSyntax.front() == '+' || cSyntax.front() == '-')) {
    cSyntax.remove_prefix(1);
  }
  const auto result = std::from_chars(cSyntax.data(), cSyntax.data() + cSyntax.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    value = decimalMagnitude(cSyntax) > 0 ? HUGE_VAL : 0.0;
  } else if (result.ec != std::errc()) {
    value = 0;
  }
  return negative ? -value : value;
#else
  // This standard library reads only integers with from_chars.
  return std::strtod(std::string(cSyntax).c_str(), nullptr);
#endif
}

bool exactDecimalValue(std::string_view text, double& value) {
  constexpr unsigned long long kExactBelow = 1ull << 53;
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  unsigned long long digits = 0;
  long long exponent = 0;  // of ten, applied to `digits`
  bool any = false;
  const auto take = [&](char c) {
    if (digits >= kExactBelow / 10 + 1) return false;  // no more room for exact digits
    digits = digits * 10 + static_cast<unsigned>(c - '0');
    any = true;
    return digits < kExactBelow;
  };
  for (; i < text.size() && isDigit(text[i]); ++i) {
    if (!take(text[i])) return false;
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && isDigit(text[i]); ++i) {
      if (!take(text[i])) return false;
      --exponent;
    }
  }
  if (!any) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const bool negativeExponent = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    long long e = 0;
    bool anyExponent = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
      if (e > 1000) return false;
      e = e * 10 + (text[i] - '0');
      anyExponent = true;
    }
    if (!anyExponent) return false;
    exponent += negativeExponent ? -e : e;
  }
  if (i != text.size() || exponent < -22 || exponent > 22) return false;
  // Both the digits and the power are exact doubles, so one operation rounds
  // once, to the nearest, as strtod does.
  const double whole = static_cast<double>(digits);
  const double v = exponent < 0 ? whole / kPowers[-exponent] : whole * kPowers[exponent];
  value = negative ? -v : v;
  return true;
}

double basicNumberValue(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  unsigned long long digits = 0;
  int count = 0;     // mantissa digits
  int fraction = 0;  // of them after the point
  for (; p != end && isDigit(*p); ++p, ++count)
    digits = digits * 10 + static_cast<unsigned>(*p - '0');
  if (p != end && *p == '.') {
    for (++p; p != end && isDigit(*p); ++p, ++count, ++fraction) {
      digits = digits * 10 + static_cast<unsigned>(*p - '0');
    }
  }
  if (count == 0) return 0;  // no number
  const bool exponent = p != end && (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd');
  if (count <= 15 && !exponent) {
    // Fewer than 2^53 and a power of ten a double holds: one division
    // rounds once, as strtod does.
    const double whole = static_cast<double>(digits);
    const double v = fraction == 0 ? whole : whole / kPowers[fraction];
    return negative ? -v : v;
  }
  std::string cSyntax;
  scanBasicNumber(text, cSyntax);
  return decimalValue(cSyntax);
}
