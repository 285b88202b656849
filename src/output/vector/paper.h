// Paper sizes for the vector pages: the three the command line names, and the
// system's default from libpaper.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct Paper {
  std::string name;
  double width = 0, height = 0;  // points, portrait
};

// "a4", "letter" or "a3" (any letter case); nullopt for any other name.
std::optional<Paper> namedPaper(std::string_view name);

// The system's default paper (libpaper: PAPERSIZE, PAPERCONF, /etc/papersize),
// A4 when it names none that libpaper knows.
Paper systemPaper();

// `name` when it is set, else the system's default.
Paper paperFor(std::string_view name);
