// runSkydraft: one Program over the machine, run to its end.
#include "control/run.h"

#include <memory>

#include "control/continuations.h"

int runSkydraft(Machine& machine, const std::string& commandLineTail) {
  auto program = std::make_unique<Program>(machine);
  run(*program, commandLineTail);
  return program->exitStatus;
}
