// Generates src/platform/font_cp437_table.cpp from an 8x8 PSF1 console font
// with a Unicode table: usage  skydraft_make_font FONT.psf.gz OUTPUT.cpp
//
// Each code takes the glyph the font lists for its Unicode character, with
// three exceptions: the box-drawing characters 179..218 are built here from
// the weights of their four arms, a few Greek letters and symbols take a glyph
// the font lists under another code point, and the few codes the font has no
// right glyph for are left blank for font_cp437.cpp to draw.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/code_page_437.h"

namespace {

// Codes this font has no right glyph for; font_cp437.cpp draws them by hand.
// It has none at all for 158, 169 and 236, and its only solid triangles
// (U+25B2, U+25BC, U+25B6, U+25C0) are the plain arrows of 24..27.
const std::set<int> kDrawnByHand = {16, 17, 30, 31, 158, 169, 236};

// This font's table lists the code page's glyphs for most of 224..254 under the
// small Greek letters, U+03B0 + (code - 224), and under the code points of
// several of these characters it has look-alikes or box-drawing pieces. These
// codes take the glyph listed under the code point given here.
const std::map<int, uint16_t> kListedUnder = {
    {224, 0x03B0},  // alpha
    {226, 0x03B2},  // capital gamma
    {227, 0x03B3},  // pi
    {228, 0x03B4},  // capital sigma
    {229, 0x03B5},  // small sigma
    {231, 0x03B7},  // tau
    {232, 0x03B8},  // capital phi
    {233, 0x03B9},  // capital theta
    {234, 0x03BA},  // capital omega
    {235, 0x03BB},  // delta
    {237, 0x03BD},  // phi
    {238, 0x03BE},  // epsilon
    {239, 0x03BF},  // intersection
    {240, 0x03C0},  // identical to
};

using Glyph = std::array<uint8_t, 8>;

// Box drawing. The font draws the double lines as single ones, so all 40
// pieces are built from the weight of their arms (up, down, left, right) in
// the font's own style: a single line is columns 3-4 or row 4, a double line
// two strokes with a gap, columns 2-3 and 5-6 or rows 2 and 4.
enum Line : uint8_t { kNone, kSingle, kDouble };

struct Arms {
  Line up, down, left, right;
};

struct BoxPiece {
  int code;
  Arms arms;
};

// The pieces by code, arms in the order up, down, left, right: N none, S single, D double.
constexpr Line N = kNone, S = kSingle, D = kDouble;

constexpr BoxPiece kBoxPieces[] = {
    {179, {S, S, N, N}}, {180, {S, S, S, N}}, {181, {S, S, D, N}}, {182, {D, D, S, N}},
    {183, {N, D, S, N}}, {184, {N, S, D, N}}, {185, {D, D, D, N}}, {186, {D, D, N, N}},
    {187, {N, D, D, N}}, {188, {D, N, D, N}}, {189, {D, N, S, N}}, {190, {S, N, D, N}},
    {191, {N, S, S, N}}, {192, {S, N, N, S}}, {193, {S, N, S, S}}, {194, {N, S, S, S}},
    {195, {S, S, N, S}}, {196, {N, N, S, S}}, {197, {S, S, S, S}}, {198, {S, S, N, D}},
    {199, {D, D, N, S}}, {200, {D, N, N, D}}, {201, {N, D, N, D}}, {202, {D, N, D, D}},
    {203, {N, D, D, D}}, {204, {D, D, N, D}}, {205, {N, N, D, D}}, {206, {D, D, D, D}},
    {207, {S, N, D, D}}, {208, {D, N, S, S}}, {209, {N, S, D, D}}, {210, {N, D, S, S}},
    {211, {D, N, N, S}}, {212, {S, N, N, D}}, {213, {N, S, N, D}}, {214, {N, D, N, S}},
    {215, {D, D, S, S}}, {216, {S, S, D, D}}, {217, {S, N, S, N}}, {218, {N, S, N, S}},
};

Glyph boxGlyph(const Arms& a) {
  Glyph g{};
  const auto fill = [&g](int row0, int row1, int col0, int col1, bool lit) {
    for (int r = row0; r <= row1; ++r) {
      for (int c = col0; c <= col1; ++c) {
        const auto bit = static_cast<uint8_t>(0x80 >> c);
        g[r] = static_cast<uint8_t>(lit ? (g[r] | bit) : (g[r] & ~bit));
      }
    }
  };
  // The junction: the rows the horizontal lines take, the columns the vertical ones take.
  const bool doubleV = a.up == kDouble || a.down == kDouble;
  const bool doubleH = a.left == kDouble || a.right == kDouble;
  const int top = doubleH ? 2 : 4, bottom = 4;
  const int leftCol = doubleV ? 2 : 3, rightCol = doubleV ? 6 : 4;
  // A double arm: a solid band from its edge across the junction, then the gap
  // between its strokes cut from the edge to row 3, column 4, where the gaps
  // of crossing double lines meet.
  if (a.up == kDouble) fill(0, bottom, 2, 6, true);
  if (a.down == kDouble) fill(top, 7, 2, 6, true);
  if (a.left == kDouble) fill(2, 4, 0, rightCol, true);
  if (a.right == kDouble) fill(2, 4, leftCol, 7, true);
  if (a.up == kDouble) fill(0, 3, 4, 4, false);
  if (a.down == kDouble) fill(3, 7, 4, 4, false);
  if (a.left == kDouble) fill(3, 3, 0, 4, false);
  if (a.right == kDouble) fill(3, 3, 4, 7, false);
  // A single arm, drawn last, runs to the far side of the junction, closing the
  // end of a double line there; but where the crossing line runs straight on
  // and this one does not, it stops at the near side, leaving that gap open.
  const bool throughV = a.up != kNone && a.down != kNone;
  const bool throughH = a.left != kNone && a.right != kNone;
  if (a.up == kSingle) fill(0, throughH && a.down == kNone ? top : bottom, 3, 4, true);
  if (a.down == kSingle) fill(throughH && a.up == kNone ? bottom : top, 7, 3, 4, true);
  if (a.left == kSingle) fill(4, 4, 0, throughV && a.right == kNone ? leftCol : rightCol, true);
  if (a.right == kSingle) fill(4, 4, throughV && a.left == kNone ? rightCol : leftCol, 7, true);
  return g;
}

bool singleLinesOnly(const Arms& a) {
  return a.up != kDouble && a.down != kDouble && a.left != kDouble && a.right != kDouble;
}

bool readGzip(const char* path, std::vector<uint8_t>& out) {
  gzFile f = gzopen(path, "rb");
  if (f == nullptr) return false;
  uint8_t buffer[4096];
  int n = 0;
  while ((n = gzread(f, buffer, sizeof buffer)) > 0) out.insert(out.end(), buffer, buffer + n);
  const bool ok = n == 0;
  gzclose(f);
  return ok;
}

// Glyph bitmaps and the first glyph listed for each code point.
struct Font {
  std::vector<Glyph> glyphs;
  std::map<uint32_t, int> glyphOf;
};

bool parsePsf1(const std::vector<uint8_t>& data, Font& font, std::string& error) {
  if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04) {
    error = "not a PSF1 font";
    return false;
  }
  const int mode = data[2];
  const int height = data[3];
  if (height != 8) {
    error = "glyphs are not 8 rows high";
    return false;
  }
  if ((mode & 0x02) == 0) {
    error = "font has no Unicode table";
    return false;
  }
  const size_t count = (mode & 0x01) != 0 ? 512 : 256;
  size_t pos = 4;
  if (data.size() < pos + count * 8) {
    error = "font is truncated";
    return false;
  }
  for (size_t g = 0; g < count; ++g, pos += 8) {
    Glyph glyph{};
    for (int r = 0; r < 8; ++r) glyph[r] = data[pos + r];
    font.glyphs.push_back(glyph);
  }
  // Per glyph: 16-bit little-endian code points up to 0xFFFF; 0xFFFE starts
  // combining sequences, which are skipped.
  for (size_t g = 0; g < count; ++g) {
    bool inSequence = false;
    for (;;) {
      if (pos + 2 > data.size()) {
        error = "Unicode table is truncated";
        return false;
      }
      const uint32_t cp = data[pos] | (data[pos + 1] << 8);
      pos += 2;
      if (cp == 0xFFFF) break;
      if (cp == 0xFFFE) {
        inSequence = true;
        continue;
      }
      if (!inSequence) font.glyphOf.emplace(cp, static_cast<int>(g));
    }
  }
  return true;
}

std::string hexByte(uint8_t b) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", b);
  return text;
}

std::string tableSource(const std::array<Glyph, 256>& table) {
  std::ostringstream out;
  out << "// GENERATED by tools/make_font.cpp from the Uni2-VGA8 console font; do not edit.\n"
         "// 8x8 glyphs of code page 437, rows top to bottom, leftmost pixel in the top\n"
         "// bit. Box drawing is built from the weights of its arms; the codes the font\n"
         "// has no right glyph for are blank here and drawn in font_cp437.cpp.\n"
         "#include \"platform/font_cp437.h\"\n"
         "\n"
         "namespace font_cp437 {\n"
         "\n"
         "const std::array<std::array<uint8_t, 8>, 256> kGeneratedGlyphs = {{\n";
  for (int code = 0; code < 256; ++code) {
    out << "    {{";
    for (int r = 0; r < 8; ++r) out << (r == 0 ? "" : ", ") << hexByte(table[code][r]);
    out << "}},  // " << code << "\n";
  }
  out << "}};\n"
         "\n"
         "}  // namespace font_cp437\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FONT.psf.gz OUTPUT.cpp\n", argv[0]);
    return 2;
  }
  std::vector<uint8_t> data;
  if (!readGzip(argv[1], data)) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 1;
  }
  Font font;
  std::string error;
  if (!parsePsf1(data, font, error)) {
    std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], error.c_str());
    return 1;
  }

  std::map<int, Arms> boxPieces;
  for (const BoxPiece& piece : kBoxPieces) boxPieces.emplace(piece.code, piece.arms);

  // The glyph index each code takes from the font, -1 for one built or drawn.
  std::array<int, 256> fromFont;
  fromFont.fill(-1);
  std::array<Glyph, 256> table{};
  std::set<int> missing;
  for (int code = 1; code < 256; ++code) {
    if (kDrawnByHand.count(code) != 0) continue;
    const auto listed = kListedUnder.find(code);
    const char32_t cp = listed != kListedUnder.end()
                            ? listed->second
                            : cp437ToUnicode(static_cast<unsigned char>(code));
    const auto it = font.glyphOf.find(cp);
    const auto box = boxPieces.find(code);
    if (box != boxPieces.end()) {
      table[code] = boxGlyph(box->second);
      // The single-line pieces stay the font's own (the screen prints 197).
      if (singleLinesOnly(box->second) &&
          (it == font.glyphOf.end() || font.glyphs[it->second] != table[code])) {
        std::fprintf(stderr, "%s: built box-drawing glyph %d differs from the font's\n", argv[0],
                     code);
        return 1;
      }
    } else if (it == font.glyphOf.end()) {
      missing.insert(code);
    } else {
      fromFont[code] = it->second;
      table[code] = font.glyphs[it->second];
    }
  }
  if (!missing.empty()) {
    std::fprintf(stderr, "%s: the font has no glyph for code page 437 codes:", argv[0]);
    for (int code : missing) std::fprintf(stderr, " %d", code);
    std::fprintf(stderr, "\n");
    return 1;
  }
  // A hand-drawn code whose character the font lists under a glyph no other
  // code takes may have a right glyph now.
  for (int code : kDrawnByHand) {
    const auto it = font.glyphOf.find(cp437ToUnicode(static_cast<unsigned char>(code)));
    if (it == font.glyphOf.end()) continue;
    bool taken = false;
    for (int index : fromFont) taken = taken || index == it->second;
    if (!taken) {
      std::fprintf(stderr, "%s: note: the font now has a glyph for %d, drawn by hand anyway\n",
                   argv[0], code);
    }
  }

  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << tableSource(table);
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
    return 1;
  }
  return 0;
}
