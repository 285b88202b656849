// Text and colour of screen cells read back from the pixels.
#include "support/screen_text.h"

#include <cstdint>
#include <unordered_map>

#include "platform/font_cp437.h"

namespace {

// One bit per pixel of the cell, lit pixels set, row by row from the top.
uint64_t cellMask(const Screen& s, int row, int column) {
  // The 64 pixels of an 8x8 cell fill the mask exactly, the top left one ending in the highest
  // bit. Any colour but 0 counts as lit, so text matches in every colour.
  uint64_t mask = 0;
  for (int dy = 0; dy < Screen::kCellSize; ++dy) {
    for (int dx = 0; dx < Screen::kCellSize; ++dx) {
      // Rows and columns count from 1: row 60, column 70 starts at x = 69 * 8 = 552, y = 59 * 8 =
      // 472.
      const int x = (column - 1) * Screen::kCellSize + dx;
      const int y = (row - 1) * Screen::kCellSize + dy;
      mask = (mask << 1) | (s.at(x, y) != 0 ? 1u : 0u);
    }
  }
  return mask;
}

// Packs the glyph's row bytes from the first one down, which must give the same bit order as
// cellMask for the lookup to match.
uint64_t glyphMask(unsigned char code) {
  uint64_t mask = 0;
  for (uint8_t r : glyphCp437(code)) mask = (mask << 8) | r;
  return mask;
}

const std::unordered_map<uint64_t, char>& glyphTable() {
  static const std::unordered_map<uint64_t, char> table = [] {
    std::unordered_map<uint64_t, char> t;
    // Blank and printable ASCII first, so that they win over look-alikes.
    for (int i = 0; i < 256; ++i) {
      // Runs through 32 to 255 and then 0 to 31: i = 223 gives 255, i = 224 gives 0. emplace keeps
      // the entry already there, so the earlier code wins.
      const unsigned char code = static_cast<unsigned char>((i + 32) % 256);
      t.emplace(glyphMask(code), static_cast<char>(code));
    }
    return t;
  }();
  return table;
}

bool validCell(int row, int column) {
  return row >= 1 && row <= Screen::kRows && column >= 1 && column <= Screen::kColumns;
}

}  // namespace

std::string textAt(const Screen& screen, int row, int column, int length) {
  std::string out;
  for (int c = column; c < column + length; ++c) {
    if (!validCell(row, c)) {
      // A cell off the screen still adds a character, so the result keeps the asked length and its
      // positions stay aligned with the columns.
      out += '?';
      continue;
    }
    const auto it = glyphTable().find(cellMask(screen, row, c));
    out += it == glyphTable().end() ? '?' : it->second;
  }
  return out;
}

std::string rowText(const Screen& screen, int row) { return textAt(screen, row, 1, Screen::kColumns); }

int cellColour(const Screen& screen, int row, int column) {
  // Off the screen reads the same as a blank cell.
  if (!validCell(row, column)) return 0;
  for (int dy = 0; dy < Screen::kCellSize; ++dy) {
    for (int dx = 0; dx < Screen::kCellSize; ++dx) {
      const int v = screen.at((column - 1) * Screen::kCellSize + dx, (row - 1) * Screen::kCellSize + dy);
      if (v != 0) return v;
    }
  }
  return 0;
}

int countColour(const Screen& screen, int colour) {
  int n = 0;
  for (uint8_t c : screen.pixels()) n += c == colour;
  return n;
}
