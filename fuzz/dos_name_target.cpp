// The DOS name resolver over a small fixed tree with case twins, a symlink
// loop, a dangling link, a FIFO and a plain file where a directory could be:
// each part of the name becomes one part of the path, equal to it ignoring
// case, the exact spelling whenever it exists.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_targets.h"
#include "platform/files.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

// The tree is made once per process, in a fresh temporary directory that is
// removed at exit.
const fs::path& tree() {
  static const fs::path base = [] {
    std::string pattern = (fs::temp_directory_path() / "skydraft-fuzz-dos-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    const fs::path b = pattern;
    for (const char* d : {"Data", "Data/Sub", "Mixed", "UPPER"}) fs::create_directories(b / d);
    for (const char* f : {"Data/SKYDRAFT.DAT", "Data/skydraft.dat", "Data/Sub/x", "Mixed/Ab",
                          "Mixed/ab", "Mixed/aB", "plain", "UPPER/FILE"}) {
      std::ofstream(b / f) << "x";
    }
    fs::create_symlink(b / "loop2", b / "loop1");
    fs::create_symlink(b / "loop1", b / "loop2");
    fs::create_symlink(b / "nowhere", b / "dangling");
    fs::create_directory_symlink(b / "Data", b / "link");
    if (::mkfifo((b / "pipe").c_str(), 0600) != 0) std::abort();
    static struct Cleanup {
      fs::path dir;
      ~Cleanup() {
        std::error_code ec;
        fs::remove_all(dir, ec);
      }
    } cleanup{b};
    return b;
  }();
  return base;
}

bool standsThere(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

}  // namespace

int fuzz::dosName(const uint8_t* data, std::size_t size) {
  std::string name(reinterpret_cast<const char*>(data), size);
  // Names come from the command line and fixed file names, which cannot
  // hold a NUL; absolute names would walk the whole host.
  if (name.find('\0') != std::string::npos || name.size() > 4096) return 0;
  name.erase(0, std::min(name.find_first_not_of("\\/"), name.size()));

  // ".." would climb out of the tree and list the host's directories.
  for (std::size_t at = name.find(".."); at != std::string::npos; at = name.find("..", at + 1)) {
    const bool starts = at == 0 || name[at - 1] == '\\' || name[at - 1] == '/';
    const bool ends = at + 2 == name.size() || name[at + 2] == '\\' || name[at + 2] == '/';
    if (starts && ends) return 0;
  }
  const fs::path& base = tree();
  const fs::path result = resolveDosName(name, base);

  std::vector<std::string> parts;
  for (std::size_t pos = 0; pos <= name.size();) {
    const std::size_t end = std::min(name.find_first_of("\\/", pos), name.size());
    if (end > pos) parts.push_back(name.substr(pos, end - pos));
    pos = end + 1;
  }
  std::vector<std::string> got;
  if (!parts.empty()) {
    // Compared part by part, "." and ".." included.
    std::string text = result.string();
    FUZZ_CHECK(text.compare(0, base.string().size(), base.string()) == 0);
    text.erase(0, base.string().size());
    for (std::size_t pos = 0; pos <= text.size();) {
      const std::size_t end = std::min(text.find('/', pos), text.size());
      if (end > pos) got.push_back(text.substr(pos, end - pos));
      pos = end + 1;
    }
  } else {
    FUZZ_CHECK(result == base);
  }
  FUZZ_CHECK(got.size() == parts.size());
  fs::path prefix = base;
  bool prefixExists = true;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    FUZZ_CHECK(sameIgnoringCase(got[k], parts[k]));
    if (prefixExists && standsThere(prefix / parts[k])) FUZZ_CHECK(got[k] == parts[k]);
    prefix /= got[k];
    prefixExists = prefixExists && standsThere(prefix);
  }
  return 0;
}
