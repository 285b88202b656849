// UTF-8 to code page 437 with transliteration of what CP437 lacks.
#include "cp437_text.h"

#include <array>
#include <cstdint>

namespace make_data {
namespace {

// Unicode code points of CP437 characters 128..255.
constexpr std::array<uint16_t, 128> kUpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
    0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
    0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Base letters of U+00C0..U+017F, for the accented letters CP437 lacks.
constexpr const char* kLatinBase =
    "AAAAAAACEEEEIIII" "DNOOOOO*OUUUUYTs" "aaaaaaaceeeeiiii" "dnooooo/ouuuuyty"
    "AaAaAaCcCcCcCcDd" "DdEeEeEeEeEeGgGg" "GgGgHhHhIiIiIiIi" "IiJjJjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOo" "OoOoRrRrRrSsSsSs" "SsTtTtTtUuUuUuUu" "UuUuWwYyYZzZzZzs";

uint32_t decode(const std::string& s, size_t& i, bool& ok) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  ok = true;
  unsigned char lead = b(i);
  int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2
                              : (lead & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
    ++i;
    ok = false;
    return 0;
  }
  uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) {
      ++i;
      ok = false;
      return 0;
    }
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  i += extra + 1;
  return cp;
}

}  // namespace

std::string toCp437(const std::string& utf8, int& unknown) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    bool ok = false;
    const uint32_t cp = decode(utf8, i, ok);
    if (!ok) {
      out += '?';
      ++unknown;
      continue;
    }
    if (cp >= 0x20 && cp < 0x7F) {
      out += static_cast<char>(cp);
      continue;
    }
    if (cp == 0x200B || cp == 0x200E || cp == 0x200F || cp == 0xFEFF) continue;
    bool found = false;
    for (int k = 0; k < 128 && !found; ++k) {
      if (kUpperHalf[k] == cp && cp != 0x00A0) {
        out += static_cast<char>(128 + k);
        found = true;
      }
    }
    if (found) continue;
    if (cp >= 0x00C0 && cp <= 0x017F) {
      out += kLatinBase[cp - 0x00C0];
    } else if (cp == 0x00A0 || cp == 0x2009 || cp == 0x2002 || cp == 0x2003) {
      out += ' ';
    } else if (cp == 0x2018 || cp == 0x2019 || cp == 0x02BC) {
      out += '\'';
    } else if (cp == 0x201C || cp == 0x201D) {
      out += '\'';  // a double quote would start a quoted field when read back
    } else if (cp == 0x2010 || cp == 0x2013 || cp == 0x2014) {
      out += '-';
    } else {
      out += '?';
      ++unknown;
    }
  }
  return out;
}

}  // namespace make_data
