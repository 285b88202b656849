// A PCL raster job read back the way a PCL printer reads it, and the page it
// would print, as a 1-bit PNG: the preview for users without such a printer.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PclPage {
  int leftMarginColumns = 0;  // ESC & a # L
  int resolution = 75;        // ESC * t # R, dots per inch (PCL's default is 75)
  int rasterStarts = 0;       // ESC * r # A
  int rasterEnds = 0;         // ESC * r B (or C)
  int formFeeds = 0;          // byte 12
  int textBytes = 0;          // bytes outside commands and raster data, form feeds excepted
  std::vector<std::string> rows;  // raster rows as transferred, top first
};

// Reads the commands of a raster job: the ones above are kept, other
// parameterised and two-character commands are passed over. nullopt, with
// `error` set, for a command that is cut off or a transfer that runs past
// the end.
std::optional<PclPage> decodePclJob(std::string_view job, std::string& error);

// The printed page at 100 dots per inch: US Letter (850 x 1100 dots), white
// paper, a black dot for every 1 bit. Raster rows start half an inch from the
// top edge and at the left margin (10 columns to the inch); a row of another
// resolution is scaled to 100 dpi. Written as a 1-bit greyscale PNG with its
// resolution recorded, by writeOutputFile.
inline constexpr int kPageDotsPerInch = 100;
inline constexpr int kPageWidthDots = 850;
inline constexpr int kPageHeightDots = 1100;
inline constexpr int kPageTopDots = 50;
bool writePagePng(const std::filesystem::path& path, const PclPage& page, std::string& error);

// The page as one byte per dot (1 black, 0 white), row by row: what the PNG
// holds.
std::vector<unsigned char> renderPage(const PclPage& page);
