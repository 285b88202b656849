// The program entry over a machine: start-up, then the continuations until
// the program ends.
#pragma once

#include <string>

#include "model/program.h"

// Runs SKYDRAFT on `machine` with the command-line tail (the text after the
// program's name). Returns the process exit status: 0 after Q or the end of
// input, 1 after a fatal loading error.
// With `observer.present` the chart is the sky above that place at its time.
int runSkydraft(Machine& machine, const std::string& commandLineTail,
                const Observer& observer = {});
