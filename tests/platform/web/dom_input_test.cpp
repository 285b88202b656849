// Browser keys and canvas presses as host events: the table of DOM key names,
// the keys left to the browser, and presses at any canvas scale.
#include "platform/web/dom_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/key_codes.h"

namespace {

struct KeyCase {
  const char* key;
  bool alt, ctrl, meta;
  std::string want;  // the DOS key string; empty: no event
  bool claimed;
};


DomInput keyDown(const KeyCase& c) {
  DomInput in;
  in.key = c.key;
  in.alt = c.alt;
  in.ctrl = c.ctrl;
  in.meta = c.meta;
  return in;
}

TEST(DomInput, KeysBecomeDosKeyStrings) {
  const KeyCase cases[] = {
      {"F1", false, false, false, extendedKey(59), true},
      {"F10", false, false, false, extendedKey(68), true},
      {"F1", true, false, false, extendedKey(104), true},  // Alt-F1
      {"F2", true, false, false, extendedKey(105), true},  // Alt-F2
      {"F5", false, false, false, extendedKey(63), true},  // never the browser's reload
      {"F5", false, true, false, "", false},       // Ctrl+F5 is the browser's
      {"F11", false, false, false, "", false},
      {"Enter", false, false, false, "\r", true},
      {"Escape", false, false, false, "\x1b", true},
      {"Backspace", false, false, false, "\b", true},
      {"Tab", false, false, false, "\t", true},
      {"Home", false, false, false, extendedKey(71), true},
      {"ArrowUp", false, false, false, extendedKey(72), true},
      {"PageUp", false, false, false, extendedKey(73), true},
      {"ArrowLeft", false, false, false, extendedKey(75), true},
      {"ArrowRight", false, false, false, extendedKey(77), true},
      {"ArrowDown", false, false, false, extendedKey(80), true},
      {"PageDown", false, false, false, extendedKey(81), true},
      {"Delete", false, false, false, extendedKey(83), true},
      {"a", false, false, false, "a", true},
      {"Q", false, false, false, "Q", true},
      {" ", false, false, false, " ", true},
      {"7", false, false, false, "7", true},
      {"\xC2\xB0", false, false, false, "\xF8", true},  // the degree sign, code page 437
      {"\xE2\x82\xAC", false, false, false, "", false},  // the euro sign has no code
      {"@", true, true, false, "@", true},               // AltGr reported as Ctrl+Alt
      {"r", false, true, false, "", false},              // Ctrl+R reloads
      {"c", false, false, true, "", false},              // Meta+C copies
      {"x", true, false, false, "", false},              // Alt+X is the browser's
      {"Shift", false, false, false, "", false},
      {"Dead", false, false, false, "", false},
      {"Unidentified", false, false, false, "", false},
  };
  for (const KeyCase& c : cases) {
    const DomTranslation t = translateDomInput(keyDown(c));
    const std::string where = std::string("key \"") + c.key + "\" alt " + std::to_string(c.alt) +
                              " ctrl " + std::to_string(c.ctrl) + " meta " + std::to_string(c.meta);
    EXPECT_EQ(t.claimed, c.claimed) << where;
    if (c.want.empty()) {
      EXPECT_EQ(t.event.kind, HostEvent::Kind::None) << where;
    } else {
      EXPECT_EQ(t.event.kind, HostEvent::Kind::Key) << where;
      EXPECT_EQ(t.event.key, c.want) << where;
    }
  }
}

struct PressCase {
  int button;
  double x, y, width, height;
  bool press;
  int wantX, wantY;
};

TEST(DomInput, LeftPressesLandOnTheScreenPixelUnderThem) {
  const PressCase cases[] = {
      {0, 0, 0, 640, 480, true, 0, 0},
      {0, 300.5, 200.5, 640, 480, true, 300, 200},
      {0, 601, 401, 1280, 960, true, 300, 200},   // scale 2
      {0, 902, 602, 1920, 1440, true, 300, 200},  // scale 3
      {0, 1280, 960, 1280, 960, true, 639, 479},  // the far edge stays on the screen
      {0, -3, -1, 1280, 960, true, 0, 0},
      {0, std::nan(""), 5, 640, 480, true, 0, 5},  // never an undefined conversion
      {2, 100, 100, 640, 480, false, 0, 0},  // the right button is the browser's
      {0, 100, 100, 0, 0, false, 0, 0},      // a canvas not laid out yet
  };
  for (const PressCase& c : cases) {
    DomInput in;
    in.kind = DomInput::Kind::MouseDown;
    in.button = c.button;
    in.x = c.x;
    in.y = c.y;
    in.cssWidth = c.width;
    in.cssHeight = c.height;
    const DomTranslation t = translateDomInput(in);
    const std::string where = "button " + std::to_string(c.button) + " at " + std::to_string(c.x) +
                              "," + std::to_string(c.y) + " of " + std::to_string(c.width) + "x" +
                              std::to_string(c.height);
    EXPECT_EQ(t.claimed, c.press) << where;
    if (!c.press) {
      EXPECT_EQ(t.event.kind, HostEvent::Kind::None) << where;
      continue;
    }
    EXPECT_EQ(t.event.kind, HostEvent::Kind::PointerPress) << where;
    EXPECT_EQ(t.event.x, c.wantX) << where;
    EXPECT_EQ(t.event.y, c.wantY) << where;
  }
}

}  // namespace
