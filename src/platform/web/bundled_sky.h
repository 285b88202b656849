// The bundled sky's four files, embedded in the page's program (the source
// is generated at build time by cmake/EmbedFiles.cmake).
#pragma once

#include <array>
#include <string_view>

struct EmbeddedFile {
  const char* name;  // SKYDRAFT.DAT, .NAM, .CON, .LIN
  std::string_view bytes;
};

extern const std::array<EmbeddedFile, 4> kBundledSky;
