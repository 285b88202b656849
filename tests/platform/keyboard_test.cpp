// pollKey, the number prompt and its number syntax, and the shared key names.
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "platform/fake_host.h"
#include "platform/key_codes.h"
#include "platform/key_names.h"
#include "platform/mouse_driver.h"
#include "platform/screen.h"
#include "support/screen_text.h"

namespace {

// Runs Keyboard against a scripted FakeHost: a test queues events on the host, calls pollKey or
// inputNumber, then checks the result, the text and cursor on the Screen and what the host
// recorded per poll. The members are declared in the order they depend on each other, because
// mouse is built from host, and keys from host, screen and mouse. The number syntax, key name and
// code page tests call plain functions and need no Rig.
struct Rig {
  explicit Rig(bool pointer = false) : host(pointer), mouse(host), keys(host, screen, mouse) {}
  FakeHost host;
  Screen screen;
  MouseDriver mouse;
  Keyboard keys;
};

TEST(PollKey, ReturnsEachEventOnceThenEndOfInput) {
  Rig r;
  // nothing() scripts a poll that finds no key while input is still open, so an empty string alone
  // does not mean the end; endOfInput tells the two apart.
  r.host.key("a").nothing().key(extendedKey(kScanF1));
  EXPECT_EQ(r.keys.pollKey(), "a");
  EXPECT_EQ(r.keys.pollKey(), "");
  EXPECT_FALSE(r.keys.endOfInput());
  // The length is given because the string starts with a NUL, which would otherwise end it at
  // once. The second byte, ';', is 59, the scan code of F1.
  EXPECT_EQ(r.keys.pollKey(), std::string("\0;", 2));
  EXPECT_FALSE(r.keys.endOfInput());
  EXPECT_EQ(r.keys.pollKey(), "");
  EXPECT_TRUE(r.keys.endOfInput());
  EXPECT_EQ(r.keys.pollKey(), "");
  EXPECT_TRUE(r.keys.endOfInput());
}

// Each poll counts one, and the time a poll waited counts one per 150 us;
// what is left of a wait below 150 us is carried to the next one.
TEST(PollKey, PollsElapsedCountTheTimeThePollsWaited) {
  using std::chrono::microseconds;
  Rig r;
  r.host.nothing(2)
      .waited(microseconds(1000))
      .waited(microseconds(150))
      .waited(microseconds(50))
      .waited(microseconds(-5));
  // The 1000 us wait adds 1 for the poll and 6 for 900 us, giving 9 with 100 us left over. Then
  // 100 + 150 gives 1 more and leaves 100 (11), and 100 + 50 uses up the rest (13). A negative
  // wait adds nothing beyond the poll itself (14).
  const unsigned long long expected[] = {1, 2, 9, 11, 13, 14};
  for (const unsigned long long e : expected) {
    r.keys.pollKey();
    EXPECT_EQ(r.keys.pollsElapsed(), e);
  }
}

TEST(PollKey, PressReachesTheDriverBeforeALaterKey) {
  Rig r(true);
  r.host.press(100, 200).key("x");
  int16_t ax = 0, bx = 0, cx = 0, dx = 0;
  r.mouse.mouseCall(ax, bx, cx, dx);  // reset

  // The press takes up a poll of its own and returns no key, so the program can ask the driver
  // about it before it sees "x".
  EXPECT_EQ(r.keys.pollKey(), "");
  // bx selects the button on input and the reset has written to it, so it must go back to 0 to ask
  // for the left button.
  ax = 5, bx = 0;
  r.mouse.mouseCall(ax, bx, cx, dx);
  EXPECT_EQ(bx, 1);
  EXPECT_EQ(cx, 100);
  EXPECT_EQ(dx, 200);
  EXPECT_EQ(r.keys.pollKey(), "x");
}

TEST(PollKey, TellsTheHostWhetherAnythingWasDrawn) {
  Rig r;
  r.host.nothing(4);
  r.keys.pollKey();  // first poll: the host has never seen this screen
  r.keys.pollKey();
  // One drawn pixel raises the flag for the next poll only; the poll after that reports false
  // again.
  r.screen.setPixel(1, 1, 3);
  r.keys.pollKey();
  r.keys.pollKey();
  EXPECT_EQ(r.host.drewFlags, (std::vector<bool>{true, false, true, false}));
}

// For refused texts the value column is filler and is not compared.
struct NumberCase {
  const char* text;
  bool accepted;
  float value;
};

TEST(ParseBasicNumber, AcceptsBasicSyntaxAndRefusesTheRest) {
  // Too large and too small are treated differently: 1e39 is refused, while 1e-50 is accepted as
  // 0. D works as an exponent letter like E, so 2D2 is 200.
  const NumberCase cases[] = {
      {"0", true, 0.0f},        {"12", true, 12.0f},       {"-12.5", true, -12.5f},
      {"+3", true, 3.0f},       {".5", true, 0.5f},        {"-.5", true, -0.5f},
      {"5.", true, 5.0f},       {"  7  ", true, 7.0f},     {"\t7\t", true, 7.0f},
      {"1E3", true, 1000.0f},   {"1e-2", true, 0.01f},     {"2D2", true, 200.0f},
      {"2d+2", true, 200.0f},   {"1.5E+1", true, 15.0f},   {"1e-50", true, 0.0f},
      {"3.4e38", true, 3.4e38f}, {"007", true, 7.0f},
      // One rounding, straight to the nearest single: through a double this
      // lands on 1.0 (the double is exactly halfway between two singles).
      {"1.0000000596046447753906251", true, 1.00000012f},
      {"1.00000005960464477539062", true, 1.0f},
      {"3.40282356e38", true, 3.40282347e38f},  // rounds down to the largest single
      {"1e-45", true, 1e-45f},
      {"", false, 0},           {" ", false, 0},           {".", false, 0},
      {"-", false, 0},          {"+.", false, 0},          {"nan", false, 0},
      {"inf", false, 0},        {"-inf", false, 0},        {"infinity", false, 0},
      {"0x10", false, 0},       {"1e", false, 0},          {"1e+", false, 0},
      {"e5", false, 0},         {"1.2.3", false, 0},       {"--1", false, 0},
      {"+-1", false, 0},        {"1e39", false, 0},        {"-1e39", false, 0},
      {"1 2", false, 0},        {"12a", false, 0},         {"1,5", false, 0},
      {"1E2.5", false, 0},      {"1e400", false, 0},
  };
  for (const NumberCase& c : cases) {
    // No accepted case expects -99, so this start value shows both that a refusal leaves the
    // output alone and that a success writes it.
    float value = -99.0f;
    EXPECT_EQ(parseBasicNumber(c.text, value), c.accepted) << '"' << c.text << '"';
    if (c.accepted) {
      // The comparison is exact on purpose, since the rounding cases differ by a single float
      // step.
      EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    } else {
      EXPECT_EQ(value, -99.0f) << '"' << c.text << '"';
    }
  }
}

TEST(InputNumber, EchoesBackspacesAndEndsOnTheSameLine) {
  Rig r;
  r.screen.setTextColor(14);
  r.screen.locateText(10, 1, 0);
  // Backspace takes the 2 away, the arrow key is ignored and the empty poll does not end the
  // entry, so the line becomes "1" + "5.5".
  r.host.type("12").key(std::string(1, kKeyBackspace)).key(extendedKey(kScanLeft));
  r.host.nothing().type("5.5").key(std::string(1, kKeyEnter));
  EXPECT_EQ(r.keys.inputNumber("W? "), 15.5f);
  EXPECT_EQ(textAt(r.screen, 10, 1, 10), "W? 15.5   ");
  // Column 3 is left out because it holds the blank at the end of the prompt.
  for (int column : {1, 2, 4, 5, 6, 7}) EXPECT_EQ(cellColour(r.screen, 10, column), 14) << column;
  EXPECT_EQ(r.screen.cursorRow(), 10);
  // The prompt fills columns 1 to 3 and "15.5" columns 4 to 7, so the cursor rests on 8. Enter on
  // an accepted number does not move to the next row.
  EXPECT_EQ(r.screen.cursorColumn(), 8);
  EXPECT_FALSE(r.screen.cursorShown());
  EXPECT_EQ(textAt(r.screen, 11, 1, 20), std::string(20, ' '));
}

TEST(InputNumber, ShowsTheCursorWhileEditing) {
  Rig r;
  r.screen.locateText(5, 3, 0);
  r.host.key("4");  // then end of input
  // The 4 stays on screen but counts for nothing: without Enter the unfinished line is dropped and
  // the result is 0.
  EXPECT_EQ(r.keys.inputNumber("N"), 0.0f);
  // One entry per poll: the first delivers the 4, the second finds the end of input.
  EXPECT_EQ(r.host.cursorAtPoll, (std::vector<bool>{true, true}));
  EXPECT_EQ(textAt(r.screen, 5, 3, 2), "N4");
  EXPECT_FALSE(r.screen.cursorShown());
  EXPECT_EQ(r.screen.cursorColumn(), 5);
}

TEST(InputNumber, BackspaceNeverErasesThePrompt) {
  Rig r;
  r.screen.locateText(3, 1, 0);
  r.host.key(std::string(1, kKeyBackspace)).key(std::string(1, kKeyBackspace));
  r.host.key(std::string(1, kKeyEnter));
  EXPECT_EQ(r.keys.inputNumber("AB: "), 0.0f);
  EXPECT_EQ(textAt(r.screen, 3, 1, 4), "AB: ");
  EXPECT_EQ(r.screen.cursorColumn(), 5);
}

TEST(InputNumber, RedoFromStartThenThePromptAgain) {
  Rig r;
  r.screen.locateText(10, 1, 0);
  // A refused line, unlike an accepted one, does advance: the bad text stays on row 10, the
  // message goes to row 11 and the new prompt to row 12.
  r.host.type("1.2.3").key(std::string(1, kKeyEnter)).type("-8").key(std::string(1, kKeyEnter));
  EXPECT_EQ(r.keys.inputNumber("? "), -8.0f);
  EXPECT_EQ(textAt(r.screen, 10, 1, 8), "? 1.2.3 ");
  EXPECT_EQ(textAt(r.screen, 11, 1, 16), "Redo from start ");
  EXPECT_EQ(textAt(r.screen, 12, 1, 5), "? -8 ");
  EXPECT_EQ(r.screen.cursorRow(), 12);
}

TEST(InputNumber, EmptyLineGivesZero) {
  // parseBasicNumber refuses blank text, so the prompt has to treat a blank line as 0 itself
  // instead of asking again.
  for (const char* typed : {"", "   "}) {
    Rig r;
    r.host.type(typed).key(std::string(1, kKeyEnter)).key("9");
    EXPECT_EQ(r.keys.inputNumber("? "), 0.0f) << '"' << typed << '"';
    EXPECT_EQ(r.keys.pollKey(), "9") << "the prompt read past its Enter";
  }
}

TEST(InputNumber, EndOfInputReturnsAtOnceEvenAfterARefusal) {
  Rig r;
  r.screen.locateText(10, 1, 0);
  r.host.type("xyz").key(std::string(1, kKeyEnter));  // refused, then input ends
  EXPECT_EQ(r.keys.inputNumber("? "), 0.0f);
  EXPECT_TRUE(r.keys.endOfInput());
  EXPECT_EQ(r.host.drewFlags.size(), 5u);  // 4 keys and the poll that found the end
  // Row 13 stays blank because the end of input is not taken as another refused line, which would
  // print a second message there.
  EXPECT_EQ(textAt(r.screen, 13, 1, 15), std::string(15, ' '));

  // Already ended: one poll, no loop.
  EXPECT_EQ(r.keys.inputNumber("? "), 0.0f);
  EXPECT_EQ(r.host.drewFlags.size(), 6u);
}

TEST(InputNumber, EchoStopsAtTheLastColumn) {
  Rig r;
  r.screen.locateText(20, 75, 0);
  r.host.type("1234567890").key(std::string(1, kKeyEnter));
  // Digits past column 80 are dropped from the value as well as from the echo, so the number
  // returned is the one the user can see.
  EXPECT_EQ(r.keys.inputNumber("?"), 12345.0f);  // columns 76 to 80
  EXPECT_EQ(textAt(r.screen, 20, 75, 6), "?12345");
  EXPECT_EQ(textAt(r.screen, 21, 1, 10), std::string(10, ' '));
  EXPECT_EQ(r.screen.cursorRow(), 20);
}

TEST(InputNumber, BackspaceFromTheLastColumn) {
  Rig r;
  r.screen.locateText(20, 78, 0);
  // 9 and 8 fill columns 79 and 80, and 7 and 6 are dropped. Backspace must then remove the 8 in
  // the last column, not the 9 before it, so the added 1 makes 91.
  r.host.type("9876").key(std::string(1, kKeyBackspace)).type("1").key(std::string(1, kKeyEnter));
  EXPECT_EQ(r.keys.inputNumber("?"), 91.0f);
  EXPECT_EQ(textAt(r.screen, 20, 78, 3), "?91");
  EXPECT_EQ(textAt(r.screen, 21, 1, 3), "   ");
}

TEST(KeyNames, EveryNameGivesItsDosString) {
  // The expected values are std::string because an extended key starts with a NUL, which a plain C
  // string would lose. The last three rows show that case is ignored.
  const std::pair<const char*, std::string> names[] = {
      {"Enter", "\r"},     {"Esc", "\x1b"},    {"Space", " "},   {"Tab", "\t"},
      {"Backspace", "\b"}, {"Del", extendedKey(83)},   {"Home", extendedKey(71)},
      {"Up", extendedKey(72)},     {"Down", extendedKey(80)},   {"Left", extendedKey(75)},
      {"Right", extendedKey(77)},  {"PgUp", extendedKey(73)},   {"PgDn", extendedKey(81)},
      {"F1", extendedKey(59)},  {"F2", extendedKey(60)},  {"F3", extendedKey(61)},
      {"F4", extendedKey(62)},  {"F5", extendedKey(63)},  {"F6", extendedKey(64)},
      {"F7", extendedKey(65)},  {"F8", extendedKey(66)},  {"F9", extendedKey(67)},
      {"F10", extendedKey(68)}, {"Alt+F1", extendedKey(104)}, {"Alt+F2", extendedKey(105)},
      {"enter", "\r"},     {"PGDN", extendedKey(81)},    {"alt+f2", extendedKey(105)},
  };
  for (const auto& [name, expected] : names) {
    EXPECT_EQ(keyStringForName(name), expected) << name;
  }
  // Matching is otherwise strict: a trailing blank, a blank in place of the plus sign and a bare
  // letter are all refused.
  for (const char* unknown : {"", "F11", "F0", "Alt+F3", "Return", "A", "Alt F1", "Enter "}) {
    EXPECT_EQ(keyStringForName(unknown), std::nullopt) << unknown;
  }
}

TEST(KeyNames, Utf8TextToCodePage437) {
  const std::pair<std::string, std::string> cases[] = {
      {"ORI 12", "ORI 12"},
      {"\xC3\xA9\xC3\x84", "\x82\x8E"},     // e acute, A umlaut
      {"45\xC2\xB0", "45\xF8"},             // degree sign
      {"\xE2\x82\xAC\xE2\x98\x83!", "!"},     // euro, snowman: no CP437 form
      {"\xCE\xB1\xCE\xB2", "\xE0\xE1"},     // alpha, beta as sharp s
      {"a\xC3(b", "a(b"},                   // broken sequence dropped
      {"\xC0\x80x", "x"},                   // overlong NUL dropped
      {"z\xE2\x82", "z"},                   // truncated at the end
      {"\xE2\x95\x94", "\xC9"},             // box corner
  };
  for (const auto& [text, expected] : cases) {
    // Characters without a CP437 form vanish with no placeholder. A broken sequence loses only its
    // bad byte: the "(" after \xC3 is read again as a character of its own.
    EXPECT_EQ(utf8ToCp437(text), expected) << text;
  }
}

}  // namespace
