// The one-page help screen.
#pragma once

#include "model/next.h"

struct Program;

// F1: draws the help page; helpPage then waits for its key.
void showHelp(Program& p);
// The page's wait, with its blinking prompt: any key ends it and the chart
// is replotted; the end of input ends the program.
Next helpPage(Program& p);
