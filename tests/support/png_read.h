// Reading indexed PNG files back, through libpng: the tests' independent
// decoder of what the headless host writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// Decoded pixels of an indexed PNG as palette indices, row by row; nullopt
// when the file is missing, not a PNG, or not colour type 3 with 4- or 8-bit depth.
// `width`/`height` receive the size when given.
std::optional<std::vector<uint8_t>> readPngIndices(const std::filesystem::path& path,
                                                   int* width = nullptr, int* height = nullptr);

// The palette stored in an indexed PNG, as 0xRRGGBB values; empty on failure.
std::vector<uint32_t> readPngPalette(const std::filesystem::path& path);

// Any PNG as 0xAARRGGBB pixels, row by row (transparency as alpha); nullopt
// when the file is missing or not a PNG.
std::optional<std::vector<uint32_t>> readPngArgb(const std::filesystem::path& path,
                                                 int* width = nullptr, int* height = nullptr);
