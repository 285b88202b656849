// Xlib for the window tests: find, capture, focus and close skydraft's window.
#include "window/x_screen.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <thread>

#include "platform/palette.h"

namespace {
Display* display(void* p) { return static_cast<Display*>(p); }

// A window may go away between listing it and asking about it (SDL makes and
// drops helper windows while it starts): Xlib's default handler would end the
// test process, so errors only make that one request fail.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// The _NET_WM_PID of a window, 0 when it has none.
unsigned long windowPid(Display* d, Window w) {
  const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", True);
  if (pidAtom == None) return 0;
  Atom type;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  unsigned long pid = 0;
  if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                         &data) == Success &&
      data && items == 1 && format == 32) {
    pid = *reinterpret_cast<unsigned long*>(data);
  }
  if (data) XFree(data);
  return pid;
}
}  // namespace

XScreen::XScreen(const std::string& name) : dpy_(XOpenDisplay(name.c_str())) {
  XSetErrorHandler(ignoreXError);
}

XScreen::~XScreen() {
  if (dpy_) XCloseDisplay(display(dpy_));
}

XWindow XScreen::findWindow(std::chrono::milliseconds timeout, unsigned long pid) {
  Display* d = display(dpy_);
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    Window rootOut, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &rootOut, &parent, &children, &count)) {
      for (unsigned i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        XWindowAttributes a;
        if (XFetchName(d, children[i], &name) && name && std::string(name) == "SKYDRAFT" &&
            XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
            windowPid(d, children[i]) == pid) {
          found = children[i];
        }
        if (name) XFree(name);
      }
      if (children) XFree(children);
    }
    if (found != 0) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 0;
}

std::vector<uint8_t> XScreen::capture(XWindow w) {
  Display* d = display(dpy_);
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child);
  std::vector<uint8_t> indices(640 * 480, 255);
  XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, 640, 480, AllPlanes, ZPixmap);
  if (image == nullptr) return indices;
  for (int py = 0; py < 480; ++py) {
    for (int px = 0; px < 640; ++px) {
      const unsigned long v = XGetPixel(image, px, py);
      const unsigned r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
      for (int i = 0; i < 16; ++i) {
        if (kPalette[i].r == r && kPalette[i].g == g && kPalette[i].b == b) {
          indices[py * 640 + px] = static_cast<uint8_t>(i);
          break;
        }
      }
    }
  }
  XDestroyImage(image);
  return indices;
}

void XScreen::requestClose(XWindow w) {
  Display* d = display(dpy_);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &e);
  XFlush(d);
}

void XScreen::focus(XWindow w) {
  Display* d = display(dpy_);
  XSetInputFocus(d, w, RevertToParent, CurrentTime);
  XSync(d, False);
}
