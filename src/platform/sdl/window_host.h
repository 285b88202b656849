// The SDL2 window host; no SDL type is visible outside src/platform/sdl.
#pragma once

#include <memory>
#include <string>

#include "platform/host.h"

// Opens the "SKYDRAFT" window at a whole scale factor (1-8; 0 picks the
// largest factor up to 3 that fits the display's usable area), never smaller
// than 1x. A given scale whose window, frame included, does not fit the
// usable area is reduced until it does, and `notice` says so. Null, with a
// one-line `error` naming the display, when no display can be opened (SDL's
// stand-in drivers "offscreen" and "dummy" count only when SDL_VIDEODRIVER
// names them) or the window cannot be made.
std::unique_ptr<Host> openWindowHost(int scale, std::string& error, std::string& notice);
