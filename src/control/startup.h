// Bringing the program up: the data directory and file names, the display,
// the geometry and the view, and the field of each new chart.
#pragma once

#include <string>

#include "model/next.h"

struct Program;
struct ScreenGeometry;

// The command-line tail with leading blanks removed and a-z made capitals; a
// "\" is appended unless it is empty or already ends in "\" or "/".
std::string makeDataDir(const std::string& commandLineTail);

// The program entry; continues in newField.
Next startUp(Program& p, const std::string& commandLineTail);
// Alt-F1: display, geometry and view again, keeping the loaded tables.
Next warmRestart(Program& p);
// First pass: load (once) and take the built-in field, then frame "UMA".
// Later: ask for the centre and width of a new field, then replot.
Next newField(Program& p);
// The new field's three prompts, resumed at the one being answered.
Next fieldEntry(Program& p);
// A data file could not be opened: the report stays until a key, then the
// program ends (with exit status 1, set by the loader).
Next quitAfterKey(Program& p);
