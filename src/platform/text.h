// Small text helpers used across the program: ASCII case folding, a
// case-blind compare, the centring of a line on the 80-column grid and the
// quoting of outside text in messages.
#pragma once

#include <string>
#include <string_view>

// a-z made A-Z; every other byte unchanged.
inline char upperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string upperAscii(std::string_view text);

// Equal when they differ only in the case of ASCII letters.
bool sameIgnoringCase(std::string_view a, std::string_view b);

// The column at which a line leaving `freeColumns` columns free is centred:
// freeColumns / 2 rounded half to even, never left of column 1.
int centredColumn(int freeColumns);

// `text` as a message may quote it: control characters written as \xNN, and
// when it is longer than `limit` bytes only its start (cut on a character
// boundary) followed by "..." and its length, so a message stays one short
// line whatever it quotes.
std::string shownInMessage(std::string_view text, std::size_t limit = 64);

// `text` made safe to write to a terminal: C0 controls, DEL and bytes that
// are not well-formed UTF-8 as \xNN, C1 controls (U+0080-U+009F) as \uNNNN,
// everything else as it is; a line end is a control too. Every piece of
// outside text (a path, an option, a script token) reaches standard error
// through this, so nothing it holds can steer the terminal.
std::string terminalSafe(std::string_view text);

// "skydraft: " and `message` made terminalSafe on standard error, one line.
void reportError(std::string_view message);
