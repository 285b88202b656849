// Reading a PCL raster job back and printing its page into a 1-bit PNG.
#include "platform/pcl_page.h"

#include <cmath>
#include <cstdlib>

#include "platform/files.h"
#include "platform/png_encoder.h"
#include "platform/text.h"

namespace {

// Reads a PCL raster job back into a few settings and its raster rows, and draws those as a page.
// decodePclJob walks the job once by byte position and fills a PclPage; renderPage scales the rows
// into one byte per dot, and writePagePng packs the dots into bits for the PNG encoder. Margin and
// resolution are applied only when rendering, so the last accepted value of each holds for the
// whole page.
constexpr char kEsc = 27;
constexpr char kFormFeed = 12;

// These ranges are wider than the letters: 96 to 126 marks a group or a parameter with more to
// follow, 64 to 94 a parameter that ends the command.
bool isLower(char c) { return c >= 96 && c <= 126; }
bool isUpper(char c) { return c >= 64 && c <= 94; }

}  // namespace

std::optional<PclPage> decodePclJob(std::string_view job, std::string& error) {
  PclPage page;
  size_t i = 0;
  // Reads i when called, so a caller sets i back to start first if the message is to name the
  // command's first byte.
  const auto fail = [&](const std::string& what) {
    error = "PCL job: " + what + " at byte " + std::to_string(i);
    return std::nullopt;
  };
  while (i < job.size()) {
    const char c = job[i];
    if (c != kEsc) {
      if (c == kFormFeed) {
        ++page.formFeeds;
      } else {
        ++page.textBytes;
      }
      ++i;
      continue;
    }
    const size_t start = i;
    if (++i >= job.size()) return fail("escape cut off");
    const char kind = job[i++];
    if (kind < 33 || kind > 47) continue;  // a two-character command
    char group = 0;
    if (i < job.size() && isLower(job[i])) group = job[i++];
    // Value and parameter pairs; a lower-case parameter continues the
    // command, an upper-case one ends it.
    for (;;) {
      size_t at = i;
      if (at < job.size() && (job[at] == '+' || job[at] == '-')) ++at;
      while (at < job.size() && ((job[at] >= '0' && job[at] <= '9') || job[at] == '.')) ++at;
      const std::string valueText(job.substr(i, at - i));
      if (at >= job.size()) {
        i = start;
        return fail("command cut off");
      }
      const char parameter = job[at];
      i = at + 1;
      if (!isLower(parameter) && !isUpper(parameter)) {
        i = start;
        return fail("malformed command");
      }
      const double value = valueText.empty() ? 0.0 : std::strtod(valueText.c_str(), nullptr);
      // Folding the case lets a combined command match like a single one: in ESC * b 0 m 2 W the
      // pair 0m continues, then 2W takes two data bytes.
      const char terminator = upperAscii(parameter);
      const auto is = [&](char k, char g, char t) {
        return kind == k && group == g && terminator == t;
      };
      if (terminator == 'W') {
        // Binary data follows the command: a raster row for ESC * b # W.
        if (!(value >= 0) || value > static_cast<double>(job.size() - i)) {
          // Here i stays just after the parameter, so the message names the place where the data
          // would begin.
          return fail("data runs past the end");
        }
        const auto n = static_cast<size_t>(value);
        if (is('*', 'b', 'W')) page.rows.emplace_back(job.substr(i, n));
        // Data of other commands is skipped as well, so its bytes are not read as text or escapes.
        i += n;
      } else if (is('&', 'a', 'L')) {
        page.leftMarginColumns = static_cast<int>(value);
      } else if (is('*', 't', 'R')) {
        // A value out of range leaves the earlier resolution standing, which keeps the divisor in
        // renderPage at 1 or more.
        if (value >= 1 && value <= 1200) page.resolution = static_cast<int>(value);
      } else if (is('*', 'r', 'A')) {
        ++page.rasterStarts;
      } else if (is('*', 'r', 'B') || is('*', 'r', 'C')) {
        ++page.rasterEnds;
      }
      if (isUpper(parameter)) break;
    }
  }
  return page;
}

std::vector<unsigned char> renderPage(const PclPage& page) {
  std::vector<unsigned char> dots(static_cast<size_t>(kPageWidthDots) * kPageHeightDots, 0);
  // At 75 dpi the scale is 4/3, so rows 0, 1 and 2 cover dots 0, 1 and 2 to 3. Each end is the
  // next row's start, so no gaps appear.
  const double scale = static_cast<double>(kPageDotsPerInch) / page.resolution;
  const int left = page.leftMarginColumns * kPageDotsPerInch / 10;
  for (size_t r = 0; r < page.rows.size(); ++r) {
    const int yFrom = kPageTopDots + static_cast<int>(std::floor(r * scale));
    const int yTo = kPageTopDots + static_cast<int>(std::floor((r + 1) * scale));
    const std::string& row = page.rows[r];
    for (size_t bit = 0; bit < row.size() * 8; ++bit) {
      // The highest bit is the leftmost dot: bit 10 is mask 0x20 in byte 1.
      if ((static_cast<unsigned char>(row[bit / 8]) & (0x80u >> (bit % 8))) == 0) continue;
      const int xFrom = left + static_cast<int>(std::floor(bit * scale));
      const int xTo = left + static_cast<int>(std::floor((bit + 1) * scale));
      for (int y = yFrom; y < yTo && y < kPageHeightDots; ++y) {
        for (int x = xFrom; x < xTo && x < kPageWidthDots; ++x) {
          // A negative left margin puts x below 0, and those dots are cut off.
          if (x >= 0 && y >= 0) dots[static_cast<size_t>(y) * kPageWidthDots + x] = 1;
        }
      }
    }
  }
  return dots;
}

bool writePagePng(const std::filesystem::path& path, const PclPage& page, std::string& error) {
  const std::vector<unsigned char> dots = renderPage(page);
  // Grey 1 is white paper; a dot is 0.
  const size_t rowBytes = (kPageWidthDots + 7) / 8;
  // Starting from all ones also leaves the 6 padding bits of each 107-byte row white.
  std::vector<uint8_t> rows(rowBytes * kPageHeightDots, 0xFF);
  for (int y = 0; y < kPageHeightDots; ++y) {
    uint8_t* row = rows.data() + static_cast<size_t>(y) * rowBytes;
    for (int x = 0; x < kPageWidthDots; ++x) {
      if (dots[static_cast<size_t>(y) * kPageWidthDots + x] != 0) {
        row[x / 8] = static_cast<uint8_t>(row[x / 8] & ~(0x80u >> (x % 8)));
      }
    }
  }
  PngFormat format;
  format.width = kPageWidthDots;
  format.height = kPageHeightDots;
  format.bitDepth = 1;
  format.dotsPerMetre = static_cast<uint32_t>(std::lround(kPageDotsPerInch / 0.0254));
  const std::string png =
      encodePng(format, [&](int y) { return rows.data() + static_cast<size_t>(y) * rowBytes; });
  return writeOutputFile(path, png, error);
}
