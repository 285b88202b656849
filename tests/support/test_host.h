// A host for unit tests: hands out queued events, then the end of input;
// counts beeps and remembers what was done to the pointer.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "model/program.h"
#include "platform/host.h"

class TestHost : public Host {
 public:
  explicit TestHost(bool pointer = false) : pointer_(pointer) {}

  void pushKey(std::string key) { events_.push_back({HostEvent::Kind::Key, std::move(key), 0, 0}); }
  void pushNone(int count = 1) {
    for (int i = 0; i < count; ++i) events_.push_back({});
  }
  // `count` empty polls, each of which waited `waited` for input.
  void pushWaits(int count, std::chrono::microseconds waited) {
    for (int i = 0; i < count; ++i) {
      HostEvent e;
      e.waited = waited;
      events_.push_back(e);
    }
  }
  void pushPress(int x, int y) { events_.push_back({HostEvent::Kind::PointerPress, {}, x, y}); }
  // Without end of input the host reports "no event" forever once the queue is empty.
  void setEndWhenEmpty(bool end) { endWhenEmpty_ = end; }

  HostEvent poll(const Screen&, bool) override {
    ++polls;
    if (events_.empty()) {
      return endWhenEmpty_ ? HostEvent{HostEvent::Kind::EndOfInput, {}, 0, 0} : HostEvent{};
    }
    HostEvent e = events_.front();
    events_.pop_front();
    return e;
  }
  bool pointerAvailable() const override { return pointer_; }
  void showPointer(bool visible) override {
    pointerVisible = visible;
    ++pointerCalls;
  }
  void warpPointer(int x, int y) override {
    pointerX = x;
    pointerY = y;
    ++pointerCalls;
  }
  void beep() override { ++beeps; }

  int polls = 0;
  int beeps = 0;
  int pointerCalls = 0;
  bool pointerVisible = false;
  int pointerX = -1, pointerY = -1;

 private:
  bool pointer_;
  bool endWhenEmpty_ = true;
  std::deque<HostEvent> events_;
};

// A Program over a TestHost, with the geometry and view of a fresh start.
struct TestProgram {
  explicit TestProgram(bool pointer = false)
      : host(pointer), machine(host), program(std::make_unique<Program>(machine)) {}
  Program& operator*() { return *program; }
  Program* operator->() { return program.get(); }
  TestHost host;
  Machine machine;
  std::unique_ptr<Program> program;
};
