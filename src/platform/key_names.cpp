// Key names to DOS key strings, and UTF-8 text to code page 437.
#include "platform/key_names.h"

#include "platform/code_page_437.h"
#include "platform/key_codes.h"
#include "platform/text.h"

namespace {

// Turns key names into the byte strings that stand for key presses, and UTF-8 text into code page
// 437 bytes. A name is found by a linear search of one table that ignores letter case, and the
// entry's flag picks a one-character string or an extended key. Text is converted one code point
// at a time, with the decoder moving the position that the loop tests.
struct NamedKey {
  std::string_view name;
  char code;
  bool extended;
};

constexpr NamedKey kNamedKeys[] = {
    {"Enter", kKeyEnter, false},
    {"Esc", kKeyEsc, false},
    {"Space", ' ', false},
    {"Tab", kKeyTab, false},
    {"Backspace", kKeyBackspace, false},
    {"Del", kScanDel, true},
    {"Home", kScanHome, true},
    {"Up", kScanUp, true},
    {"Down", kScanDown, true},
    {"Left", kScanLeft, true},
    {"Right", kScanRight, true},
    {"PgUp", kScanPgUp, true},
    {"PgDn", kScanPgDn, true},
    {"F1", kScanF1 + 0, true},
    {"F2", kScanF1 + 1, true},
    {"F3", kScanF1 + 2, true},
    {"F4", kScanF1 + 3, true},
    {"F5", kScanF1 + 4, true},
    {"F6", kScanF1 + 5, true},
    {"F7", kScanF1 + 6, true},
    {"F8", kScanF1 + 7, true},
    {"F9", kScanF1 + 8, true},
    {"F10", kScanF10, true},
    {"Alt+F1", kScanAltF1, true},
    {"Alt+F2", kScanAltF2, true},
};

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
    const std::optional<char32_t> cp = nextUtf8CodePoint(text, pos);
    // Malformed input adds nothing to the result. The loop ends only because nextUtf8CodePoint
    // moves pos on in this case too.
    if (!cp) continue;
    if (const std::optional<unsigned char> c = unicodeToCp437(*cp)) {
      out.push_back(static_cast<char>(*c));
    }
  }
  return out;
}
