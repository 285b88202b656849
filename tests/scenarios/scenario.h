// Whole-program runs on the headless host, from a key script, over a data
// directory; the final screen is kept for the test to read.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "model/program.h"
#include "platform/headless/headless_host.h"
#include "support/fixture_dir.h"

struct ScenarioRun {
  std::unique_ptr<HeadlessHost> host;
  std::unique_ptr<Machine> machine;
  int exitStatus = -1;
  const Screen& screen() const { return machine->screen; }
};

// Runs SKYDRAFT with `keys` (the --keys language) in `base` as the current
// directory and `tail` as the command-line tail.
ScenarioRun runScenario(const std::string& keys, const std::filesystem::path& base,
                        const std::string& tail = "", bool mouse = false,
                        const Observer& observer = {});
