// The mouse-driver calls the program makes, each one function of mouseCall.
#pragma once

#include <cstdint>

struct Program;

// Function 0: reset. True when a driver answered (mouseAx not 0).
bool mouseReset(Program& p);
// Functions 1 and 2: pointer shown, pointer hidden.
void mouseShowPointer(Program& p);
void mouseHidePointer(Program& p);
// Function 4: the pointer to pixel (x, y).
void mouseSetPointer(Program& p, int16_t x, int16_t y);
// Function 5 for the left button: presses since the last call, and the
// position of the last of them in (x, y) when there was one.
int mouseLeftPresses(Program& p, int16_t& x, int16_t& y);
