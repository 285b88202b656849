// Key names to DOS key strings, and UTF-8 text to code page 437.
#include "platform/key_names.h"

#include <array>
#include <cstdint>

#include "platform/key_codes.h"

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

struct NamedKey {
  std::string_view name;
  char code;
  bool extended;
};

constexpr NamedKey kNamedKeys[] = {
    {"Enter", kKeyEnter, false},   {"Esc", kKeyEsc, false},
    {"Space", ' ', false},         {"Tab", kKeyTab, false},
    {"Backspace", kKeyBackspace, false},
    {"Del", kScanDel, true},       {"Home", kScanHome, true},
    {"Up", kScanUp, true},         {"Down", kScanDown, true},
    {"Left", kScanLeft, true},     {"Right", kScanRight, true},
    {"PgUp", kScanPgUp, true},     {"PgDn", kScanPgDn, true},
    {"F1", kScanF1 + 0, true},     {"F2", kScanF1 + 1, true},
    {"F3", kScanF1 + 2, true},     {"F4", kScanF1 + 3, true},
    {"F5", kScanF1 + 4, true},     {"F6", kScanF1 + 5, true},
    {"F7", kScanF1 + 6, true},     {"F8", kScanF1 + 7, true},
    {"F9", kScanF1 + 8, true},     {"F10", kScanF10, true},
    {"Alt+F1", kScanAltF1, true},  {"Alt+F2", kScanAltF2, true},
};

// Unicode code points of code page 437 characters 128 to 255.
constexpr std::array<uint16_t, 128> kUpperHalf = {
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

std::optional<unsigned char> cp437FromCodePoint(uint32_t cp) {
  if (cp < 0x80) return static_cast<unsigned char>(cp);
  if (cp == 0x03B2) return 225;  // Greek beta, drawn like the sharp s
  if (cp == 0x03BC) return 230;  // Greek mu, drawn like the micro sign
  for (int i = 0; i < 128; ++i) {
    if (kUpperHalf[i] == cp) return static_cast<unsigned char>(128 + i);
  }
  return std::nullopt;
}

// Decodes the UTF-8 sequence at text[pos] and moves pos past it; a malformed,
// truncated, overlong or surrogate sequence gives nullopt and skips one byte.
std::optional<uint32_t> nextCodePoint(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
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
  if (text.size() - pos <= static_cast<std::size_t>(extra)) {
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
  constexpr uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return std::nullopt;
  }
  pos += extra + 1;
  return cp;
}

}  // namespace

std::optional<std::string> keyStringForName(std::string_view name) {
  for (const NamedKey& key : kNamedKeys) {
    if (sameIgnoringCase(name, key.name)) {
      return key.extended ? extendedKey(key.code) : std::string(1, key.code);
    }
  }
  return std::nullopt;
}

std::string utf8ToCp437(std::string_view text) {
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::optional<uint32_t> cp = nextCodePoint(text, pos);
    if (!cp) continue;
    if (const std::optional<unsigned char> c = cp437FromCodePoint(*cp)) {
      out.push_back(static_cast<char>(*c));
    }
  }
  return out;
}
