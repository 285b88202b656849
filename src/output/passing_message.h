// A message on the status row while something runs, the screen put back after.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/screen.h"

struct Program;

// Keeps the screen's pixels and text cursor as they are when it is made; once
// a message has been shown, it puts them back when it goes and shows the host
// the screen again.
class PassingMessage {
 public:
  explicit PassingMessage(Program& p);
  ~PassingMessage();
  PassingMessage(const PassingMessage&) = delete;
  PassingMessage& operator=(const PassingMessage&) = delete;

  // Clears the message area, writes `text` there in `colour` and shows the
  // host the screen.
  void show(std::string_view text, int colour);
  bool shown() const { return shown_; }

 private:
  Program& p_;
  std::array<uint8_t, Screen::kWidth * Screen::kHeight> before_;
  Screen::TextState text_;
  bool shown_ = false;
};
