// The number prompt's parser against a grammar written here independently:
// blanks and tabs around the number are allowed; the number is an optional
// sign, digits with an optional point (at least one digit in all), then an
// optional exponent E, e, D or d with an optional sign and at least one
// digit. A number is taken when it is finite as a single, and its value is
// then the single nearest to the decimal text.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_targets.h"
#include "platform/keyboard.h"

namespace {

enum State { Start, Sign, Whole, Point, Fraction, Marker, ExponentSign, Exponent, Reject };

// One step of the grammar's automaton; accepting states are Whole, Point
// (after a digit), Fraction and Exponent.
State next(State s, char c, bool& digitSeen) {
  const bool digit = c >= '0' && c <= '9';
  const bool sign = c == '+' || c == '-';
  const bool marker = c == 'E' || c == 'e' || c == 'D' || c == 'd';
  switch (s) {
    case Start: return sign ? Sign : digit ? (digitSeen = true, Whole) : c == '.' ? Point : Reject;
    case Sign: return digit ? (digitSeen = true, Whole) : c == '.' ? Point : Reject;
    case Whole: return digit ? Whole : c == '.' ? Point : marker ? Marker : Reject;
    case Point:
    case Fraction: return digit ? (digitSeen = true, Fraction) : (marker && digitSeen) ? Marker : Reject;
    case Marker: return sign ? ExponentSign : digit ? Exponent : Reject;
    case ExponentSign: return digit ? Exponent : Reject;
    case Exponent: return digit ? Exponent : Reject;
    case Reject: return Reject;
  }
  return Reject;
}

}  // namespace

int fuzz::numberPrompt(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::size_t first = 0, last = text.size();
  while (first < last && (text[first] == ' ' || text[first] == '\t')) ++first;
  while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;

  State s = Start;
  bool digitSeen = false;
  std::string cText;  // the same number as strtof reads it
  for (std::size_t i = first; i < last && s != Reject; ++i) {
    s = next(s, text[i], digitSeen);
    const char c = text[i];
    cText += (c == 'D' || c == 'd') ? 'e' : c;
  }
  const bool grammatical = first < last && digitSeen &&
                           (s == Whole || s == Point || s == Fraction || s == Exponent);
  float expected = 0.0f;
  bool accepted = false;
  if (grammatical) {
    expected = std::strtof(cText.c_str(), nullptr);
    accepted = std::isfinite(expected);
  }

  float value = -7.0f;
  const bool taken = parseBasicNumber(text, value);
  FUZZ_CHECK(taken == accepted);
  if (taken) {
    FUZZ_CHECK(std::memcmp(&value, &expected, sizeof value) == 0);
  } else {
    FUZZ_CHECK(value == -7.0f);  // a refused entry leaves the value alone
  }
  return 0;
}
