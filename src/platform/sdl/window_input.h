// What window input means to the program: SDL key presses as DOS key
// strings, and where the 640x480 screen lies in the window, so that presses
// become screen pixels. Pure functions: testable without a display.
#pragma once

#include <SDL_keycode.h>

#include <optional>
#include <string>

// The DOS key string of an SDL key press, as the PC BIOS gives it: Enter 13,
// Esc 27, Backspace 8, Tab 9; F1-F10 NUL + 59..68, with Shift 84.., Ctrl 94..,
// Alt 104.. (Alt-F1 NUL + 'h', Alt-F2 NUL + 'i'); Home, Up, PgUp, Left, Right,
// Down, PgDn and Del NUL + their scan codes, from the grey keys and from the
// keypad when it is not typing digits (Num Lock off, or on with Shift, as X
// gives them).
// With the left Alt key, letters and digits give NUL + the BIOS's Alt code
// (Alt-H NUL + 35), never their character. Empty for keys whose character
// arrives as text input (letters, digits, Space, the keypad's digits) and for
// keys the program does not know.
std::string dosKeyFor(SDL_Keycode sym, Uint16 mod);

// True when the modifiers make a key an Alt combination rather than typing:
// the left Alt without Ctrl. (The right Alt is AltGr on many layouts, which
// types characters.) Text input that comes meanwhile is not a key press.
bool altTyping(Uint16 mod);

// The screen's rectangle in the renderer's output: the largest whole scale
// factor that fits, centred between black bars; shrunk to fit when the output
// is smaller than 640x480.
struct ScreenPlacement {
  double x = 0, y = 0, w = 0, h = 0;
};
ScreenPlacement placeScreen(int outputWidth, int outputHeight);

struct ScreenPixel {
  int x = 0, y = 0;
};

// The screen pixel under a point of the renderer's output, or nothing when
// the point lies on the bars around the screen.
std::optional<ScreenPixel> screenPixelAt(const ScreenPlacement& placement, double outputX,
                                         double outputY);
