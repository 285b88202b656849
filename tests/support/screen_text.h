// Reads text back from the Screen's pixels by matching each 8x8 cell against
// the font's glyphs: exact, since every cell holds one glyph on black.
#pragma once

#include <string>

#include "platform/screen.h"

// `length` characters from (row, column), both from 1: a cell whose pixels
// are all 0 reads ' ', a cell that matches no glyph '?'. Where several codes
// share one glyph, printable ASCII wins.
std::string textAt(const Screen& screen, int row, int column, int length);

// The whole of text row `row`, all 80 columns.
std::string rowText(const Screen& screen, int row);

// The colour of the cell's lit pixels (the first one found), 0 if none.
int cellColour(const Screen& screen, int row, int column);

// How many of the screen's pixels have colour `colour`.
int countColour(const Screen& screen, int colour);
