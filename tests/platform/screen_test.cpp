// The Screen in memory: text cells and scrolling, number pictures, viewport,
// boxes, closed circles and flood fills.
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "support/screen_text.h"

namespace {

// Each call gives a separate Screen that has already had the setScreenMode call that blackens it,
// so a test can count the pixels of a colour from an all-0 start. The caller owns the result,
// which lets a test keep two screens alive and compare them.
std::unique_ptr<Screen> freshScreen() {
  auto s = std::make_unique<Screen>();
  s->setScreenMode();
  return s;
}

TEST(ScreenMode, BlackWhenFirstSetThenUnchanged) {
  Screen s;
  s.setPixel(3, 4, 9);
  s.setScreenMode();
  EXPECT_EQ(s.at(3, 4), 0);
  // The same pixel is drawn again to tell the two calls apart: the first setScreenMode wiped it to
  // 0, while the second must leave the 9 in place.
  s.setPixel(3, 4, 9);
  s.setScreenMode();
  EXPECT_EQ(s.at(3, 4), 9);
  s.showPage(1);
  EXPECT_EQ(s.shownPage(), 0);
}

TEST(ScreenText, CharactersFillTheirCellsAndBlanksErase) {
  auto s = freshScreen();
  // Text rows and columns count from 1 and pixels from 0, so cell (3, 5) begins at x = 32, y = 16
  // and this is its bottom right pixel, (39, 23). Printing the B there has to clear it.
  s->setPixel(8 * 4 + 7, 8 * 2 + 7, 3);  // a stray pixel in cell (3, 5)
  s->setTextColor(14);
  s->locateText(3, 4, 0);
  s->printText("AB");
  EXPECT_EQ(textAt(*s, 3, 4, 2), "AB");
  EXPECT_EQ(cellColour(*s, 3, 4), 14);
  EXPECT_EQ(s->at(8 * 4 + 7, 8 * 2 + 7), 0);  // the cell's unlit pixels are 0
  EXPECT_EQ(s->cursorRow(), 3);
  EXPECT_EQ(s->cursorColumn(), 6);
  s->locateText(3, 4, 1);
  EXPECT_TRUE(s->cursorShown());
  // One blank over the A erases that cell and leaves the B beside it. With no lit pixel left,
  // cellColour then gives 0.
  s->printText(" ");
  EXPECT_EQ(textAt(*s, 3, 4, 2), " B");
  EXPECT_EQ(cellColour(*s, 3, 4), 0);
}

// A run of blanks is written a row at a time: it must leave the same cells
// erased and the cursor (pending or not, scrolled or not) where as many
// characters written one by one leave it.
TEST(ScreenText, RunsOfBlanksMoveAndEraseAsCharactersDo) {
  struct Case {
    int row, column;
    std::string before;  // written first, so a run can start pending
    int blanks;
  };
  // The last case scrolls in the middle of its run: 11 characters fill row 59 from column 70, 80
  // fill row 60, and the other 80 need a new row. It ends pending in column 80, so the Y printed
  // afterwards scrolls once more. {3, 79, 2} also ends pending, while {3, 79, 3} wraps and puts
  // its last character in row 4, column 1.
  const Case cases[] = {{60, 1, "", 62}, {1, 80, "", 1},   {3, 79, "", 2},   {3, 79, "", 3},
                        {7, 1, "", 240}, {60, 75, "", 12}, {60, 80, "Z", 5}, {59, 70, "", 171}};
  for (const Case& c : cases) {
    auto shown = freshScreen(), blank = freshScreen();
    // Both screens start in colour 5, which is neither the text's 14 nor the 0 of unlit pixels, so
    // a cell that is still all 5 was never written.
    for (Screen* s : {shown.get(), blank.get()}) {
      for (int y = 0; y < Screen::kHeight; ++y) {
        for (int x = 0; x < Screen::kWidth; ++x) s->putAt(x, y, 5);
      }
      s->setTextColor(14);
      s->locateText(c.row, c.column, 0);
      s->printText(c.before);
    }
    // The run of # is the reference: same length, same start, but with lit pixels, so its cells
    // can be recognised afterwards.
    shown->printText(std::string(static_cast<std::size_t>(c.blanks), '#'));
    blank->printText(std::string(static_cast<std::size_t>(c.blanks), ' '));
    // The Y makes a pending wrap visible. A cursor in column 80 reads the same whether or not a
    // wrap is waiting, but the next character lands in a different place.
    for (Screen* s : {shown.get(), blank.get()}) s->printText("Y");
    const std::string where = "from row " + std::to_string(c.row) + ", column " +
                              std::to_string(c.column) + ", " + std::to_string(c.blanks) +
                              " blanks";
    EXPECT_EQ(blank->cursorRow(), shown->cursorRow()) << where;
    EXPECT_EQ(blank->cursorColumn(), shown->cursorColumn()) << where;
    for (int row = 1; row <= Screen::kRows; ++row) {
      for (int column = 1; column <= Screen::kColumns; ++column) {
        // A cell the characters wrote is all 0 among the blanks; any other is
        // as the characters left it.
        bool written = false;
        // p walks the 64 pixels of the cell row by row: p = 10 is two to the right and one down
        // from the cell's top left corner.
        for (int p = 0; p < 64; ++p) {
          const int x = (column - 1) * 8 + p % 8, y = (row - 1) * 8 + p / 8;
          written = written || shown->at(x, y) != 5;
        }
        for (int p = 0; p < 64; ++p) {
          const int x = (column - 1) * 8 + p % 8, y = (row - 1) * 8 + p / 8;
          // Only a cell showing # belongs to the run and must be 0 on the other screen. The Z, the
          // Y and rows uncovered by scrolling are compared pixel for pixel as they stand.
          const int expected =
              written && textAt(*shown, row, column, 1) == "#" ? 0 : shown->at(x, y);
          ASSERT_EQ(blank->at(x, y), expected) << where << ": cell " << row << ", " << column;
        }
      }
    }
  }
}

TEST(ScreenText, TextIgnoresTheViewport) {
  auto s = freshScreen();
  s->setViewport(0, 0, 639, 469);
  s->locateText(60, 1, 0);
  s->printText("Status \xF8");
  EXPECT_EQ(textAt(*s, 60, 1, 8), "Status \xF8");
  EXPECT_EQ(s->getPixel(0, 475), -1);
}

TEST(ScreenText, ColumnEightyLeavesTheCursorPending) {
  auto s = freshScreen();
  s->locateText(1, 1, 0);
  s->printText("TOP");
  s->locateText(60, 1, 0);
  s->printText(std::string(80, 'X'));
  // Filling column 80 does not move the cursor on. It stays there with the wrap waiting for
  // another character, so a full bottom row can be shown without losing row 1.
  EXPECT_EQ(s->cursorRow(), 60);
  EXPECT_EQ(s->cursorColumn(), 80);
  EXPECT_EQ(textAt(*s, 1, 1, 3), "TOP");  // no scroll yet
  EXPECT_EQ(rowText(*s, 60), std::string(80, 'X'));

  s->printText("Y");  // wraps, and past row 60 that scrolls
  EXPECT_EQ(textAt(*s, 1, 1, 3), "   ");
  EXPECT_EQ(rowText(*s, 59), std::string(80, 'X'));
  EXPECT_EQ(textAt(*s, 60, 1, 2), "Y ");
  EXPECT_EQ(s->cursorRow(), 60);
  EXPECT_EQ(s->cursorColumn(), 2);
}

TEST(ScreenText, LineEndAfterColumnEightyMovesOnce) {
  auto s = freshScreen();
  s->locateText(10, 1, 0);
  // The second argument ends the line after the text. The wrap left waiting by the 80th Z and this
  // line end must count as one move: row 11, not row 12.
  s->printText(std::string(80, 'Z'), true);
  EXPECT_EQ(s->cursorRow(), 11);
  EXPECT_EQ(s->cursorColumn(), 1);
  s->locateText(10, 80, 0);
  s->printText("Q");
  // The waiting wrap has to survive from one printText call to the next, so R goes to row 11
  // although Q was printed by a separate call.
  s->printText("R");
  EXPECT_EQ(textAt(*s, 11, 1, 1), "R");
}

TEST(ScreenText, LineEndOnRowSixtyScrollsEverythingUp) {
  auto s = freshScreen();
  s->locateText(2, 1, 0);
  s->printText("SECOND");
  // A scroll moves pixels as well as text, by the 8 lines of one row: this one goes from y = 100
  // to y = 92, and the one at y = 2 has nowhere to go and is lost. That leaves one pixel of colour
  // 12.
  s->setPixel(5, 100, 12);
  s->setPixel(5, 2, 12);  // in the row that scrolls away
  s->locateText(59, 1, 0);
  s->printText("ROW59", true);  // no scroll from row 59
  EXPECT_EQ(textAt(*s, 2, 1, 6), "SECOND");
  s->printText("BOTTOM", true);
  EXPECT_EQ(textAt(*s, 1, 1, 6), "SECOND");
  EXPECT_EQ(textAt(*s, 58, 1, 5), "ROW59");
  EXPECT_EQ(textAt(*s, 59, 1, 6), "BOTTOM");
  EXPECT_EQ(rowText(*s, 60), std::string(80, ' '));
  EXPECT_EQ(s->at(5, 92), 12);
  EXPECT_EQ(s->at(5, 100), 0);
  EXPECT_EQ(countColour(*s, 12), 1);
  EXPECT_EQ(s->cursorRow(), 60);
  EXPECT_EQ(s->cursorColumn(), 1);
}

// An empty picture asks for the plain form; otherwise the number of # signs is the width of the
// field. shown holds the exact text, with its leading and trailing blanks.
struct NumberCase {
  double value;
  const char* picture;
  const char* shown;
};

TEST(ScreenNumbers, PicturesAndThePlainForm) {
  const double inf = std::numeric_limits<double>::infinity();
  // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and a result of zero
  // carries no minus sign. A number too wide for its picture is printed whole after a %: 999.5
  // rounds to 1000, four digits for three places. The plain form puts a blank or a minus in front
  // and a blank behind, drops the zero before the point, and keeps seven significant digits, so
  // 1234567 stays whole while 12345678 becomes 1.234568E+07.
  const NumberCase cases[] = {
      {2.5, "##", " 2"},
      {3.5, "##", " 4"},
      {-2.5, "###", " -2"},
      {7, "####", "   7"},
      {-75, "###", "-75"},
      {119.6, "###", "120"},
      {-0.4, "##", " 0"},
      {-0.5, "##", " 0"},
      {999, "###", "999"},
      {999.5, "###", "%1000"},
      {12345, "####", "%12345"},
      {-100, "##", "%-100"},
      {1e30f, "####", "%1E+30"},
      {-3.4e38f, "###", "%-3.4E+38"},
      {inf, "####", "%Inf"},
      {3, "", " 3 "},
      {-12, "", "-12 "},
      {0, "", " 0 "},
      {-0.0, "", " 0 "},
      {12.5, "", " 12.5 "},
      {12.1f, "", " 12.1 "},
      {0.5, "", " .5 "},
      {-0.25f, "", "-.25 "},
      {1234567, "", " 1234567 "},
      {12345678, "", " 1.234568E+07 "},
      {10000000, "", " 1E+07 "},
      {1e30f, "", " 1E+30 "},
      {-3.4e38f, "", "-3.4E+38 "},
      {1.5e-9f, "", " 1.5E-09 "},
      {-inf, "", "-Inf "},
      {std::nan(""), "", " NaN "},
  };
  for (const NumberCase& c : cases) {
    auto s = freshScreen();
    s->locateText(5, 1, 0);
    s->printNumber(c.value, c.picture);
    const std::string expected = c.shown;
    // One cell more than expected is read and must be blank, so a surplus character at the end
    // fails too.
    EXPECT_EQ(textAt(*s, 5, 1, static_cast<int>(expected.size()) + 1), expected + " ")
        << c.value << " in \"" << c.picture << "\"";
    EXPECT_EQ(s->cursorColumn(), static_cast<int>(expected.size()) + 1) << c.value;
  }
}

TEST(ScreenViewport, ClearAndPixelsHonourIt) {
  auto s = freshScreen();
  s->setPixel(10, 10, 5);
  s->setPixel(10, 475, 5);
  s->setViewport(0, 0, 639, 469);
  s->locateText(30, 30, 0);
  s->clearScreen();
  EXPECT_EQ(s->at(10, 10), 0);
  EXPECT_EQ(s->at(10, 475), 5);  // the status band keeps its pixels
  EXPECT_EQ(s->cursorRow(), 1);
  EXPECT_EQ(s->cursorColumn(), 1);
  EXPECT_EQ(s->getPixel(639, 469), 0);
  EXPECT_EQ(s->getPixel(10, 470), -1);
  s->setPixel(10, 470, 9);
  EXPECT_EQ(s->at(10, 470), 0);
}

TEST(ScreenViewport, CoordinatesCountFromItsCorner) {
  auto s = freshScreen();
  // The corners are put in order first, giving a viewport of 100 by 100 pixels from (100, 50) to
  // (199, 149). setPixel and getPixel count from its corner, so (99, 99) is screen pixel (199,
  // 149); at() keeps counting from the screen's corner.
  s->setViewport(199, 149, 100, 50);  // corners in either order
  s->setPixel(0, 0, 6);
  s->setPixel(99, 99, 7);
  s->setPixel(100, 0, 8);  // one past the right edge
  EXPECT_EQ(s->at(100, 50), 6);
  EXPECT_EQ(s->at(199, 149), 7);
  EXPECT_EQ(countColour(*s, 8), 0);
  EXPECT_EQ(s->getPixel(0, 0), 6);
  EXPECT_EQ(s->getPixel(100, 0), -1);
  EXPECT_EQ(s->getPixel(-1, 0), -1);
}

TEST(ScreenPixels, OutsideTheScreenNothingHappens) {
  auto s = freshScreen();
  const uint64_t before = s->changeCount();
  // One pixel beyond each of the four sides: the write is dropped and the read gives -1.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {640, 0}, {0, 480}}) {
    s->setPixel(x, y, 3);
    EXPECT_EQ(s->getPixel(x, y), -1) << x << "," << y;
  }
  EXPECT_EQ(countColour(*s, 3), 0);
  s->setPixel(639, 479, 19);  // colours are taken modulo 16
  EXPECT_EQ(s->getPixel(639, 479), 3);
  // The count is compared after a pixel that did land, so this does not settle whether the four
  // ignored writes move it.
  EXPECT_GT(s->changeCount(), before);
}

TEST(ScreenBox, OutlineWithCornersInTheTextColour) {
  auto s = freshScreen();
  s->setTextColor(14);
  // Both pairs of corners are swapped, and a colour of -1 stands for the current text colour, 14.
  s->drawBox(15, 25, 10, 20, -1);
  // The loops reach two pixels beyond the box on each side, so stray pixels outside are caught as
  // well as a filled inside.
  for (int y = 18; y <= 27; ++y) {
    for (int x = 8; x <= 17; ++x) {
      const bool edge = (x == 10 || x == 15) && y >= 20 && y <= 25;
      const bool side = (y == 20 || y == 25) && x >= 10 && x <= 15;
      EXPECT_EQ(s->at(x, y), edge || side ? 14 : 0) << x << "," << y;
    }
  }
  // A box of 6 by 6 pixels has 36, less the 4 by 4 inside: 20, with each corner counted once.
  EXPECT_EQ(countColour(*s, 14), 20);
}

TEST(ScreenBox, ClippedPixelByPixel) {
  auto s = freshScreen();
  s->drawBox(4, 470, 208, 482, 4);  // the help prompt's box, bottom edge off screen
  EXPECT_EQ(s->at(4, 470), 4);
  EXPECT_EQ(s->at(208, 479), 4);
  // The bottom edge belongs at y = 482 and must vanish; were it moved up to the last line instead,
  // this pixel would be 4.
  EXPECT_EQ(s->at(100, 479), 0);
  // Corners far outside still give the two horizontal edges across the full width, while the left
  // and right edges fall off the screen, which leaves (0, 15) at 0.
  s->drawBox(-1000000000, 10, 1000000000, 20, 2);
  EXPECT_EQ(s->at(0, 10), 2);
  EXPECT_EQ(s->at(639, 20), 2);
  EXPECT_EQ(s->at(0, 15), 0);
  s->setViewport(0, 0, 639, 469);
  // The top edge is at y = 470, one line below the viewport, so no part of this box may show.
  s->drawBox(4, 470, 208, 482, 9);
  EXPECT_EQ(countColour(*s, 9), 0);
}

// The box drawn edge by edge must be the box drawn pixel by pixel through
// setPixel, which clips each pixel to the viewport, for boxes crossing every
// side of a viewport, one outside it, and swapped corners.
TEST(ScreenBox, SameAsPixelByPixelInEveryViewport) {
  struct Box {
    int x1, y1, x2, y2;
  };
  const Box boxes[] = {{-5, -5, 700, 500}, {3, 2, 40, 30},      {-3, 10, 20, 12},
                       {10, -3, 12, 20},   {630, 470, 2000, 2000}, {50, 60, 10, 5},
                       {-20, -20, -1, -1}, {7, 7, 7, 7}};
  const Box viewports[] = {{0, 0, 639, 479}, {0, 0, 639, 469}, {100, 50, 400, 300}};
  for (const Box& vp : viewports) {
    for (const Box& b : boxes) {
      auto drawn = freshScreen();
      auto expected = freshScreen();
      drawn->setViewport(vp.x1, vp.y1, vp.x2, vp.y2);
      expected->setViewport(vp.x1, vp.y1, vp.x2, vp.y2);
      // 21 is 5 modulo 16, so the box must come out in the colour the setPixel loops use.
      drawn->drawBox(b.x1, b.y1, b.x2, b.y2, 21);
      const int xa = std::min(b.x1, b.x2), xb = std::max(b.x1, b.x2);
      const int ya = std::min(b.y1, b.y2), yb = std::max(b.y1, b.y2);
      // The loop stops one pixel beyond the widest viewport on either side. That spares thousands
      // of useless steps for the large boxes, loses nothing visible, and still leaves setPixel
      // something to clip.
      for (int x = std::max(xa, -1); x <= std::min(xb, 640); ++x) {
        expected->setPixel(x, ya, 5);
        expected->setPixel(x, yb, 5);
      }
      for (int y = std::max(ya, -1); y <= std::min(yb, 480); ++y) {
        expected->setPixel(xa, y, 5);
        expected->setPixel(xb, y, 5);
      }
      EXPECT_EQ(drawn->pixels(), expected->pixels())
          << "box (" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ") in viewport ("
          << vp.x1 << "," << vp.y1 << ")-(" << vp.x2 << "," << vp.y2 << ")";
    }
  }
}

// Straight distance from a pixel to a centre that need not lie on a whole pixel.
double distance(int x, int y, double cx, double cy) { return std::hypot(x - cx, y - cy); }

struct CircleCase {
  float x, y, r;
};

// A blank map in colour 7 with the circle in colour 10 and the horizon's four
// outside fills in colour 0: the inside keeps 7, the outside is all 0, and a
// fill from the centre stays inside.
TEST(ScreenCircle, ClosedSoFillsNeverCrossIt) {
  // The radii and centres include fractions, a circle as wide as the screen, two that run off an
  // edge, and tiny ones where a single missing pixel would open the outline.
  const CircleCase cases[] = {{320, 235, 160}, {320, 235, 192}, {320, 235, 320}, {320, 235, 200.7f},
                              {320.5f, 235.25f, 100.3f}, {10.7f, 400.2f, 37.9f}, {300, 200, 3.3f},
                              {300, 200, 1}, {631.4f, 4.6f, 57.5f}};
  for (const CircleCase& c : cases) {
    auto s = freshScreen();
    s->locateText(60, 1, 0);
    s->printText("STATUS");
    s->setViewport(0, 0, 639, 469);
    // Colour 10 is not on the screen yet, so this fill covers the whole viewport with 7. It has to
    // come before the circle.
    s->floodFill(0, 0, 7, 10);
    s->drawCircle(c.x, c.y, c.r, 10);
    for (auto [x, y] : {std::pair{2, 2}, {2, 323}, {638, 2}, {638, 323}}) {
      // Seeds inside the circle or close to its outline are left out. For the circle at (631.4,
      // 4.6), the seed (638, 2) is about 7 pixels from the centre and is skipped.
      if (distance(x, y, c.x, c.y) > c.r + 1) s->floodFill(x, y, 0, 10);
    }
    const int cx = static_cast<int>(std::lround(c.x)), cy = static_cast<int>(std::lround(c.y));
    // The centre fill comes last and turns the inside to 1. Through a gap in the outline it would
    // run on over the 0s outside, where the check below would find it.
    s->floodFill(cx, cy, 1, 10);
    int inside = 0;
    for (int y = 0; y < 470; ++y) {
      for (int x = 0; x < 640; ++x) {
        // Pixels within one of the radius are not checked, because the outline lies there and may
        // fall on either side of the exact circle.
        const double d = distance(x, y, c.x, c.y);
        const int v = s->at(x, y);
        if (d > c.r + 1) {
          ASSERT_EQ(v, 0) << "outside at " << x << "," << y << " for r " << c.r;
        } else if (d < c.r - 1) {
          ASSERT_EQ(v, 1) << "inside at " << x << "," << y << " for r " << c.r;
          ++inside;
        }
      }
    }
    EXPECT_EQ(textAt(*s, 60, 1, 6), "STATUS");
    // With a radius of 1 no pixel is nearer than r - 1 = 0, so there is no inside to count.
    if (c.r > 2) {
      EXPECT_GT(inside, 0);
    }
  }
}

TEST(ScreenCircle, OutlineLiesOnTheRadius) {
  auto s = freshScreen();
  s->drawCircle(320, 235, 100, 10);
  EXPECT_EQ(s->at(420, 235), 10);
  EXPECT_EQ(s->at(220, 235), 10);
  EXPECT_EQ(s->at(320, 135), 10);
  EXPECT_EQ(s->at(320, 335), 10);
  EXPECT_EQ(s->at(320, 235), 0);
  // Index i runs along the rows, 640 to each: i = 150820 is x = 420, y = 235, the rightmost point
  // of the circle.
  for (int i = 0; i < 640 * 480; ++i) {
    if (s->pixels()[i] == 10) {
      const double d = distance(i % 640, i / 640, 320, 235);
      EXPECT_NEAR(d, 100, 1.0) << i % 640 << "," << i / 640;
    }
  }
}

TEST(ScreenCircle, DegenerateArgumentsDrawNothingOrAPoint) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Values that are not finite, a negative radius and huge centres or radii must all return
  // without a mark. The radius of 3e6 is finite, but its outline passes far outside the screen.
  const CircleCase nothing[] = {{nan, 10, 5}, {10, 10, nan}, {10, 10, -1}, {inf, 10, 5},
                                {10, 10, inf}, {1e30f, 10, 5}, {320, 235, 1e30f}, {320, 235, 3e6f}};
  for (const CircleCase& c : nothing) {
    auto s = freshScreen();
    s->drawCircle(c.x, c.y, c.r, 10);
    EXPECT_EQ(countColour(*s, 10), 0) << c.x << "," << c.y << " r " << c.r;
  }
  auto s = freshScreen();
  s->drawCircle(50, 60, 0, 10);
  EXPECT_EQ(countColour(*s, 10), 1);
  EXPECT_EQ(s->at(50, 60), 10);
}

TEST(ScreenFill, StopsOnlyAtTheBorderColour) {
  auto s = freshScreen();
  s->drawBox(10, 10, 50, 50, 4);
  // The wall cuts the seed off from the right part of the box. A fill that took its own colour for
  // a boundary would leave x = 31 to 49 unpainted.
  for (int y = 11; y < 50; ++y) s->setPixel(30, y, 3);  // a wall already in the fill colour
  s->setPixel(20, 20, 6);                                // another colour is filled over
  s->setPixel(70, 70, 6);
  s->floodFill(15, 15, 3, 4);
  for (int y = 11; y < 50; ++y) {
    for (int x = 11; x < 50; ++x) ASSERT_EQ(s->at(x, y), 3) << x << "," << y;
  }
  EXPECT_EQ(s->at(10, 10), 4);
  EXPECT_EQ(s->at(9, 30), 0);
  EXPECT_EQ(s->at(70, 70), 6);
  // The inside runs from 11 to 49 both ways, and the total proves that nothing leaked out of the
  // box.
  EXPECT_EQ(countColour(*s, 3), 39 * 39);
}

TEST(ScreenFill, StaysInsideTheViewport) {
  auto s = freshScreen();
  s->setViewport(0, 0, 99, 99);
  // Nothing on the screen has the border colour 9, so the viewport's edges alone have to stop the
  // fill.
  s->floodFill(5, 5, 2, 9);
  EXPECT_EQ(countColour(*s, 2), 100 * 100);
  EXPECT_EQ(s->at(100, 0), 0);
  EXPECT_EQ(s->at(0, 100), 0);
}

TEST(ScreenFill, WholeScreenAndDegenerateSeeds) {
  auto s = freshScreen();
  s->floodFill(320, 240, 5, 15);  // every pixel, iteratively
  EXPECT_EQ(countColour(*s, 5), 640 * 480);
  s->floodFill(320, 240, 15, 15);  // fill colour equal to the border still ends
  EXPECT_EQ(countColour(*s, 15), 640 * 480);
  // The fill before this one left the whole screen at 15, which is what puts this seed on the
  // border colour.
  s->floodFill(10, 10, 3, 15);  // seed on the border colour: nothing
  s->floodFill(-1, 10, 3, 0);   // seed outside: nothing
  EXPECT_EQ(countColour(*s, 3), 0);
}

TEST(ScreenChanges, CountGrowsWithDrawingAndCursorMoves) {
  auto s = freshScreen();
  uint64_t last = s->changeCount();
  // Tells whether the count has risen since the last time it was asked, then takes the new count
  // as the mark. Each call therefore covers just the step before it, and asking twice in a row
  // gives false.
  const auto grew = [&] {
    const bool g = s->changeCount() > last;
    last = s->changeCount();
    return g;
  };
  s->locateText(2, 2, 0);
  EXPECT_TRUE(grew());
  s->printText("A");
  EXPECT_TRUE(grew());
  s->drawCircle(100, 100, 10, 3);
  EXPECT_TRUE(grew());
  s->floodFill(100, 100, 4, 3);
  EXPECT_TRUE(grew());
  s->clearScreen();
  EXPECT_TRUE(grew());
  EXPECT_FALSE(grew());
}

}  // namespace

namespace {

// The seeds in one call paint exactly what one call per seed paints, on a
// picture with several regions, pixels already of the fill colour, other
// colours to pass through and a viewport in force.
TEST(ScreenFill, EachSeedInOneCallEqualsOneCallPerSeed) {
  // Builds the same picture at each call, so both screens start equal. The dots take colours 3 to
  // 7, which include the fill colour 4.
  const auto picture = [] {
    auto s = freshScreen();
    s->setViewport(0, 0, 639, 469);
    s->drawCircle(320, 235, 230.4f, 10);
    s->drawCircle(100, 100, 40, 10);
    for (int x = 0; x < 640; x += 7) s->setPixel(x, (x * 13) % 470, 3 + x % 5);
    s->drawBox(500, 10, 630, 60, 10);
    return s;
  };
  // (2, 2) and (2, 323) lie in one region, so the later seed starts on ground already filled.
  const Screen::FillSeed seeds[] = {{2, 2}, {2, 323}, {638, 2}, {638, 323}, {100, 100}, {560, 30}};
  // With fill 10 the paint is itself the border colour: once a region is filled, a further seed in
  // it must do nothing, in one call as in several.
  for (const int fill : {0, 4, 10}) {
    auto one = picture(), each = picture();
    for (const auto& seed : seeds) one->floodFill(seed.x, seed.y, fill, 10);
    each->floodFillEach(seeds, fill, 10);
    EXPECT_TRUE(one->pixels() == each->pixels()) << "fill " << fill;
  }
}

}  // namespace
