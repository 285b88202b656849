// The resident mouse driver as the program calls it: mouseCall with
// functions 0 (reset), 1 (show), 2 (hide), 4 (set position) and 5 (left-button
// press count and position), over the host's pointer.
#pragma once

#include <cstdint>

class Host;

class MouseDriver {
 public:
  explicit MouseDriver(Host& host);

  // Whether a driver is installed: the host has a pointing device.
  bool installed() const;

  // Function number in mouseAx, results written back into the four cells.
  // Function 0 without a driver answers mouseAx = 0 and reaches nothing.
  void mouseCall(int16_t& mouseAx, int16_t& mouseBx, int16_t& mouseCx, int16_t& mouseDx);

  // A left-button press reported by the host (see Keyboard::pollKey).
  void recordPress(int x, int y);

 private:
  Host& host_;
  int pressCount_ = 0;
  int lastX_ = 0;
  int lastY_ = 0;
};
