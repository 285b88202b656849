// The X side of the window tests, kept apart from the test code because
// Xlib's macros (None, Bool, Screen) collide with it: finding skydraft's
// window, a screenshot of it as colour indices, and closing it as a window
// manager does.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

using XWindow = unsigned long;

class XScreen {
 public:
  explicit XScreen(const std::string& display);
  ~XScreen();
  XScreen(const XScreen&) = delete;
  XScreen& operator=(const XScreen&) = delete;
  bool open() const { return dpy_ != nullptr; }

  // The viewable top-level window named SKYDRAFT of process `pid`, waiting up to
  // `timeout`; 0 if none.
  XWindow findWindow(std::chrono::milliseconds timeout, unsigned long pid);

  // The 640x480 of the root window under the window's top-left corner (what
  // the X server shows there) as palette indices, 255 for any other colour.
  std::vector<uint8_t> capture(XWindow w);

  // Sends WM_DELETE_WINDOW, what a window manager sends when the user closes it.
  void requestClose(XWindow w);

  void focus(XWindow w);

 private:
  void* dpy_;
};
