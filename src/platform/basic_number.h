// The one number grammar of the program, BASIC's: [+|-] digits [. digits]
// [E|D [+|-] digits], with at least one mantissa digit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Scans the longest number at the start of `text` (no blanks skipped). Returns
// how many characters it takes, 0 when there is no number; `cSyntax` receives
// the same number in the syntax strtod/strtof read ("D" becomes "e"). An
// exponent marker without digits after it is not part of the number.
std::size_t scanBasicNumber(std::string_view text, std::string& cSyntax);

// The value of a number in the syntax scanBasicNumber gives, rounded once to
// the nearest double exactly as strtod rounds it: ±infinity beyond the
// double's range, ±0 below it. Read by exactDecimalValue when it can, else
// with std::from_chars (no locale, no copy) where the standard library has
// it for doubles.
double decimalValue(std::string_view cSyntax);

// The same value found with one correctly rounded multiplication or division
// when the digits, without the point, make an integer below 2^53 and the
// power of ten is one a double holds exactly (10^0 to 10^22): then it is
// strtod's value. False for any other number (the caller reads it in full).
// decimalValue's fast path: it reads the catalogue's numbers without the
// full conversion (strtod's slow long-double path where the browser's
// standard library has no from_chars).
bool exactDecimalValue(std::string_view cSyntax, double& value);

// The value of the number scanBasicNumber finds at the start of `text`, as
// decimalValue gives it; 0 when there is none. A plain number of at most 15
// digits without an exponent (every number of the star catalogue) is read
// without building its C syntax.
double basicNumberValue(std::string_view text);
