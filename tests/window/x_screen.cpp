// Xlib for the window tests: find, capture, focus and close skydraft's window.
#include "window/x_screen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/palette.h"
#include "window/x_session.h"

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

namespace {
// The window named SKYDRAFT of process `pid` at or below `w`: a window
// manager puts it inside a frame of its own.
Window findIn(Display* d, Window w, unsigned long pid) {
  char* name = nullptr;
  XWindowAttributes a;
  bool found = XFetchName(d, w, &name) && name && std::string(name) == "SKYDRAFT" &&
               XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable &&
               windowPid(d, w) == pid;
  if (name) XFree(name);
  if (found) return w;
  Window rootOut, parent, *children = nullptr;
  unsigned count = 0;
  Window inside = 0;
  if (XQueryTree(d, w, &rootOut, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && inside == 0; ++i) inside = findIn(d, children[i], pid);
    if (children) XFree(children);
  }
  return inside;
}
}  // namespace

XWindow XScreen::findWindow(std::chrono::milliseconds timeout, unsigned long pid) {
  Display* d = display(dpy_);
  Window found = 0;
  waitUntil(timeout, [&] { return (found = findIn(d, DefaultRootWindow(d), pid)) != 0; });
  return found;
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

bool XScreen::waitForWindowManager(std::chrono::milliseconds timeout) {
  Display* d = display(dpy_);
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  return waitUntil(timeout, [&] {
    Atom type;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found =
        XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, AnyPropertyType, &type,
                           &format, &items, &after, &data) == Success &&
        items == 1;
    if (data) XFree(data);
    // The work area comes last: the window takes its size from it.
    return found && cardinals(0, "_NET_WORKAREA").size() >= 4;
  });
}

std::vector<unsigned long> XScreen::cardinals(XWindow w, const char* property) {
  Display* d = display(dpy_);
  if (w == 0) w = DefaultRootWindow(d);
  std::vector<unsigned long> values;
  Atom type;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, XInternAtom(d, property, False), 0, 1 << 20, False, XA_CARDINAL,
                         &type, &format, &items, &after, &data) == Success &&
      data && format == 32) {
    // Xlib hands 32-bit items out as longs.
    const unsigned long* v = reinterpret_cast<unsigned long*>(data);
    values.assign(v, v + items);
  }
  if (data) XFree(data);
  return values;
}

std::vector<std::string> XScreen::windowClass(XWindow w) {
  XClassHint hint{};
  std::vector<std::string> names;
  if (XGetClassHint(display(dpy_), w, &hint)) {
    names = {hint.res_name ? hint.res_name : "", hint.res_class ? hint.res_class : ""};
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
  }
  return names;
}

std::vector<int> XScreen::minimumSize(XWindow w) {
  XSizeHints hints{};
  long supplied = 0;
  if (XGetWMNormalHints(display(dpy_), w, &hints, &supplied) && (hints.flags & PMinSize)) {
    return {hints.min_width, hints.min_height};
  }
  return {0, 0};
}

XScreen::Rect XScreen::geometry(XWindow w) {
  Display* d = display(dpy_);
  Rect r;
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) return r;
  Window child;
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &r.x, &r.y, &child);
  r.width = a.width;
  r.height = a.height;
  return r;
}

XScreen::Rect XScreen::screenSize() {
  Display* d = display(dpy_);
  return {0, 0, DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))};
}

void XScreen::coverAndUncover(XWindow w) {
  Display* d = display(dpy_);
  const Rect r = geometry(w);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = WhitePixel(d, DefaultScreen(d));
  const Window cover =
      XCreateWindow(d, DefaultRootWindow(d), r.x, r.y, r.width, r.height, 0, CopyFromParent,
                    InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  const std::vector<uint8_t> before = capture(w);
  XMapRaised(d, cover);
  XSync(d, False);
  // Uncovered once the screen has shown the cover.
  waitUntil(std::chrono::seconds(2), [&] { return capture(w) != before; });
  XDestroyWindow(d, cover);
  XSync(d, False);
}

void XScreen::requestSize(XWindow w, int width, int height) {
  Display* d = display(dpy_);
  // The window manager answers the request with a ConfigureNotify whatever it
  // decides: a real one when it changes the window, a synthetic one when it
  // leaves it as it is.
  XSelectInput(d, w, StructureNotifyMask);
  XResizeWindow(d, w, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(d, False);
  XEvent event;
  waitUntil(std::chrono::seconds(5),
            [&] { return XCheckTypedWindowEvent(d, w, ConfigureNotify, &event) == True; });
  XSelectInput(d, w, NoEventMask);
}
