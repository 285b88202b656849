// BASIC's number grammar, scanned by hand so that strtod never sees "nan",
// "inf", hexadecimal or a bare exponent marker.
#include "platform/basic_number.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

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
