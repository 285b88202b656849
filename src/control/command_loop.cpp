// One turn of the command loop. The key bindings are not built yet: a turn
// polls once and only notices the end of input (window closed, script used up).
#include "control/command_loop.h"

#include "model/program.h"

Next commandLoop(Program& p) {
  p.keys.pollKey();
  if (p.keys.endOfInput()) return Next::Quit;
  return Next::CommandLoop;
}
