// The window's icon and the class it is known by, for taskbars and the
// desktop entry.
#pragma once

struct SDL_Window;

// WM_CLASS on X11 and the app id on Wayland; the desktop entry's
// StartupWMClass names the same.
inline constexpr const char* kWindowClass = "skydraft";

// Gives the window the icon of icon_art: through SDL at 48 pixels, and on X11
// as _NET_WM_ICON with all three sizes, so that a taskbar showing it at 16
// pixels uses the image drawn for 16 pixels.
void setWindowIcon(SDL_Window* window);
