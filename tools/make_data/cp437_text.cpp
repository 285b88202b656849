// UTF-8 to code page 437 with transliteration of what CP437 lacks.
#include "cp437_text.h"

#include <optional>

#include "platform/code_page_437.h"

namespace make_data {
namespace {

// Base letters of U+00C0..U+017F, for the accented letters CP437 lacks.
constexpr const char* kLatinBase =
    "AAAAAAACEEEEIIII" "DNOOOOO*OUUUUYTs" "aaaaaaaceeeeiiii" "dnooooo/ouuuuyty"
    "AaAaAaCcCcCcCcDd" "DdEeEeEeEeEeGgGg" "GgGgHhHhIiIiIiIi" "IiJjJjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOo" "OoOoRrRrRrSsSsSs" "SsTtTtTtUuUuUuUu" "UuUuWwYyYZzZzZzs";

}  // namespace

std::string toCp437(const std::string& utf8, int& unknown) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const std::optional<char32_t> decoded = nextUtf8CodePoint(utf8, i);
    if (!decoded) {
      out += '?';
      ++unknown;
      continue;
    }
    const char32_t cp = *decoded;
    if (cp >= 0x20 && cp < 0x7F) {
      out += static_cast<char>(cp);
      continue;
    }
    if (cp == 0x200B || cp == 0x200E || cp == 0x200F || cp == 0xFEFF) continue;
    if (cp >= 0x80 && cp != 0x00A0) {
      if (const std::optional<unsigned char> code = unicodeToCp437(cp)) {
        out += static_cast<char>(*code);
        continue;
      }
    }
    if (cp >= 0x00C0 && cp <= 0x017F) {
      out += kLatinBase[cp - 0x00C0];
    } else if (cp == 0x00A0 || cp == 0x2009 || cp == 0x2002 || cp == 0x2003) {
      out += ' ';
    } else if (cp == 0x2018 || cp == 0x2019 || cp == 0x02BC) {
      out += '\'';
    } else if (cp == 0x201C || cp == 0x201D) {
      out += '\'';  // a double quote would start a quoted field when read back
    } else if (cp == 0x2010 || cp == 0x2013 || cp == 0x2014) {
      out += '-';
    } else {
      out += '?';
      ++unknown;
    }
  }
  return out;
}

}  // namespace make_data
