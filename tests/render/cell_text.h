// Reads text cells back from the pixels: each cell is matched against the
// glyphs the Screen itself draws, so the tests depend on no font table.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/screen.h"

namespace cell_text {

inline uint64_t cellMask(const Screen& s, int row, int column) {
  uint64_t mask = 0;
  for (int dy = 0; dy < Screen::kCellSize; ++dy) {
    for (int dx = 0; dx < Screen::kCellSize; ++dx) {
      const int x = (column - 1) * Screen::kCellSize + dx;
      const int y = (row - 1) * Screen::kCellSize + dy;
      mask = (mask << 1) | (s.at(x, y) != 0 ? 1u : 0u);
    }
  }
  return mask;
}

// Glyph shape -> character, the blank first so that every empty cell reads ' '.
inline const std::map<uint64_t, char>& glyphs() {
  static const std::map<uint64_t, char> table = [] {
    std::map<uint64_t, char> t;
    Screen scratch;
    scratch.setTextColor(15);
    for (int i = 0; i < 256; ++i) {
      const int code = (i + 32) % 256;
      scratch.locateText(1, 1, 0);
      scratch.printText(std::string(1, static_cast<char>(code)));
      t.emplace(cellMask(scratch, 1, 1), static_cast<char>(code));
    }
    return t;
  }();
  return table;
}

// `length` characters from (row, column); '?' for a cell that is no glyph.
inline std::string textAt(const Screen& s, int row, int column, int length) {
  std::string out;
  for (int c = column; c < column + length; ++c) {
    const auto it = glyphs().find(cellMask(s, row, c));
    out += it == glyphs().end() ? '?' : it->second;
  }
  return out;
}

// The colour of the cell's glyph, 0 for an empty cell.
inline int cellColour(const Screen& s, int row, int column) {
  for (int dy = 0; dy < Screen::kCellSize; ++dy) {
    for (int dx = 0; dx < Screen::kCellSize; ++dx) {
      const int v = s.at((column - 1) * Screen::kCellSize + dx, (row - 1) * Screen::kCellSize + dy);
      if (v != 0) return v;
    }
  }
  return 0;
}

// One colour digit per cell ('0'..'9', then 'a'..'f'), handy in table tests.
inline std::string coloursAt(const Screen& s, int row, int column, int length) {
  std::string out;
  for (int c = column; c < column + length; ++c) out += "0123456789abcdef"[cellColour(s, row, c)];
  return out;
}

}  // namespace cell_text
