// The seam between the program and the machine it runs on: what a host
// (the SDL window or the scripted headless host) must provide.
#pragma once

#include <chrono>
#include <string>

class Screen;

// One thing that happened at the host since the last poll.
struct HostEvent {
  enum class Kind {
    None,          // nothing happened
    Key,           // a key press, already as a DOS key string (see keyboard.h)
    PointerPress,  // a left-button press at pixel (x, y) of the 640x480 screen
    EndOfInput,    // the window was closed or the key script is used up
    Yield,         // nothing yet, from a host that never waits inside a poll
                   // (the browser): the program returns to the host's event
                   // loop and comes back to the same wait later
  };
  Kind kind = Kind::None;
  std::string key;  // Kind::Key: one character, or NUL + scan code
  int x = 0;
  int y = 0;
  // How long the poll waited for input before it returned: a host that
  // sleeps while nothing happens says so, and the keyboard counts that time
  // as the polls it stands for. The headless host never waits, so each of its
  // polls counts as one.
  std::chrono::microseconds waited{0};
};

class Host {
 public:
  virtual ~Host() = default;

  // Hands the current screen to the host and returns the next event.
  // `drewSinceLastPoll` is false when nothing was drawn since the previous
  // poll; only then may the host wait briefly (about a millisecond) for input,
  // so an idle program costs almost no CPU while drawing is never slowed.
  // Once EndOfInput has been returned, every later poll returns it again.
  // A host that cannot wait returns Yield instead of None (see Keyboard).
  virtual HostEvent poll(const Screen& screen, bool drewSinceLastPoll) = 0;

  // The program waits for something other than the user (a print command)
  // and does not poll meanwhile: a host with a window keeps it answered and
  // shows `screen` again where it was uncovered. False once the user asked
  // to end the program (the window was closed): the wait is then given up,
  // and the next poll reports the end of input. Never waits itself.
  virtual bool stillWanted(const Screen& screen) {
    (void)screen;
    return true;
  }

  // The program is writing a page line by line without polling (the loading
  // page): a host with a display may show the screen now. Never waits and
  // never hands out input; the headless host ignores it.
  virtual void refresh(const Screen& screen) { (void)screen; }

  // True when the host has a pointing device (decides whether a mouse driver
  // is "installed").
  virtual bool pointerAvailable() const = 0;
  virtual void showPointer(bool visible) = 0;
  virtual void warpPointer(int x, int y) = 0;

  // A short tone; silent where there is no audio device.
  virtual void beep() = 0;
};
