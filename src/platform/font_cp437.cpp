// Access to the code page 437 glyphs, and the few the console font has no right
// glyph for, drawn here by hand (tools/make_font.cpp leaves them blank).
#include "platform/font_cp437.h"

#include <string_view>

namespace {

using Glyph = std::array<uint8_t, 8>;

// Eight rows of eight '#' (lit) or '.' (dark) characters.
constexpr Glyph drawn(std::string_view picture) {
  Glyph g{};
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) {
      if (picture[r * 8 + c] == '#') g[r] |= static_cast<uint8_t>(0x80 >> c);
    }
  }
  return g;
}

struct HandGlyph {
  unsigned char code;
  Glyph glyph;
};

constexpr HandGlyph kHandGlyphs[] = {
    {16, drawn("#......."  // solid triangle pointing right
               "###....."
               "#####..."
               "#######."
               "#####..."
               "###....."
               "#......."
               "........")},
    {17, drawn("......#."  // solid triangle pointing left
               "....###."
               "..#####."
               "#######."
               "..#####."
               "....###."
               "......#."
               "........")},
    {30, drawn("........"  // solid triangle pointing up
               "...#...."
               "..###..."
               ".#####.."
               "#######."
               "#######."
               "........"
               "........")},
    {31, drawn("........"  // solid triangle pointing down
               "#######."
               "#######."
               ".#####.."
               "..###..."
               "...#...."
               "........"
               "........")},
    {158, drawn("#####..."  // peseta sign
                "##..##.."
                "##..##.."
                "#####.#."
                "##...##."
                "##..####"
                "##...##."
                "##...###")},
    {169, drawn("........"  // reversed not sign
                "........"
                "........"
                "######.."
                "##......"
                "##......"
                "........"
                "........")},
    {236, drawn("........"  // infinity
                "........"
                ".##.##.."
                "#..#..#."
                "#..#..#."
                ".##.##.."
                "........"
                "........")},
};

std::array<Glyph, 256> buildFont() {
  std::array<Glyph, 256> font = font_cp437::kGeneratedGlyphs;
  for (const HandGlyph& h : kHandGlyphs) font[h.code] = h.glyph;
  return font;
}

}  // namespace

const std::array<std::array<uint8_t, 8>, 256>& fontCp437() {
  static const std::array<Glyph, 256> font = buildFont();
  return font;
}

const std::array<uint8_t, 8>& glyphCp437(unsigned char code) {
  return fontCp437()[code];
}
