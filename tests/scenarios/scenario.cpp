// Scenario support: running the program in-process on the headless host.
#include "scenarios/scenario.h"

#include <gtest/gtest.h>

#include "control/run.h"
#include "platform/headless/key_script.h"

ScenarioRun runScenario(const std::string& keys, const std::filesystem::path& base,
                        const std::string& tail, bool mouse, const Observer& observer) {
  ScenarioRun run;
  std::string error;
  auto script = parseKeyScript(keys, ScriptOrigin::Inline, "--keys", error);
  // A script that does not parse marks the test failed but does not end it; the run goes on with a
  // default KeyScript.
  EXPECT_TRUE(script.has_value()) << error;
  run.host = std::make_unique<HeadlessHost>(script.value_or(KeyScript{}), mouse);
  // Built on the heap-held host, which keeps its address when run is returned.
  run.machine = std::make_unique<Machine>(*run.host, base);
  run.exitStatus = runSkydraft(*run.machine, tail, observer);
  return run;
}
