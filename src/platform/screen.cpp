// The Screen's operations: mode and page, clearing, text and numbers in the
// 80x60 grid, and the drawing primitives, all on the in-memory pixels.
#include "platform/screen.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/font_cp437.h"
#include "platform/rounding.h"

namespace {

// Each glyph row byte (leftmost pixel in the top bit) spread over eight pixel
// bytes, 0xFF where the bit is set: a cell row is then one AND with the
// colour repeated eight times.
using PixelRow = std::array<uint8_t, 8>;
constexpr std::array<PixelRow, 256> makeRowMasks() {
  std::array<PixelRow, 256> masks{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int c = 0; c < 8; ++c) masks[bits][c] = (bits & (0x80 >> c)) != 0 ? 0xFF : 0;
  }
  return masks;
}
constexpr std::array<PixelRow, 256> kRowMasks = makeRowMasks();

// A whole number held in a double, as text with its sign ("-75", "0"). Values
// beyond the exact integers of a double come out in BASIC's E form, as they
// would on a PRINT, so nothing is ever cast out of range.
std::string wholeNumberText(double whole);

// BASIC's text of a single-precision value without its leading blank or
// trailing blank: at most 7 significant digits, no leading zero before the
// point (".5"), E form ("1E+30", "-1.234568E+07") when fixed form would need
// more than 7 digits.
std::string basicNumberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  if (value == 0) return "0";
  char buffer[32];
  // d.dddddde+XX: the value rounded to 7 significant digits.
  std::snprintf(buffer, sizeof buffer, "%.6e", std::fabs(value));
  std::string digits;
  digits += buffer[0];
  digits.append(buffer + 2, buffer + 8);
  int exponent = std::atoi(buffer + 9) + 1;  // value = 0.digits x 10^exponent
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int k = static_cast<int>(digits.size());

  std::string out = value < 0 ? "-" : "";
  if (exponent >= k && exponent <= 7) {
    out += digits + std::string(exponent - k, '0');
  } else if (exponent > 0 && exponent < k) {
    out += digits.substr(0, exponent) + "." + digits.substr(exponent);
  } else if (exponent <= 0 && k - exponent <= 7) {
    out += "." + std::string(-exponent, '0') + digits;
  } else {
    out += digits.substr(0, 1);
    if (k > 1) out += "." + digits.substr(1);
    const int e = exponent - 1;
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
    out += tail;
  }
  return out;
}

std::string wholeNumberText(double whole) {
  if (!std::isfinite(whole) || std::fabs(whole) >= 1e15) return basicNumberText(whole);
  if (whole == 0) return "0";  // also -0: no "-0"
  // Below 1e15 the value is a whole number exactly held in a long long: its
  // digits are those "%.0f" gives.
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(whole)).ptr;
  return std::string(buffer, end);
}

// A glyph with no pixel set: its cell is all 0 whatever the text colour.
bool isBlankGlyph(const std::array<uint8_t, 8>& glyph) {
  uint64_t rows = 0;
  std::memcpy(&rows, glyph.data(), sizeof rows);
  return rows == 0;
}

bool isPicture(std::string_view picture) {
  return !picture.empty() && picture.find_first_not_of('#') == std::string_view::npos;
}

}  // namespace

Screen::Screen() = default;

void Screen::setScreenMode() {
  if (modeSet_) return;
  modeSet_ = true;
  pixels_.fill(0);
  row_ = 1;
  column_ = 1;
  pending_ = false;
  ++changes_;
}

void Screen::showPage(int) { page_ = 0; }

void Screen::clearScreen() {
  const int width = viewport_.x2 - viewport_.x1 + 1;
  if (width == kWidth) {  // whole rows: one run
    std::fill_n(pixels_.begin() + viewport_.y1 * kWidth, (viewport_.y2 - viewport_.y1 + 1) * kWidth,
                0);
  } else {
    for (int y = viewport_.y1; y <= viewport_.y2; ++y) {
      std::fill_n(pixels_.begin() + y * kWidth + viewport_.x1, width, 0);
    }
  }
  row_ = 1;
  column_ = 1;
  pending_ = false;
  ++changes_;
}

void Screen::locateText(int row, int column, int cursorShown) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns);
  pending_ = false;
  cursorShown_ = cursorShown != 0;
  ++changes_;
}

void Screen::printText(std::string_view text, bool endLine) {
  const std::array<std::array<uint8_t, 8>, 256>& font = fontCp437();  // once, not a character
  const auto glyphOf = [&font](char c) -> const std::array<uint8_t, 8>& {
    return font[static_cast<unsigned char>(c)];
  };
  for (std::size_t i = 0; i < text.size();) {
    if (!isBlankGlyph(glyphOf(text[i]))) {
      putCharacter(glyphOf(text[i++]));
      continue;
    }
    // A run of blanks (a cleared message area) is zeroed row by row.
    std::size_t run = 1;
    while (i + run < text.size() && isBlankGlyph(glyphOf(text[i + run]))) ++run;
    putBlanks(static_cast<int>(run));
    i += run;
  }
  if (endLine) newLine();
  ++changes_;
  if (endLine && lineListener_) lineListener_(*this);
}

void Screen::putCharacter(const std::array<uint8_t, 8>& glyphRows) {
  if (pending_) newLine();
  // A copy: the pixels' bytes written below could be the font's, as far as
  // the compiler knows, so it would read each row again after each write.
  const std::array<uint8_t, 8> glyph = glyphRows;
  const uint64_t colours = 0x0101010101010101ull * static_cast<uint8_t>(textColour_);
  uint8_t* cell = pixels_.data() + (row_ - 1) * kCellSize * kWidth + (column_ - 1) * kCellSize;
  for (int r = 0; r < kCellSize; ++r, cell += kWidth) {
    uint64_t row = 0;
    std::memcpy(&row, kRowMasks[glyph[r]].data(), sizeof row);
    row &= colours;
    std::memcpy(cell, &row, sizeof row);
  }
  if (column_ == kColumns) {
    pending_ = true;
  } else {
    ++column_;
  }
}

void Screen::putBlanks(int count) {
  while (count > 0) {
    if (pending_) newLine();
    const int cells = std::min(count, kColumns - column_ + 1);
    uint8_t* cell = pixels_.data() + (row_ - 1) * kCellSize * kWidth + (column_ - 1) * kCellSize;
    for (int r = 0; r < kCellSize; ++r, cell += kWidth) {
      std::memset(cell, 0, static_cast<std::size_t>(cells) * kCellSize);
    }
    column_ += cells;
    if (column_ > kColumns) {
      column_ = kColumns;
      pending_ = true;
    }
    count -= cells;
  }
}

void Screen::newLine() {
  pending_ = false;
  column_ = 1;
  if (row_ == kRows) {
    scrollText();
  } else {
    ++row_;
  }
}

// Moved one text row at a time: each copy is between two different rows, so
// memcpy does it, which AddressSanitizer passes to the C library, where one
// overlapping move of the whole screen would go through its byte-by-byte
// memmove (the loader's fuzz target scrolls once per bad record).
void Screen::scrollText() {
  constexpr std::size_t kRowBytes = static_cast<std::size_t>(kCellSize) * kWidth;
  for (std::size_t row = 1; row < static_cast<std::size_t>(kRows); ++row) {
    std::memcpy(pixels_.data() + (row - 1) * kRowBytes, pixels_.data() + row * kRowBytes, kRowBytes);
  }
  std::fill(pixels_.end() - kRowBytes, pixels_.end(), 0);
}

void Screen::printNumber(double value, std::string_view picture) {
  if (!isPicture(picture)) {
    // BASIC's PRINT of a number: its sign or a blank, the number, a blank.
    const std::string text = basicNumberText(value);
    printText(text[0] == '-' ? text + " " : " " + text + " ");
    return;
  }
  const std::string text = wholeNumberText(roundHalfEven(value));
  const size_t width = picture.size();
  if (text.size() > width || !std::isfinite(value)) {
    printText("%" + text);
  } else {
    printText(std::string(width - text.size(), ' ') + text);
  }
}

void Screen::drawBox(int x1, int y1, int x2, int y2, int colour) {
  if (colour == -1) colour = textColour_;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const uint8_t c = static_cast<uint8_t>(colour & 15);
  const int width = viewport_.x2 - viewport_.x1 + 1;
  const int height = viewport_.y2 - viewport_.y1 + 1;
  // Each edge is clipped to the viewport once and written as a run of pixels.
  const auto row = [&](int y) {
    if (y < 0 || y >= height) return;
    const int from = std::max(x1, 0), to = std::min(x2, width - 1);
    if (from > to) return;
    std::fill_n(pixels_.begin() + (viewport_.y1 + y) * kWidth + viewport_.x1 + from, to - from + 1,
                c);
  };
  const auto column = [&](int x) {
    if (x < 0 || x >= width) return;
    const int from = std::max(y1, 0), to = std::min(y2, height - 1);
    // Through a pointer held in a register: a byte stored through pixels_
    // could be the viewport's, as far as the compiler knows.
    uint8_t* pixel = pixels_.data() + (viewport_.y1 + from) * kWidth + viewport_.x1 + x;
    for (int y = from; y <= to; ++y, pixel += kWidth) *pixel = c;
  };
  row(y1);
  row(y2);
  column(x1);
  column(x2);
  ++changes_;
}

// The outline is the edge of the digital disc of pixels closer to the centre
// than radius + 0.5: every disc pixel with a 4-neighbour outside the disc.
// Any 4-connected path between a pixel inside the disc and one outside passes
// through such an edge pixel, so a fill bounded by the outline's colour can
// never leak through it, whatever the centre and radius.
void Screen::drawCircle(float x, float y, float radius, int colour) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(radius) || radius < 0) return;
  const double cx = x, cy = y;
  const double reach = static_cast<double>(radius) + 0.5;
  const double reach2 = reach * reach;
  const int width = viewport_.x2 - viewport_.x1 + 1;
  const int height = viewport_.y2 - viewport_.y1 + 1;

  // Disc span of pixel row py, clamped to a little beyond the viewport so the
  // bounds always fit an int; empty when lo > hi.
  struct Span {
    int lo, hi;
  };
  const auto span = [&](int py) -> Span {
    const double dy = py - cy;
    const double h = reach2 - dy * dy;
    if (h <= 0) return {1, 0};
    const double w = std::sqrt(h);
    // Strictly inside: |px - cx| < w.
    double lo = std::floor(cx - w) + 1;
    double hi = std::ceil(cx + w) - 1;
    lo = std::clamp(lo, -2.0, static_cast<double>(width + 1));
    hi = std::clamp(hi, -2.0, static_cast<double>(width + 1));
    return {static_cast<int>(lo), static_cast<int>(hi)};
  };

  const double top = std::clamp(std::floor(cy - reach), -1.0, static_cast<double>(height));
  const double bottom = std::clamp(std::ceil(cy + reach), -1.0, static_cast<double>(height));
  const auto plotRun = [&](int from, int to, int py) {
    for (int px = std::max(from, 0); px <= std::min(to, width - 1); ++px) setPixel(px, py, colour);
  };
  for (int py = std::max(static_cast<int>(top), 0);
       py <= std::min(static_cast<int>(bottom), height - 1); ++py) {
    const Span row = span(py);
    if (row.lo > row.hi) continue;
    const Span above = span(py - 1);
    const Span below = span(py + 1);
    // Interior pixels: both horizontal neighbours in this row, and the pixel
    // itself in the rows above and below.
    const int inLo = std::max({row.lo + 1, above.lo, below.lo});
    const int inHi = std::min({row.hi - 1, above.hi, below.hi});
    if (inLo > inHi) {
      plotRun(row.lo, row.hi, py);
    } else {
      plotRun(row.lo, inLo - 1, py);
      plotRun(inHi + 1, row.hi, py);
    }
  }
  ++changes_;
}

void Screen::floodFill(int x, int y, int fill, int border) {
  const FillSeed seed{x, y};
  floodFillEach(std::span<const FillSeed>(&seed, 1), fill, border);
}

void Screen::floodFillEach(std::span<const FillSeed> seeds, int fill, int border) {
  fill &= 15;
  border &= 15;
  if (fill == border) {  // a fill that draws border pixels: one at a time
    for (const FillSeed& s : seeds) {
      fillFrom(s, border);
      finishFill(fill);
    }
    return;
  }
  for (const FillSeed& s : seeds) fillFrom(s, border);
  finishFill(fill);
}

// Pixels hold colours 0..15, so bit 7 is free to mark the pixels a fill has
// reached: marked pixels are passed through (those that had the fill colour
// before included) and each is handled once. finishFill then gives every
// marked pixel the fill colour. A region an earlier seed of the same fill
// has marked is all of the fill colour and bounded by the same border once
// finished, so filling it again would change nothing: a seed that lands on
// a mark is done at once.
constexpr uint8_t kFillMark = 0x80;
constexpr uint64_t kHighBits = 0x8080808080808080ull;
constexpr uint64_t kLowBits = 0x0101010101010101ull;

// True when none of the eight pixels from `p` is marked or of the border colour.
static bool allOpen(const uint8_t* p, int border) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  const uint64_t b = w ^ (kLowBits * static_cast<uint8_t>(border));
  const bool anyBorder = ((b - kLowBits) & ~b & kHighBits) != 0;  // a zero byte in b
  return (w & kHighBits) == 0 && !anyBorder;
}

void Screen::fillFrom(FillSeed seed, int border) {
  const int x = seed.x, y = seed.y;
  if (!insideViewport(x, y)) return;
  const int width = viewport_.x2 - viewport_.x1 + 1;
  const int height = viewport_.y2 - viewport_.y1 + 1;
  const auto row = [&](int py) {
    return pixels_.data() + (viewport_.y1 + py) * kWidth + viewport_.x1;
  };
  if (row(y)[x] == border) return;
  // Open: neither reached nor of the border colour.
  const auto open = [border](uint8_t p) { return p < kFillMark && p != border; };
  // The region is every pixel 4-connected to the seed through pixels not of
  // the border colour, marked a row run at a time.
  std::vector<std::pair<int, int>> todo{{x, y}};
  while (!todo.empty()) {
    const auto [sx, sy] = todo.back();
    todo.pop_back();
    uint8_t* pix = row(sy);
    if (!open(pix[sx])) continue;
    int lo = sx, hi = sx;
    while (lo > 0 && open(pix[lo - 1])) --lo;
    while (hi + 8 < width && allOpen(pix + hi + 1, border)) hi += 8;
    while (hi < width - 1 && open(pix[hi + 1])) ++hi;
    std::memset(pix + lo, kFillMark, static_cast<size_t>(hi - lo + 1));
    markedRuns_.push_back({static_cast<int>(pix - pixels_.data()) + lo, hi - lo + 1});
    for (const int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= height) continue;
      const uint8_t* next = row(ny);
      bool inRun = false;
      int px = lo;
      while (px <= hi) {
        // Eight pixels at a time where they are all marked (a row filled
        // already) or all open (inside a run whose start is pushed).
        if (px + 8 <= hi + 1) {
          uint64_t w;
          std::memcpy(&w, next + px, sizeof w);
          if ((w & kHighBits) == kHighBits) {
            inRun = false;
            px += 8;
            continue;
          }
          if (allOpen(next + px, border)) {
            if (!inRun) todo.emplace_back(px, ny);
            inRun = true;
            px += 8;
            continue;
          }
        }
        const bool o = open(next[px]);
        if (o && !inRun) todo.emplace_back(px, ny);
        inRun = o;
        ++px;
      }
    }
  }
  ++changes_;
}

void Screen::finishFill(int fill) {
  for (const MarkedRun& r : markedRuns_) {
    std::memset(pixels_.data() + r.start, fill, static_cast<size_t>(r.length));
  }
  markedRuns_.clear();
}

void Screen::setViewport(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  viewport_.x1 = std::clamp(x1, 0, kWidth - 1);
  viewport_.x2 = std::clamp(x2, 0, kWidth - 1);
  viewport_.y1 = std::clamp(y1, 0, kHeight - 1);
  viewport_.y2 = std::clamp(y2, 0, kHeight - 1);
  ++changes_;
}
