// The mouse driver functions 0, 1, 2, 4 and 5 over the host's pointer.
#include "platform/mouse_driver.h"

#include <algorithm>

#include "platform/host.h"
#include "platform/screen.h"

MouseDriver::MouseDriver(Host& host) : host_(host) {}

bool MouseDriver::installed() const { return host_.pointerAvailable(); }

void MouseDriver::mouseCall(int16_t& mouseAx, int16_t& mouseBx, int16_t& mouseCx,
                            int16_t& mouseDx) {
  const int function = mouseAx;
  if (!installed()) {
    // No driver: a reset reports "not installed"; nothing else reaches the host.
    if (function == 0) mouseAx = 0;
    return;
  }
  switch (function) {
    case 0:
      mouseAx = -1;
      mouseBx = 2;
      pressCount_ = 0;
      host_.showPointer(false);
      break;
    case 1:
      host_.showPointer(true);
      break;
    case 2:
      host_.showPointer(false);
      break;
    case 4:
      host_.warpPointer(std::clamp<int>(mouseCx, 0, Screen::kWidth - 1),
                        std::clamp<int>(mouseDx, 0, Screen::kHeight - 1));
      break;
    case 5:
      // Only the left button (mouseBx = 0) is tracked; other buttons report
      // no presses and leave the left-button count alone.
      if (mouseBx == 0) {
        mouseBx = static_cast<int16_t>(std::min(pressCount_, 32767));
        pressCount_ = 0;
      } else {
        mouseBx = 0;
      }
      mouseCx = static_cast<int16_t>(lastX_);
      mouseDx = static_cast<int16_t>(lastY_);
      break;
    default:
      break;
  }
}

void MouseDriver::recordPress(int x, int y) {
  if (pressCount_ < 32767) ++pressCount_;
  lastX_ = std::clamp(x, 0, Screen::kWidth - 1);
  lastY_ = std::clamp(y, 0, Screen::kHeight - 1);
}
