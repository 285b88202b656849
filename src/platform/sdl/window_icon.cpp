// The window icon: an SDL surface of the largest image, and on X11 every size
// in _NET_WM_ICON.
#include "platform/sdl/window_icon.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <vector>

#include "platform/sdl/icon_art.h"

void setWindowIcon(SDL_Window* window) {
  std::vector<IconImage> images = iconImages();
  IconImage& largest = images.back();
  if (SDL_Surface* surface =
          SDL_CreateRGBSurfaceWithFormatFrom(largest.argb.data(), largest.size, largest.size, 32,
                                             largest.size * 4, SDL_PIXELFORMAT_ARGB8888)) {
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
  }
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  // Width, height, then the pixels, each a CARDINAL (a long to Xlib).
  std::vector<long> data;
  for (const IconImage& image : images) {
    data.push_back(image.size);
    data.push_back(image.size);
    for (const uint32_t pixel : image.argb) data.push_back(static_cast<long>(pixel));
  }
  Display* display = info.info.x11.display;
  XChangeProperty(display, info.info.x11.window, XInternAtom(display, "_NET_WM_ICON", False),
                  XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(data.data()),
                  static_cast<int>(data.size()));
  XFlush(display);
#endif
}
