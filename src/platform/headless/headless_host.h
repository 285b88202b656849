// The scripted host: plays a key script one poll at a time, saves PNG shots,
// counts beeps and records what was done to its optional pointer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/headless/key_script.h"
#include "platform/host.h"

class HeadlessHost : public Host {
 public:
  explicit HeadlessHost(KeyScript script, bool pointer = false);
  // A script read step by step as it is played (a script file).
  explicit HeadlessHost(ScriptReader script, bool pointer = false);

  // Each poll first saves every `shot` it reaches (the screen as handed in),
  // then returns the next key, click or idle poll; after the last step,
  // EndOfInput for ever. Without a pointer a click is a poll with no event.
  HostEvent poll(const Screen& screen, bool drewSinceLastPoll) override;

  bool pointerAvailable() const override { return pointer_; }
  void showPointer(bool visible) override { pointerVisible_ = visible; }
  void warpPointer(int x, int y) override {
    pointerX_ = x;
    pointerY_ = y;
  }
  void beep() override { ++beeps_; }

  int beepCount() const { return beeps_; }
  bool pointerVisible() const { return pointerVisible_; }
  int pointerX() const { return pointerX_; }
  int pointerY() const { return pointerY_; }
  long long pollCount() const { return polls_; }
  // One message for every shot that could not be written.
  const std::vector<std::string>& shotErrors() const { return shotErrors_; }

 private:
  // The next step, from the reader when there is one.
  std::optional<ScriptStep> nextStep();

  KeyScript script_;
  size_t next_ = 0;
  std::optional<ScriptReader> reader_;
  int idleLeft_ = 0;
  bool ended_ = false;
  bool pointer_;
  bool pointerVisible_ = false;
  int pointerX_ = 0, pointerY_ = 0;
  int beeps_ = 0;
  long long polls_ = 0;
  std::vector<std::string> shotErrors_;
};
