// pollKey and inputNumber: host events turned into DOS key strings, and the
// BASIC-style number prompt.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

class Host;
class Screen;
class MouseDriver;

class Keyboard {
 public:
  Keyboard(Host& host, Screen& screen, MouseDriver& mouse);

  // Never waits for the user: empty (no key), one character, or NUL + scan
  // code. A pointer press found here goes to the mouse driver and the poll
  // returns empty, so the press is seen before any later key.
  std::string pollKey();

  // The one way the program waits for the user: polls until a key arrives.
  // Empty only at the end of input, which the caller answers by ending the
  // program. A pointer press meanwhile goes to the mouse driver, as in pollKey.
  std::string waitKey();
  // The same, calling `beforeEachPoll` before every poll: for a page that
  // changes what it shows while it waits (the help page's blinking prompt),
  // timed by pollsElapsed(). Meanwhile the host never sleeps longer than
  // kTimedWaitLimit, so such a page changes even when no input comes.
  std::string waitKey(const std::function<void()>& beforeEachPoll);

  // The polls made so far, where a poll in which the host waited counts as
  // the polls that time stands for (one per kPollTime, plus itself). On the
  // headless host, which never waits, it is exactly the number of polls; in a
  // window or a browser it advances at the pace of the machine the program
  // was written for, whatever the host's own polling rate.
  unsigned long long pollsElapsed() const { return pollsElapsed_; }
  static constexpr std::chrono::microseconds kPollTime{200};
  static constexpr std::chrono::milliseconds kTimedWaitLimit{50};

  // True once the window was closed or the key script is used up. The loops
  // that wait for the user test it after an empty poll and end the program.
  bool endOfInput() const { return ended_; }

  // BASIC's INPUT: writes the prompt, edits one line at the cursor in the text
  // colour (Backspace erases), Enter ends it. Empty gives 0; anything that is
  // not a finite single-precision number gives "Redo from start" and the
  // prompt again. At end of input it returns 0 at once (test endOfInput()).
  float inputNumber(std::string_view prompt);

 private:
  Host& host_;
  Screen& screen_;
  MouseDriver& mouse_;
  unsigned long long lastChangeSeen_ = ~0ull;
  unsigned long long pollsElapsed_ = 0;
  std::chrono::microseconds waitedCarry_{0};
  bool ended_ = false;
};

// The number syntax inputNumber accepts:
// [+|-] digits [. digits] [E|D [+|-] digits], or starting with the point.
// Returns false for anything else, and for values that are not finite in
// single precision.
bool parseBasicNumber(std::string_view text, float& value);
