// SDL key presses as DOS key strings; the screen's place in the window.
#include "platform/sdl/window_input.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <cmath>

#include "platform/key_codes.h"
#include "platform/screen.h"

namespace {

constexpr char kScanShiftF1 = 84;
constexpr char kScanCtrlF1 = 94;

// The navigation scan code of a keypad key, or 0.
char keypadScan(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_KP_7: return kScanHome;
    case SDLK_KP_8: return kScanUp;
    case SDLK_KP_9: return kScanPgUp;
    case SDLK_KP_4: return kScanLeft;
    case SDLK_KP_6: return kScanRight;
    case SDLK_KP_2: return kScanDown;
    case SDLK_KP_3: return kScanPgDn;
    case SDLK_KP_PERIOD: return kScanDel;
    default: return 0;
  }
}

// The scan code of a grey navigation key, or 0.
char greyScan(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_HOME: return kScanHome;
    case SDLK_UP: return kScanUp;
    case SDLK_PAGEUP: return kScanPgUp;
    case SDLK_LEFT: return kScanLeft;
    case SDLK_RIGHT: return kScanRight;
    case SDLK_DOWN: return kScanDown;
    case SDLK_PAGEDOWN: return kScanPgDn;
    case SDLK_DELETE: return kScanDel;
    default: return 0;
  }
}

// The scan code of a letter or digit key, where the PC keyboard has it (the
// BIOS gives Alt with these keys as NUL + this code), or 0.
char letterScan(SDL_Keycode sym) {
  static constexpr char kLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                        49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (sym >= SDLK_a && sym <= SDLK_z) return kLetters[sym - SDLK_a];
  if (sym >= SDLK_1 && sym <= SDLK_9) return static_cast<char>(120 + (sym - SDLK_1));
  if (sym == SDLK_0) return static_cast<char>(129);
  return 0;
}

}  // namespace

bool altTyping(Uint16 mod) { return (mod & KMOD_LALT) != 0 && (mod & KMOD_CTRL) == 0; }

std::string dosKeyFor(SDL_Keycode sym, Uint16 mod) {
  const bool alt = (mod & KMOD_ALT) != 0;
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool shift = (mod & KMOD_SHIFT) != 0;
  const bool numLock = (mod & KMOD_NUM) != 0;
  if (sym >= SDLK_F1 && sym <= SDLK_F10) {
    const char first = alt ? kScanAltF1 : ctrl ? kScanCtrlF1 : shift ? kScanShiftF1 : kScanF1;
    return extendedKey(static_cast<char>(first + (sym - SDLK_F1)));
  }
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return std::string(1, kKeyEnter);
    case SDLK_ESCAPE:
      return std::string(1, kKeyEsc);
    case SDLK_BACKSPACE:
      return std::string(1, kKeyBackspace);
    case SDLK_TAB:
      return std::string(1, kKeyTab);
    default:
      break;
  }
  if (const char scan = greyScan(sym)) return extendedKey(scan);
  if (const char scan = letterScan(sym); scan != 0 && altTyping(mod)) return extendedKey(scan);
  // The keypad types digits (as text input) only with Num Lock on and no
  // Shift; X gives its navigation keys otherwise, Shift or not.
  if (const char scan = keypadScan(sym); scan != 0 && (!numLock || shift)) return extendedKey(scan);
  return {};
}

ScreenPlacement placeScreen(int outputWidth, int outputHeight) {
  ScreenPlacement p;
  const int factor = std::min(outputWidth / Screen::kWidth, outputHeight / Screen::kHeight);
  if (factor >= 1) {
    p.w = Screen::kWidth * factor;
    p.h = Screen::kHeight * factor;
  } else {
    const double fit = std::min(static_cast<double>(outputWidth) / Screen::kWidth,
                                static_cast<double>(outputHeight) / Screen::kHeight);
    p.w = std::max(1.0, std::floor(Screen::kWidth * fit));
    p.h = std::max(1.0, std::floor(Screen::kHeight * fit));
  }
  // Whole output pixels, so the picture's edges and the press mapping agree.
  p.x = std::floor((outputWidth - p.w) / 2);
  p.y = std::floor((outputHeight - p.h) / 2);
  return p;
}

std::optional<ScreenPixel> screenPixelAt(const ScreenPlacement& placement, double outputX,
                                         double outputY) {
  if (placement.w <= 0 || placement.h <= 0) return std::nullopt;
  const double sx = std::floor((outputX - placement.x) * Screen::kWidth / placement.w);
  const double sy = std::floor((outputY - placement.y) * Screen::kHeight / placement.h);
  if (sx < 0 || sy < 0 || sx >= Screen::kWidth || sy >= Screen::kHeight) return std::nullopt;
  return ScreenPixel{static_cast<int>(sx), static_cast<int>(sy)};
}
