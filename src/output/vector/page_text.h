// Text on a vector page in the chart's typeface: measuring and setting it.
#pragma once

#include <string_view>

#include "output/vector/ink.h"
#include "output/vector/page_layout.h"

typedef struct _cairo cairo_t;

// The pages keep to the characters of the WinAnsi code page: cairo then
// embeds the face as one font (other characters go into a second one). An en
// dash stands in for the minus sign.
inline constexpr const char* kMinus = "\u2013";

// The chart's typeface at `size` points becomes the current font.
void useFont(cairo_t* cr, double size);

// The box `text` (UTF-8) takes in the current font with its baseline's left
// end at (x, baseline): from the font's ascent to its descent.
Rect textBox(cairo_t* cr, std::string_view text, double x, double baseline);
// The baseline that puts the box of a line of the current font at `top`.
double baselineBelow(cairo_t* cr, double top);

// Sets `text` with its baseline's left end at (x, baseline).
void showText(cairo_t* cr, std::string_view text, double x, double baseline, const Ink& ink);
