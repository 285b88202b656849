// The window's input translation: SDL key presses to DOS key strings, and
// window positions to screen pixels at every scale, with letterboxing.
#include "platform/sdl/window_input.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/key_codes.h"
#include "platform/key_names.h"

namespace {

// Two table tests drive the translation functions directly, without opening a window. The first
// gives dosKeyFor a key symbol and modifiers and compares the string it returns; both sides pass
// through printable, so a control byte shows in a failure as its number, Esc as <27>. The second
// chains placeScreen, which fits the screen into an output size, with screenPixelAt, which maps a
// position back to a screen pixel or to nothing.
std::string printable(const std::string& key) {
  std::string out;
  // The unsigned type keeps bytes above 127 positive, so they print as 128 to 255 and not as
  // negative numbers.
  for (unsigned char c : key) out += (c < 32 || c > 126) ? "<" + std::to_string(c) + ">" : std::string(1, c);
  return out;
}

// An empty expected string means dosKeyFor must return nothing, either because the character
// arrives as text or because the key has no DOS string.
struct KeyCase {
  const char* what;
  SDL_Keycode sym;
  Uint16 mod;
  std::string expected;  // a key name, a literal DOS string, or empty
};

// The result is dereferenced unchecked, so the name must be one keyStringForName knows.
std::string dos(const char* name) { return *keyStringForName(name); }

TEST(WindowKeys, EveryKeyOfTheTablesArrivesAsItsDosString) {
  const Uint16 none = KMOD_NONE, num = KMOD_NUM, shift = KMOD_LSHIFT;
  // Function keys run consecutively within a modifier: plain F1 is 59 and F10 is 68, Alt-F1 is 104
  // and Alt-F10 is 113. Either Alt works with them, even with Ctrl held, but a letter gives an
  // extended key only for left Alt without Ctrl. Keypad digits move the cursor with Num Lock off,
  // or with Shift held; with Num Lock alone they are left to text input.
  const KeyCase cases[] = {
      {"Enter", SDLK_RETURN, none, "\r"},
      {"keypad Enter", SDLK_KP_ENTER, num, "\r"},
      {"Esc", SDLK_ESCAPE, none, "\x1b"},
      {"Backspace", SDLK_BACKSPACE, none, "\b"},
      {"Tab", SDLK_TAB, none, "\t"},
      {"F1", SDLK_F1, none, extendedKey(59)},
      {"F2", SDLK_F2, none, extendedKey(60)},
      {"F5", SDLK_F5, num, extendedKey(63)},
      {"F10", SDLK_F10, none, extendedKey(68)},
      {"Alt-F1 gives lower-case h", SDLK_F1, KMOD_LALT, extendedKey(104)},
      {"Alt-F2 gives lower-case i", SDLK_F2, KMOD_RALT, extendedKey(105)},
      {"Alt-F10", SDLK_F10, KMOD_LALT, extendedKey(113)},
      {"Ctrl-F1", SDLK_F1, KMOD_LCTRL, extendedKey(94)},
      {"Shift-F1", SDLK_F1, shift, extendedKey(84)},
      {"Alt wins over Ctrl and Shift", SDLK_F2, KMOD_LALT | KMOD_LCTRL | KMOD_LSHIFT, extendedKey(105)},
      {"Home", SDLK_HOME, none, dos("Home")},
      {"Up", SDLK_UP, none, dos("Up")},
      {"PgUp", SDLK_PAGEUP, none, dos("PgUp")},
      {"Left", SDLK_LEFT, none, dos("Left")},
      {"Right", SDLK_RIGHT, none, dos("Right")},
      {"Down", SDLK_DOWN, none, dos("Down")},
      {"PgDn", SDLK_PAGEDOWN, none, dos("PgDn")},
      {"Del", SDLK_DELETE, none, dos("Del")},
      {"grey Up with Num Lock on", SDLK_UP, num, dos("Up")},
      {"keypad 7, Num Lock off: Home", SDLK_KP_7, none, dos("Home")},
      {"keypad 8, Num Lock off: Up", SDLK_KP_8, none, dos("Up")},
      {"keypad 9, Num Lock off: PgUp", SDLK_KP_9, none, dos("PgUp")},
      {"keypad 4, Num Lock off: Left", SDLK_KP_4, none, dos("Left")},
      {"keypad 6, Num Lock off: Right", SDLK_KP_6, none, dos("Right")},
      {"keypad 2, Num Lock off: Down", SDLK_KP_2, none, dos("Down")},
      {"keypad 3, Num Lock off: PgDn", SDLK_KP_3, none, dos("PgDn")},
      {"keypad point, Num Lock off: Del", SDLK_KP_PERIOD, none, dos("Del")},
      {"keypad 7, Num Lock on: its digit comes as text", SDLK_KP_7, num, ""},
      {"keypad point, Num Lock on: text", SDLK_KP_PERIOD, num, ""},
      {"keypad 8, Num Lock off with Shift: still Up", SDLK_KP_8, shift, dos("Up")},
      {"keypad 8, Num Lock on with Shift: Up", SDLK_KP_8, num | shift, dos("Up")},
      {"letters come as text", SDLK_h, none, ""},
      {"capitals come as text", SDLK_q, shift, ""},
      {"Space comes as text", SDLK_SPACE, none, ""},
      {"digits come as text", SDLK_1, none, ""},
      {"keypad 5 is no key", SDLK_KP_5, none, ""},
      {"Alt-H is NUL + 35, not h", SDLK_h, KMOD_LALT, extendedKey(35)},
      {"Alt-Q", SDLK_q, KMOD_LALT, extendedKey(16)},
      {"Alt-M", SDLK_m, KMOD_LALT, extendedKey(50)},
      {"Alt-1", SDLK_1, KMOD_LALT, extendedKey(120)},
      {"Alt-0", SDLK_0, KMOD_LALT, extendedKey(129)},
      {"AltGr types: right Alt with a letter is text", SDLK_q, KMOD_RALT, ""},
      {"Ctrl-Alt with a letter is text (AltGr on some systems)", SDLK_e, KMOD_LALT | KMOD_LCTRL, ""},
      {"F11 is no key", SDLK_F11, none, ""},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(printable(dosKeyFor(c.sym, c.mod)), printable(c.expected)) << c.what;
  }
}

// Alt-F1 and Up differ only in the case of their second character.
struct PressCase {
  const char* what;
  int outputW, outputH;
  double x, y;
  // When this is false, sx and sy are not compared.
  bool onScreen;
  int sx, sy;
};

TEST(WindowPointer, PressesLandOnScreenPixelsAtEveryScale) {
  // The scale is the smaller of width/640 and height/480, and the space left over is split evenly.
  // For 1480 by 960 that is 2, so the picture is 1280 wide with bars of (1480 - 1280) / 2 = 100: x
  // runs from 100 to 1379, and 1380 is on the bar. Positions round down: at scale 3, 302 / 3 =
  // 100.67 gives pixel 100.
  const PressCase cases[] = {
      {"scale 1, corner", 640, 480, 0, 0, true, 0, 0},
      {"scale 1, last pixel", 640, 480, 639.9, 479.9, true, 639, 479},
      {"scale 2, pixel (320, 235) starts at (640, 470)", 1280, 960, 640, 470, true, 320, 235},
      {"scale 2, its last output pixel", 1280, 960, 641, 471, true, 320, 235},
      {"scale 3, (100, 50)", 1920, 1440, 302, 152, true, 100, 50},
      {"scale 2 in a wider window: bars of 100 at each side", 1480, 960, 100, 0, true, 0, 0},
      {"on the left bar", 1480, 960, 99, 10, false, 0, 0},
      {"on the right bar", 1480, 960, 1380, 10, false, 0, 0},
      {"last pixel before the right bar", 1480, 960, 1379, 959, true, 639, 479},
      {"taller window: bars above and below", 1280, 1000, 0, 20, true, 0, 0},
      {"on the top bar", 1280, 1000, 5, 19, false, 0, 0},
      {"shrunk to half in a small window", 320, 240, 160, 120, true, 320, 240},
      {"shrunk and letterboxed", 320, 300, 160, 30, true, 320, 0},
  };
  for (const PressCase& c : cases) {
    const auto pixel = screenPixelAt(placeScreen(c.outputW, c.outputH), c.x, c.y);
    ASSERT_EQ(pixel.has_value(), c.onScreen) << c.what;
    // After the assertion above, an empty result can only be a row that expects a bar, with no
    // coordinates to compare.
    if (!pixel) continue;
    EXPECT_EQ(pixel->x, c.sx) << c.what;
    EXPECT_EQ(pixel->y, c.sy) << c.what;
  }
}

}  // namespace
