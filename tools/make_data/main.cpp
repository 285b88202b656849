// skydraft_make_data SHARED_DATA_DIR OUT_DIR: writes SKYDRAFT.DAT, .NAM, .CON
// and .LIN from the raw sources, deterministically, with CR LF line ends.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "bright_star_catalogue.h"
#include "sky_files.h"

namespace {

// Parses one whole file into `out`. Both failures are reported here, so the caller only has to
// return its exit code.
bool readJson(const std::string& path, nlohmann::json& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "skydraft_make_data: cannot open " << path << "\n";
    return false;
  }
  // The false argument turns parse exceptions off: a syntax error yields a discarded value, which
  // the next test catches. Only errors of layout are left to throw later, in buildSkyFiles.
  out = nlohmann::json::parse(in, nullptr, false);
  if (out.is_discarded()) {
    std::cerr << "skydraft_make_data: " << path << " is not valid JSON\n";
    return false;
  }
  return true;
}

bool writeLines(const std::string& path, const std::vector<std::string>& lines) {
  // Binary mode keeps the CR LF written below as it is; text mode on Windows would expand the LF
  // again.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const auto& line : lines) out << line << "\r\n";
  // Closing first flushes the buffer, so a disk that fills up on the last block still shows in the
  // stream state tested next.
  out.close();
  if (!out) {
    std::cerr << "skydraft_make_data: cannot write " << path << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 means wrong usage; every later failure returns 1.
  if (argc != 3) {
    std::cerr << "usage: skydraft_make_data SHARED_DATA_DIR OUT_DIR\n";
    return 2;
  }
  const std::string in = std::string(argv[1]) + "/";
  const std::string outDir = std::string(argv[2]) + "/";
  std::vector<make_data::BscStar> bsc;
  std::string error;
  if (!make_data::readBsc(in + "bsc5.dat", bsc, error)) {
    std::cerr << "skydraft_make_data: " << error << "\n";
    return 1;
  }
  // Must run before buildSkyFiles: starIdentifier depends on the marks, and the star records,
  // figures and names all go by those identifiers. prefixFor uses the same kSamePlaceDeg.
  make_data::markLetterGroups(bsc, make_data::kSamePlaceDeg);
  nlohmann::json names, constellations, lines;
  if (!readJson(in + "starnames.json", names) ||
      !readJson(in + "constellations.json", constellations) ||
      !readJson(in + "constellations.lines.json", lines)) {
    return 1;
  }
  make_data::SkyFiles files;
  make_data::Summary s;
  // The builder reads the JSON with at() and get(), which throw on a missing key or a wrong type.
  // Other problems come back as false with `error` set.
  try {
    if (!make_data::buildSkyFiles(bsc, names, constellations, lines, files, s, error)) {
      std::cerr << "skydraft_make_data: " << error << "\n";
      return 1;
    }
  } catch (const nlohmann::json::exception& e) {
    std::cerr << "skydraft_make_data: unexpected JSON layout: " << e.what() << "\n";
    return 1;
  }
  // Nothing is written until all four files have been built, so bad sources leave existing output
  // untouched. A write failure stops the chain, but files already written stay.
  if (!writeLines(outDir + "SKYDRAFT.DAT", files.dat) ||
      !writeLines(outDir + "SKYDRAFT.NAM", files.nam) ||
      !writeLines(outDir + "SKYDRAFT.CON", files.con) ||
      !writeLines(outDir + "SKYDRAFT.LIN", files.lin)) {
    return 1;
  }
  // Measured without the CR LF that writeLines adds.
  size_t longest = 0;
  for (const auto& l : files.lin) longest = std::max(longest, l.size());
  std::printf("SKYDRAFT.DAT: %d stars (%d used by figures, %d of them V >= 5.0)\n", s.stars,
              s.figureStars, s.figureStarsFainterThan5);
  std::printf("SKYDRAFT.NAM: %d entries (%d named stars left out)\n", s.nameEntries,
              s.namedStarsLeftOut);
  std::printf("SKYDRAFT.CON: %d constellations, %d headings\n", s.constellations, s.headings);
  std::printf("SKYDRAFT.LIN: %d figures, %d vertices, %d dropped, %d one-star chains dropped, "
              "longest record %zu\n",
              s.figures, s.figureVertices, s.verticesDropped, s.chainsDropped, longest);
  for (const auto& d : s.droppedDetails) std::printf("  dropped %s\n", d.c_str());
  if (s.unknownCharacters) std::printf("characters without a CP437 form: %d\n", s.unknownCharacters);
  return 0;
}
