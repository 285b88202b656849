// Generates src/platform/font_cp437_table.cpp from an 8x8 PSF1 console font
// with a Unicode table: usage  skydraft_make_font FONT.psf.gz OUTPUT.cpp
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

namespace {

// Unicode code point of every code page 437 character, with the graphic
// characters for the control codes 1..31 and 127. Code 0 is a blank cell.
constexpr std::array<uint16_t, 256> kCp437 = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 8
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 16
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 24
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 32
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 40
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 48
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 56
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 64
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 72
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 80
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 88
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 96
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 104
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 112
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 120
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 248
};

// Codes this font has no proper glyph for; font_cp437.cpp draws them by hand.
// 16 and 17 are listed because the font's only triangles pointing right and
// left (U+25B6, U+25C0) are drawn as plain arrows.
const std::set<int> kDrawnByHand = {16, 17, 158, 169, 236, 239, 240};

using Glyph = std::array<uint8_t, 8>;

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
         "// bit. Codes the font lacks are blank here and drawn in font_cp437.cpp.\n"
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

  std::array<Glyph, 256> table{};
  std::set<int> missing;
  for (int code = 1; code < 256; ++code) {
    if (kDrawnByHand.count(code) != 0) continue;
    const auto it = font.glyphOf.find(kCp437[code]);
    if (it == font.glyphOf.end()) {
      missing.insert(code);
    } else {
      table[code] = font.glyphs[it->second];
    }
  }
  if (!missing.empty()) {
    std::fprintf(stderr, "%s: the font has no glyph for code page 437 codes:", argv[0]);
    for (int code : missing) std::fprintf(stderr, " %d", code);
    std::fprintf(stderr, "\n");
    return 1;
  }
  for (int code : kDrawnByHand) {
    if (font.glyphOf.count(kCp437[code]) != 0 && code != 16 && code != 17) {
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
