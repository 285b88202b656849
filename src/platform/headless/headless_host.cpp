// Playing a key script through the host interface.
#include "platform/headless/headless_host.h"

#include "platform/headless/png_file.h"

namespace {

HostEvent endOfInput() {
  HostEvent e;
  e.kind = HostEvent::Kind::EndOfInput;
  return e;
}

}  // namespace

HeadlessHost::HeadlessHost(KeyScript script, bool pointer)
    : script_(std::move(script)), pointer_(pointer) {}

HeadlessHost::HeadlessHost(ScriptReader script, bool pointer)
    : reader_(std::move(script)), pointer_(pointer) {}

std::optional<ScriptStep> HeadlessHost::nextStep() {
  if (reader_) return reader_->next();
  // The step is moved out and next_ never goes back, so a script held as a vector can be played
  // only once.
  if (next_ < script_.size()) return std::move(script_[next_++]);
  return std::nullopt;
}

HostEvent HeadlessHost::poll(const Screen& screen, bool) {
  ++polls_;
  if (ended_) return endOfInput();
  if (idleLeft_ > 0) {
    --idleLeft_;
    return {};
  }
  // Shots and `idle 0` go round again within the same poll; a key, a click or a longer idle ends
  // it.
  while (const std::optional<ScriptStep> next = nextStep()) {
    const ScriptStep& step = *next;
    switch (step.kind) {
      case ScriptStep::Kind::Shot: {
        std::string error;
        // A failed shot does not stop the script: its message is kept and play goes on.
        if (!writePng(step.file, screen, error)) shotErrors_.push_back("cannot save shot " + error);
        continue;
      }
      case ScriptStep::Kind::Key:
        return {HostEvent::Kind::Key, step.key};
      case ScriptStep::Kind::Click:
        if (!pointer_) return {};
        return {HostEvent::Kind::PointerPress, {}, step.x, step.y};
      case ScriptStep::Kind::Idle:
        if (step.count == 0) continue;
        // This poll is the first of the count: `idle 3` stores 2 here, and the next two polls use
        // those up before another step is read.
        idleLeft_ = step.count - 1;
        return {};
    }
  }
  ended_ = true;
  return endOfInput();
}
