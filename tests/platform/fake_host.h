// A Host for the platform tests: hands out queued events, then the end of
// input, and remembers every poll and pointer call it received.
#pragma once

#include <chrono>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host.h"
#include "platform/screen.h"

class FakeHost : public Host {
 public:
  explicit FakeHost(bool pointer = false) : pointer_(pointer) {}

  FakeHost& key(std::string k) {
    events_.push_back({HostEvent::Kind::Key, std::move(k), 0, 0});
    return *this;
  }
  // Each character of `text` as one key press.
  FakeHost& type(std::string_view text) {
    for (char c : text) key(std::string(1, c));
    return *this;
  }
  FakeHost& press(int x, int y) {
    events_.push_back({HostEvent::Kind::PointerPress, {}, x, y});
    return *this;
  }
  // An empty poll that waited `waited` for input.
  FakeHost& waited(std::chrono::microseconds waited) {
    HostEvent e;
    e.waited = waited;
    events_.push_back(e);
    return *this;
  }
  FakeHost& nothing(int count = 1) {
    for (int i = 0; i < count; ++i) events_.push_back({});
    return *this;
  }

  HostEvent poll(const Screen& screen, bool drewSinceLastPoll) override {
    drewFlags.push_back(drewSinceLastPoll);
    cursorAtPoll.push_back(screen.cursorShown());
    if (events_.empty()) return {HostEvent::Kind::EndOfInput, {}, 0, 0};
    HostEvent e = std::move(events_.front());
    events_.pop_front();
    return e;
  }
  bool pointerAvailable() const override { return pointer_; }
  void showPointer(bool visible) override { calls.push_back(visible ? "show" : "hide"); }
  void warpPointer(int x, int y) override {
    calls.push_back("warp " + std::to_string(x) + " " + std::to_string(y));
  }
  void beep() override { calls.push_back("beep"); }

  std::vector<bool> drewFlags;     // one entry per poll
  std::vector<bool> cursorAtPoll;  // whether the text cursor showed, per poll
  std::vector<std::string> calls;  // pointer and beep calls, in order

 private:
  bool pointer_;
  std::deque<HostEvent> events_;
};
