// The trampoline that runs the program one continuation at a time.
#pragma once

#include <string>

#include "model/next.h"

struct Program;

// Runs the continuation `next` and returns the one it names.
Next step(Program& p, Next next);

// startUp, then every continuation until Quit.
void run(Program& p, const std::string& commandLineTail);
