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

  // True once a window manager has announced itself on the root window
  // (_NET_SUPPORTING_WM_CHECK) and published the work area, waiting up to
  // `timeout`.
  bool waitForWindowManager(std::chrono::milliseconds timeout);

  // A CARDINAL property of window `w` (0: the root window) as its values;
  // empty when it is not set.
  std::vector<unsigned long> cardinals(XWindow w, const char* property);

  // WM_CLASS: the instance name and the class name.
  std::vector<std::string> windowClass(XWindow w);

  // The minimum size from WM_NORMAL_HINTS; {0, 0} when none is set.
  std::vector<int> minimumSize(XWindow w);

  struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
  };
  // The window's inside, in root-window coordinates; and the root's size.
  Rect geometry(XWindow w);
  Rect screenSize();

  // Covers the window with another one for a moment, as a window dragged
  // over it would: the window must then repaint what was uncovered.
  void coverAndUncover(XWindow w);

  // Asks the window manager to resize the window (the way a user drags its
  // corner), then waits until the window manager has had its say.
  void requestSize(XWindow w, int width, int height);

 private:
  void* dpy_;
};
