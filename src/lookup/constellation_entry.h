// The constellation prompt on the status row, its entry loop and the list
// screen of the constellation name file.
#pragma once

#include "model/next.h"

struct Program;

// "Enter Name or RETURN: " on the status row, then the entry loop.
Next promptConstellation(Program& p);

// The entry loop, on the status row or the list screen: waits for keys until
// three typed characters start matchConstellation or Esc leaves (a repaint,
// or the first plot when no chart has been drawn yet). Backspace erases,
// Enter shows the next list page, anything else beeps. Ends the program at
// the end of input.
Next constellationEntry(Program& p);

// One page of the list screen (at most 52 lines; a heading line beginning
// with "*" always starts a page) with its footer and prompt on row 27.
void showConstellationList(Program& p);
