// The one-page help screen.
#pragma once

struct Program;

// F1: the help page, waiting for a key; the caller replots afterwards.
void showHelp(Program& p);
