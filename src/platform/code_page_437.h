// Code page 437, the character set of the screen and the data files: the
// Unicode character of each code, the way back, and a UTF-8 decoder.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The Unicode character code `code` stands for, with the graphic characters
// for the control codes 1..31 and 127 (16 is U+25BA, 18 U+2195); 0 gives 0.
char32_t cp437ToUnicode(unsigned char code);

// The code of a Unicode character: itself below 128, else the code page 437
// code that shows it (Greek beta and mu as the sharp s and micro sign), or
// nullopt when the code page has none.
std::optional<unsigned char> unicodeToCp437(char32_t cp);

// Decodes the UTF-8 sequence at text[pos] and moves pos past it; a malformed,
// truncated, overlong or surrogate sequence gives nullopt and skips one byte.
std::optional<char32_t> nextUtf8CodePoint(std::string_view text, std::size_t& pos);

// Text of the data files (code page 437) as UTF-8: each code becomes the
// character the screen shows for it (the control codes their graphic forms).
std::string cp437ToUtf8(std::string_view text);
