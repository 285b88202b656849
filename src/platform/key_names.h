// The key names and the text conversion every host uses to turn device input
// into DOS key strings, so the window and the headless host share one table.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The DOS key string of a named key: Enter Esc Space Tab Backspace Del Home
// Up Down Left Right PgUp PgDn F1..F10 Alt+F1 Alt+F2, in any letter case.
// nullopt for any other name.
std::optional<std::string> keyStringForName(std::string_view name);

// UTF-8 text as code page 437 bytes; characters without a code page 437 form
// (and malformed sequences) are left out.
std::string utf8ToCp437(std::string_view text);
