// DOM key names and canvas presses as host events.
#include "platform/web/dom_input.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/key_codes.h"
#include "platform/key_names.h"
#include "platform/screen.h"

namespace {

struct DomKey {
  std::string_view name;
  char code;
  bool extended;
};

// KeyboardEvent.key values of the keys that are not characters. The keypad
// reports these same names when Num Lock is off, and digits when it is on.
constexpr DomKey kDomKeys[] = {
    {"Enter", kKeyEnter, false},     {"Escape", kKeyEsc, false},
    {"Esc", kKeyEsc, false},         {"Backspace", kKeyBackspace, false},
    {"Tab", kKeyTab, false},         {"Home", kScanHome, true},
    {"ArrowUp", kScanUp, true},      {"ArrowDown", kScanDown, true},
    {"ArrowLeft", kScanLeft, true},  {"ArrowRight", kScanRight, true},
    {"PageUp", kScanPgUp, true},     {"PageDown", kScanPgDn, true},
    {"Delete", kScanDel, true},      {"Del", kScanDel, true},
};

HostEvent keyEvent(std::string key) {
  HostEvent e;
  e.kind = HostEvent::Kind::Key;
  e.key = std::move(key);
  return e;
}

// F1..F10 as 1..10, else 0.
int functionKeyNumber(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
  int n = 0;
  for (char c : key.substr(1)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= 10 ? n : 0;
}

DomTranslation translateKey(const DomInput& in) {
  DomTranslation t;
  const bool altGr = in.ctrl && in.alt;
  if ((in.ctrl || in.meta) && !altGr) return t;  // a browser shortcut

  if (const int n = functionKeyNumber(in.key); n != 0) {
    // Every F key is claimed, even those the program ignores, so that F5
    // does not reload the page and F1 does not open the browser's help.
    t.claimed = true;
    if (in.ctrl || in.meta) return t;
    t.event = keyEvent(extendedKey(static_cast<char>((in.alt ? kScanAltF1 : kScanF1) + n - 1)));
    return t;
  }
  if (in.alt && !altGr) return t;  // Alt with anything but an F key is the browser's
  for (const DomKey& k : kDomKeys) {
    if (in.key == k.name) {
      t.claimed = true;
      t.event = keyEvent(k.extended ? extendedKey(k.code) : std::string(1, k.code));
      return t;
    }
  }
  // A printable character is one code point; names such as "Shift" or
  // "Dead" are longer and are not the program's.
  const std::string cp437 = utf8ToCp437(in.key);
  if (cp437.size() == 1 && static_cast<unsigned char>(cp437[0]) >= 32) {
    std::size_t units = 0;
    for (unsigned char c : in.key) units += (c & 0xC0) != 0x80;
    if (units == 1) {
      t.claimed = true;
      t.event = keyEvent(cp437);
    }
  }
  return t;
}

DomTranslation translatePress(const DomInput& in) {
  DomTranslation t;
  if (in.button != 0 || !(in.cssWidth > 0) || !(in.cssHeight > 0)) return t;
  const auto pixel = [](double at, double size, int pixels) {
    const double v = std::floor(at * pixels / size);
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(pixels - 1)));
  };
  t.claimed = true;
  t.event.kind = HostEvent::Kind::PointerPress;
  t.event.x = pixel(in.x, in.cssWidth, Screen::kWidth);
  t.event.y = pixel(in.y, in.cssHeight, Screen::kHeight);
  return t;
}

}  // namespace

DomTranslation translateDomInput(const DomInput& input) {
  return input.kind == DomInput::Kind::KeyDown ? translateKey(input) : translatePress(input);
}
