// The command loop: the program's only idle state.
#pragma once

#include "model/next.h"

struct Program;

// One turn. Never blocks; ends the program at the end of input.
Next commandLoop(Program& p);
