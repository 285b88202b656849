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
  yielded_ = event.kind == HostEvent::Kind::Yield;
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
    case HostEvent::Kind::Yield:
      break;
  }
  return {};
}

bool Keyboard::waitingForInput() const {
  return yielded_ && screen_.changeCount() == lastChangeSeen_;
}

std::string Keyboard::waitKey() {
  return waitKey([] {});
}

std::string Keyboard::waitKey(const std::function<void()>& beforeEachPoll) {
  for (;;) {
    beforeEachPoll();
    std::string key = pollKey();
    if (!key.empty() || ended_ || yielded_) return key;
  }
}

void Keyboard::beginNumberInput(std::string_view prompt) {
  numberPrompt_ = prompt;
  startNumberLine();
}

void Keyboard::startNumberLine() {
  screen_.printText(numberPrompt_);
  numberRow_ = screen_.cursorRow();
  numberColumn_ = screen_.cursorColumn();
  numberLine_.clear();
  screen_.locateText(numberRow_, numberColumn_, 1);
}

// Where the next character goes; the cursor is shown there while editing and
// hidden there when the line ends.
int Keyboard::numberEditColumn() const {
  const int column = numberColumn_ + static_cast<int>(numberLine_.size());
  return column > Screen::kColumns ? Screen::kColumns : column;
}

// The echo stays within the row the line started on: once the last column is
// filled, further characters are refused rather than wrapped, so the line
// never scrolls the screen while it is typed.
bool Keyboard::resumeNumberInput(float& value) {
  for (;;) {
    const std::string key = waitKey();
    if (yielded_) return false;
    if (ended_) {
      screen_.locateText(numberRow_, numberEditColumn(), 0);
      value = 0.0f;
      return true;
    }
    if (key.size() != 1) continue;  // nothing, or an extended key
    const auto code = static_cast<unsigned char>(key[0]);
    const int nextColumn = numberColumn_ + static_cast<int>(numberLine_.size());
    if (code == kKeyEnter) {
      screen_.locateText(numberRow_, numberEditColumn(), 0);
      value = 0.0f;
      if (numberLine_.find_first_not_of(" \t") == std::string::npos) return true;
      if (parseBasicNumber(numberLine_, value)) return true;
      screen_.printText("", true);
      screen_.printText("Redo from start", true);
      startNumberLine();
    } else if (code == kKeyBackspace) {
      if (numberLine_.empty()) continue;
      numberLine_.pop_back();
      screen_.locateText(numberRow_, nextColumn - 1, 1);
      screen_.printText(" ");
      screen_.locateText(numberRow_, nextColumn - 1, 1);
    } else if (code >= 32 && nextColumn <= Screen::kColumns) {
      numberLine_.push_back(static_cast<char>(code));
      screen_.printText(key);
    }
  }
}

float Keyboard::inputNumber(std::string_view prompt) {
  beginNumberInput(prompt);
  float value = 0.0f;
  while (!resumeNumberInput(value)) {
  }
  return value;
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
