// Screens as 640x480 indexed PNG files in the 16-colour palette.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

class Screen;

// Writes the screen's pixel memory (no cursor overlay) as a 4-bit indexed
// PNG without a time chunk, so the same screen always gives the same bytes.
// Written by writeOutputFile (a file is replaced, a device or FIFO written
// in place). False, with `error` set, when it cannot be written.
bool writePng(const std::filesystem::path& path, const Screen& screen, std::string& error);

// The same for a raw buffer of width*height colour indices 0-15.
bool writePngIndices(const std::filesystem::path& path, const uint8_t* indices, int width,
                     int height, std::string& error);
