// runSkydraft: one Program over the machine, run to its end.
#include "control/run.h"

#include <memory>

#include "control/continuations.h"

int runSkydraft(Machine& machine, const std::string& commandLineTail, const Observer& observer) {
  auto program = std::make_unique<Program>(machine);
  program->observer = observer;
  run(*program, commandLineTail);
  return program->exitStatus;
}
