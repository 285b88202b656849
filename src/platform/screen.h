// The 640x480, 16-colour screen with its 80x60 text grid, held in plain memory:
// colour indices, viewport, text cursor and colour, and every drawing and text
// operation the program uses.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

class Screen {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  static constexpr int kColumns = 80;
  static constexpr int kRows = 60;
  static constexpr int kCellSize = 8;

  Screen();

  // The 640x480 16-colour mode with page 0 drawn on and shown; black when
  // first set, unchanged when it is already in force.
  void setScreenMode();
  // Only page 0 exists: asking for another page leaves page 0 in force.
  void showPage(int page);
  int shownPage() const { return page_; }

  // All pixels 0; once a viewport is set, only those inside it.
  void clearScreen();

  void setTextColor(int colour) { textColour_ = colour & 15; }
  int textColor() const { return textColour_; }

  // Text cursor to (row, column), both from 1. cursorShown 1 shows a blinking
  // cursor during input, 0 hides it.
  void locateText(int row, int column, int cursorShown);
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  bool cursorShown() const { return cursorShown_; }

  // Each character (code page 437) fills its whole cell: glyph in the text
  // colour, the rest 0, so blanks erase. A character written in column 80
  // leaves the cursor pending there; only a further character or a line end
  // moves it on. A line end on row 60 scrolls the text screen up one row.
  // The viewport does not apply.
  void printText(std::string_view text, bool endLine = false);

  // Called with the screen after every line end printText writes, so a page
  // written without a key poll in between can be shown as it grows.
  void setLineListener(std::function<void(const Screen&)> listener) {
    lineListener_ = std::move(listener);
  }

  // picture "####", "###" or "##": the value rounded (halves to even) and
  // right-aligned in that many columns, sign included; a value too wide is
  // shown whole behind a "%". Empty picture: BASIC's plain form, a blank or
  // "-", the digits, a blank.
  void printNumber(double value, std::string_view picture = {});

  // Pixel access in viewport coordinates; nothing outside screen or viewport.
  // Colour is taken modulo 16. Inline: the grid and the plot call these
  // hundreds of thousands of times per chart.
  inline void setPixel(int x, int y, int colour);
  // Colour 0-15, or -1 outside the screen or viewport.
  inline int getPixel(int x, int y) const;

  // Rectangle outline, corners included; colour -1 is the text colour.
  void drawBox(int x1, int y1, int x2, int y2, int colour);
  // Closed outline about a real centre with a real radius: a flood fill inside
  // it never leaks out.
  void drawCircle(float x, float y, float radius, int colour);
  // 4-connected fill from (x, y) with `fill`; only pixels of colour `border`
  // stop it; confined to the viewport.
  void floodFill(int x, int y, int fill, int border);
  // The same fill from each seed in turn, as that many floodFill calls, but a
  // seed in a region an earlier seed has filled costs nothing.
  struct FillSeed {
    int x, y;
  };
  void floodFillEach(std::span<const FillSeed> seeds, int fill, int border);
  // Confines drawing, reading and clearing to the rectangle from then on;
  // coordinates are counted from its corner. Never removed.
  void setViewport(int x1, int y1, int x2, int y2);

  // Raw access for hosts and tests: colour index of screen pixel (x, y),
  // ignoring the viewport.
  uint8_t at(int x, int y) const { return pixels_[y * kWidth + x]; }
  const std::array<uint8_t, kWidth * kHeight>& pixels() const { return pixels_; }
  // Writes screen pixel (x, y), ignoring the viewport: for the passes that
  // cover the whole screen whatever drawing area is in force (the print's
  // whitening). (x, y) must be on the screen.
  void putAt(int x, int y, int colour) {
    pixels_[y * kWidth + x] = static_cast<uint8_t>(colour & 15);
    ++changes_;
  }
  // Puts a whole saved picture back, ignoring the viewport.
  void restorePixels(const std::array<uint8_t, kWidth * kHeight>& pixels) {
    pixels_ = pixels;
    ++changes_;
  }

  // The text cursor and colour, to be put back after a passing message.
  struct TextState {
    int colour, row, column;
    bool pending, shown;
  };
  TextState textState() const { return {textColour_, row_, column_, pending_, cursorShown_}; }
  void restoreTextState(const TextState& t) {
    textColour_ = t.colour;
    row_ = t.row;
    column_ = t.column;
    pending_ = t.pending;
    cursorShown_ = t.shown;
    ++changes_;
  }

  // Grows with every change of pixels or cursor, so a host can tell whether
  // anything was drawn since it last looked.
  uint64_t changeCount() const { return changes_; }

 private:
  struct Viewport {
    int x1 = 0, y1 = 0, x2 = kWidth - 1, y2 = kHeight - 1;
  };

  // (x, y) in viewport coordinates lies inside the viewport (and so on screen).
  bool insideViewport(int x, int y) const {
    return x >= 0 && y >= 0 && x <= viewport_.x2 - viewport_.x1 && y <= viewport_.y2 - viewport_.y1;
  }
  void fillFrom(FillSeed seed, int border);
  void finishFill(int fill);
  void putCharacter(const std::array<uint8_t, 8>& glyphRows);
  // `count` characters whose glyphs are blank, as that many putCharacter calls.
  void putBlanks(int count);
  void newLine();
  void scrollText();

  std::array<uint8_t, kWidth * kHeight> pixels_{};
  Viewport viewport_;
  int page_ = 0;
  int textColour_ = 7;
  int row_ = 1;
  int column_ = 1;
  bool pending_ = false;  // a character stands in column 80; next one wraps
  bool cursorShown_ = false;
  // The runs of pixels a fill has marked, which finishFill colours.
  struct MarkedRun {
    int start, length;  // index into pixels_, pixels
  };
  std::vector<MarkedRun> markedRuns_;
  bool modeSet_ = false;
  uint64_t changes_ = 0;
  std::function<void(const Screen&)> lineListener_;
};

inline void Screen::setPixel(int x, int y, int colour) {
  if (!insideViewport(x, y)) return;
  pixels_[(viewport_.y1 + y) * kWidth + viewport_.x1 + x] = static_cast<uint8_t>(colour & 15);
  ++changes_;
}

inline int Screen::getPixel(int x, int y) const {
  if (!insideViewport(x, y)) return -1;
  return pixels_[(viewport_.y1 + y) * kWidth + viewport_.x1 + x];
}
