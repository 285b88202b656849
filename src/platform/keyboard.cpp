// Host events turned into DOS key strings, and the BASIC-style number prompt.
#include "platform/keyboard.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/basic_number.h"
#include "platform/host.h"
#include "platform/key_codes.h"
#include "platform/mouse_driver.h"
#include "platform/screen.h"

Keyboard::Keyboard(Host& host, Screen& screen, MouseDriver& mouse)
    : host_(host), screen_(screen), mouse_(mouse) {}

std::string Keyboard::pollKey() {
  const unsigned long long changes = screen_.changeCount();
  const bool drew = changes != lastChangeSeen_;
  lastChangeSeen_ = changes;
  HostEvent event = host_.poll(screen_, drew);
  // The time waited is carried over in parts smaller than a poll, so many
  // short waits add up as one long one would.
  waitedCarry_ += std::max(event.waited, std::chrono::microseconds::zero());
  pollsElapsed_ += 1 + static_cast<unsigned long long>(waitedCarry_ / kPollTime);
  waitedCarry_ %= kPollTime;
  switch (event.kind) {
    case HostEvent::Kind::Key:
      return std::move(event.key);
    case HostEvent::Kind::PointerPress:
      mouse_.recordPress(event.x, event.y);
      return {};
    case HostEvent::Kind::EndOfInput:
      ended_ = true;
      return {};
    case HostEvent::Kind::None:
      break;
  }
  return {};
}

std::string Keyboard::waitKey() {
  std::string key;
  do {
    key = pollKey();
  } while (key.empty() && !ended_);
  return key;
}

std::string Keyboard::waitKey(const std::function<void()>& beforeEachPoll) {
  host_.setWaitLimit(kTimedWaitLimit);
  std::string key;
  do {
    beforeEachPoll();
    key = pollKey();
  } while (key.empty() && !ended_);
  host_.setWaitLimit(std::chrono::milliseconds::zero());
  return key;
}

// The echo stays within the row the line started on: once the last column is
// filled, further characters are refused rather than wrapped, so the line
// never scrolls the screen while it is typed.
float Keyboard::inputNumber(std::string_view prompt) {
  for (;;) {
    screen_.printText(prompt);
    const int row = screen_.cursorRow();
    const int startColumn = screen_.cursorColumn();
    std::string line;
    // Where the next character goes; the cursor is shown there while editing
    // and hidden there when the line ends.
    const auto editColumn = [&] {
      const int column = startColumn + static_cast<int>(line.size());
      return column > Screen::kColumns ? Screen::kColumns : column;
    };
    screen_.locateText(row, startColumn, 1);
    for (;;) {
      const std::string key = waitKey();
      if (ended_) {
        screen_.locateText(row, editColumn(), 0);
        return 0.0f;
      }
      if (key.size() != 1) continue;  // nothing, or an extended key
      const auto code = static_cast<unsigned char>(key[0]);
      if (code == kKeyEnter) break;
      const int nextColumn = startColumn + static_cast<int>(line.size());
      if (code == kKeyBackspace) {
        if (line.empty()) continue;
        line.pop_back();
        screen_.locateText(row, nextColumn - 1, 1);
        screen_.printText(" ");
        screen_.locateText(row, nextColumn - 1, 1);
      } else if (code >= 32 && nextColumn <= Screen::kColumns) {
        line.push_back(static_cast<char>(code));
        screen_.printText(key);
      }
    }
    screen_.locateText(row, editColumn(), 0);

    if (line.find_first_not_of(" \t") == std::string::npos) return 0.0f;
    float value = 0.0f;
    if (parseBasicNumber(line, value)) return value;
    screen_.printText("", true);
    screen_.printText("Redo from start", true);
  }
}

bool parseBasicNumber(std::string_view text, float& value) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  std::string normal;
  if (text.empty() || scanBasicNumber(text, normal) != text.size()) return false;
  // strtof rounds the decimal text to a single once; going through a double
  // first would round twice and can land one single away.
  char* end = nullptr;
  const float v = std::strtof(normal.c_str(), &end);
  if (end != normal.c_str() + normal.size()) return false;
  if (!std::isfinite(v)) return false;  // beyond the single's range
  value = v;
  return true;
}
