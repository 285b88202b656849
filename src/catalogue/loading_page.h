// Text lines of the loading page: centred lines and the pause for a key.
#pragma once

#include <string_view>

struct Program;

// Writes `text` centred on the cursor's row in the current colour and ends
// the line.
void printCentredLine(Program& p, std::string_view text);

// Waits for any key (discarded). False when the input ended instead, or
// when the host yielded (Keyboard::waitingForInput) and the wait goes on later.
bool waitForKey(Program& p);
