// The SDL2 window host; no SDL type is visible outside src/platform/sdl.
#pragma once

#include <memory>
#include <string>

#include "platform/host.h"

// Opens the "SKYDRAFT" window at a whole scale factor (1-8; 0 picks the
// largest factor up to 3 that fits the desktop). Null, with a one-line
// `error`, when there is no display or the window cannot be made.
std::unique_ptr<Host> openWindowHost(int scale, std::string& error);
