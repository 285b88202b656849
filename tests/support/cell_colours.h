// One colour digit per text cell ('0'..'9', then 'a'..'f'), so a row's colours
// compare as one string in table tests.
#pragma once

#include <string>

#include "support/screen_text.h"

inline std::string coloursAt(const Screen& s, int row, int column, int length) {
  std::string out;
  for (int c = column; c < column + length; ++c) out += "0123456789abcdef"[cellColour(s, row, c)];
  return out;
}
