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
  // Empty at the end of input, which the caller answers by ending the
  // program, and when the host yielded (waitingForInput()), which the caller
  // answers by keeping where it is and returning to the trampoline, which
  // comes back to the same wait later. A pointer press meanwhile goes to the
  // mouse driver, as in pollKey.
  std::string waitKey();
  // The same, calling `beforeEachPoll` before every poll: for a page that
  // changes what it shows while it waits (the help page's blinking prompt),
  // timed by pollsElapsed().
  std::string waitKey(const std::function<void()>& beforeEachPoll);

  // The polls made so far, where a poll in which the host waited (the
  // window sleeps while nothing happens) counts as the polls that time
  // stands for, one per kPollTime, plus itself. On the headless host, which
  // never waits, it is exactly the number of polls; in the window it
  // advances at the pace of the browser page, which polls once per
  // kPollTime of waiting itself (web_main).
  unsigned long long pollsElapsed() const { return pollsElapsed_; }
  static constexpr std::chrono::microseconds kPollTime{150};

  // True once the window was closed or the key script is used up. The loops
  // that wait for the user test it after an empty poll and end the program.
  bool endOfInput() const { return ended_; }

  // True when the last poll found no key on a host that does not wait (the
  // browser) and nothing has been drawn since: the program is waiting for
  // the user, and hands control back to the host until input arrives. Never
  // true on a host that waits inside its poll (the window, the key script).
  bool waitingForInput() const;

  // BASIC's INPUT: writes the prompt, edits one line at the cursor in the text
  // colour (Backspace erases), Enter ends it. Empty gives 0; anything that is
  // not a finite single-precision number gives "Redo from start" and the
  // prompt again. At end of input it gives 0 at once (test endOfInput()).
  // In two halves, so that the wait can be left and resumed: begin writes
  // the prompt; resume edits with the keys that come and returns true once
  // the line has ended, with the number in `value`, or false when the host
  // yielded (waitingForInput(); call it again later).
  void beginNumberInput(std::string_view prompt);
  bool resumeNumberInput(float& value);
  // Both halves at once, on a host that waits.
  float inputNumber(std::string_view prompt);

 private:
  Host& host_;
  Screen& screen_;
  MouseDriver& mouse_;
  void startNumberLine();
  int numberEditColumn() const;

  unsigned long long lastChangeSeen_ = ~0ull;
  unsigned long long pollsElapsed_ = 0;
  std::chrono::microseconds waitedCarry_{0};
  bool ended_ = false;
  bool yielded_ = false;
  // The number prompt being edited: its text, where its line starts, and
  // what has been typed so far.
  std::string numberPrompt_;
  int numberRow_ = 1, numberColumn_ = 1;
  std::string numberLine_;
};

// The number syntax inputNumber accepts:
// [+|-] digits [. digits] [E|D [+|-] digits], or starting with the point.
// Returns false for anything else, and for values that are not finite in
// single precision.
bool parseBasicNumber(std::string_view text, float& value);
