// The command loop: the program's only idle state.
#pragma once

#include <string>

#include "model/next.h"

struct Program;

// One turn: shows what earlier actions left pending, reads left-button
// presses in mouse mode (a press starts an identification and no key is read
// in that turn), then polls at most one key. Never blocks; ends the program
// at the end of input.
Next commandLoop(Program& p);

// The action of one key string from pollKey, by the two key tables; keys
// without a binding are ignored (the command loop goes on).
Next dispatchKey(Program& p, const std::string& key);
