// UTF-8 text to code page 437 characters, for typed text from a key script or a window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cp437 {

// Unicode code points of code page 437 characters 128 to 255.
inline constexpr std::array<uint16_t, 128> kUpperHalf = {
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

// The code page 437 character for a code point: ASCII as itself, the upper
// half from the table (plus the usual look-alikes beta and mu); nullopt otherwise.
inline std::optional<unsigned char> fromCodePoint(uint32_t cp) {
  if (cp < 0x80) return static_cast<unsigned char>(cp);
  if (cp == 0x03B2) return 225;  // beta typed for sharp s
  if (cp == 0x03BC) return 230;  // Greek mu for the micro sign
  for (int i = 0; i < 128; ++i) {
    if (kUpperHalf[i] == cp) return static_cast<unsigned char>(128 + i);
  }
  return std::nullopt;
}

// Decodes the UTF-8 sequence starting at text[pos]; advances pos past it.
// nullopt (pos advanced by one) for a malformed or overlong sequence.
inline std::optional<uint32_t> nextCodePoint(std::string_view text, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  int extra = 0;
  uint32_t cp = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07;
  } else {
    ++pos;
    return std::nullopt;
  }
  if (pos + extra >= text.size()) {
    ++pos;
    return std::nullopt;
  }
  for (int i = 1; i <= extra; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) {
      ++pos;
      return std::nullopt;
    }
    cp = (cp << 6) | (byte(pos + i) & 0x3F);
  }
  static constexpr uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return std::nullopt;
  }
  pos += extra + 1;
  return cp;
}

// Converts UTF-8 text to code page 437. Characters without a code page 437
// form are left out; `complete` tells whether every character was converted.
inline std::string fromUtf8(std::string_view text, bool* complete = nullptr) {
  std::string out;
  bool all = true;
  size_t pos = 0;
  while (pos < text.size()) {
    const std::optional<uint32_t> cp = nextCodePoint(text, pos);
    const std::optional<unsigned char> c = cp ? fromCodePoint(*cp) : std::nullopt;
    if (c) {
      out.push_back(static_cast<char>(*c));
    } else {
      all = false;
    }
  }
  if (complete != nullptr) *complete = all;
  return out;
}

}  // namespace cp437
