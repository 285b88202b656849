// Fixture directories written under the system's temporary directory.
#include "support/fixture_dir.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

namespace {

// The fixture directories this process made, removed when it exits. A child
// it forks and that exits normally inherits the list but leaves them alone.
class MadeDirectories {
 public:
  void add(const std::filesystem::path& dir) { paths_.insert(dir); }
  ~MadeDirectories() {
    if (::getpid() != owner_) return;
    for (const auto& dir : paths_) {
      std::error_code ignored;
      std::filesystem::remove_all(dir, ignored);
    }
  }

 private:
  pid_t owner_ = ::getpid();
  std::set<std::filesystem::path> paths_;
};

MadeDirectories& madeDirectories() {
  static MadeDirectories made;
  return made;
}

}  // namespace

std::string readFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::filesystem::path makeFixtureDir(
    const std::string& name, std::initializer_list<std::pair<const char*, std::string>> files) {
  // One directory per process: tests run in parallel processes, and one must
  // never remove another's files while it loads them.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("skydraft-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  madeDirectories().add(dir);
  for (const auto& [file, content] : files) {
    std::ofstream(dir / file, std::ios::binary) << content;
  }
  return dir;
}

std::filesystem::path makeFixtureSky() {
  const std::string stars =
      "ALPUMA 11037+6145  1.8 04301\r\n"
      "BETUMA 11018+5623  2.4 04295\r\n"
      "GAMUMA 11538+5342  2.4 04554\r\n"
      "DELUMA 12154+5702  3.3 04660\r\n"
      "EPSUMA 12540+5558  1.8 04905\r\n"
      "ZETUMA 13240+5456  2.2 05054\r\n"
      "ETAUMA 13476+4919  1.9 05191\r\n"
      "ALPLYR 18369+3847  0.0 07001\r\n"
      "ALPORI 05552+0724  0.5 02061\r\n";
  return makeFixtureDir("sky", {{"SKYDRAFT.DAT", stars},
                                {"SKYDRAFT.NAM", "ALPUMA Dubhe\r\nALPLYR Vega\r\n"},
                                {"SKYDRAFT.CON", "UMA Ursa Major *\r\nLYR Lyra *\r\n"},
                                {"SKYDRAFT.LIN", "UMA:ALP-BET-GAM-DEL-ALP.\r\n"}});
}
