// ASCII case folding, the case-blind compare and line centring.
#include "platform/text.h"

#include "platform/rounding.h"

std::string upperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upperAscii(c);
  return out;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upperAscii(a[i]) != upperAscii(b[i])) return false;
  }
  return true;
}

int centredColumn(int freeColumns) {
  const double column = roundHalfEven(freeColumns / 2.0);
  return column < 1 ? 1 : static_cast<int>(column);
}
