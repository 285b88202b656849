// Every wait can be left and resumed: on a host that yields before each
// event instead of waiting (as the browser does), the program driven one
// continuation at a time leaves each of its waits, comes back to it, and ends
// with the same screen and exit status as on the headless host that waits.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "control/continuations.h"
#include "control/startup.h"
#include "platform/headless/key_script.h"
#include "scenarios/scenario.h"

namespace {

// The headless host, but each key, click or end of input is preceded by one
// Yield: the program has to leave the wait it is in and come back.
class YieldingHost : public HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  HostEvent poll(const Screen& screen, bool drew) override {
    if (held_) {
      HostEvent e = std::move(*held_);
      held_.reset();
      return e;
    }
    HostEvent e = HeadlessHost::poll(screen, drew);
    if (e.kind == HostEvent::Kind::None) return e;
    held_ = std::move(e);
    return {HostEvent::Kind::Yield, {}, 0, 0};
  }

 private:
  std::optional<HostEvent> held_;
};

struct Resumed {
  std::set<Next> left;  // the continuations the program was waiting in
  int exitStatus = -1;
  std::array<uint8_t, Screen::kWidth * Screen::kHeight> pixels{};
};

// The program stepped as the browser host steps it; each time it waits for
// input the continuation it will resume is noted.
Resumed runYielding(const std::string& keys, const std::filesystem::path& base,
                    const std::string& tail) {
  std::string error;
  auto script = parseKeyScript(keys, ScriptOrigin::Inline, "--keys", error);
  EXPECT_TRUE(script.has_value()) << error;
  YieldingHost host(script.value_or(KeyScript{}));
  Machine machine(host, base);
  auto p = std::make_unique<Program>(machine);
  Resumed r;
  for (Next n = startUp(*p, tail); n != Next::Quit;) {
    n = step(*p, n);
    if (machine.keys.waitingForInput()) r.left.insert(n);
  }
  r.exitStatus = p->exitStatus;
  r.pixels = machine.screen.pixels();
  return r;
}

std::filesystem::path skyWithAFormatError() {
  const auto sky = makeFixtureSky();
  return makeFixtureDir(
      "sky-format-error",
      {{"SKYDRAFT.DAT", "short\r\n" + readFileBytes(sky / "SKYDRAFT.DAT") + "also short\r\n"},
       {"SKYDRAFT.NAM", readFileBytes(sky / "SKYDRAFT.NAM")},
       {"SKYDRAFT.CON", readFileBytes(sky / "SKYDRAFT.CON")},
       {"SKYDRAFT.LIN", readFileBytes(sky / "SKYDRAFT.LIN")}});
}

TEST(ResumableWaits, EveryWaitIsLeftAndResumedWithTheSameScreen) {
  const std::filesystem::path bundled(SKYDRAFT_SOURCE_DIR);
  const auto formatError = skyWithAFormatError();
  const struct {
    const char* keys;
    std::filesystem::path base;
    const char* tail;
    Next wait;
  } rows[] = {
      {"idle 35 R idle 35", bundled, "data", Next::CommandLoop},
      {"idle 35 F5 \"5.5\" Enter \"x\" Enter \"-1\" Backspace \"2\" Enter \"60\" Enter idle 35",
       bundled, "data", Next::FieldEntry},
      {"idle 35 F5 \"5.5\" Enter \"-1\"", bundled, "data", Next::FieldEntry},
      {"idle 35 W \"6z0\" Enter \"45\" Enter idle 35", bundled, "data", Next::WidthEntry},
      {"idle 35 F8 \"alpuma\" idle 35", bundled, "data", Next::StarIdEntry},
      {"idle 35 F8 \"al\" Esc", bundled, "data", Next::StarIdEntry},
      {"idle 35 F9 \"ori\" idle 35", bundled, "data", Next::ConstellationEntry},
      {"idle 35 F10 Enter Enter \"cyg\" idle 35", bundled, "data", Next::ConstellationEntry},
      {"idle 35 F1 idle 20 x idle 35", bundled, "data", Next::HelpPage},
      {"x y idle 35", formatError, "", Next::NewField},
      {"x", formatError, "", Next::NewField},
      {"x", bundled, "no_such_dir", Next::QuitAfterKey},
  };
  for (const auto& row : rows) {
    const ScenarioRun waited = runScenario(row.keys, row.base, row.tail);
    const Resumed resumed = runYielding(row.keys, row.base, row.tail);
    EXPECT_TRUE(resumed.left.count(row.wait)) << row.keys;
    EXPECT_EQ(resumed.exitStatus, waited.exitStatus) << row.keys;
    EXPECT_TRUE(resumed.pixels == waited.screen().pixels()) << row.keys;
  }
}

}  // namespace
