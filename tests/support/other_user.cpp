// A world-traversable private tree for tests that act as the user nobody.
#include "support/other_user.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// True when others may search every directory from the root down to `dir`.
bool othersCanReach(const fs::path& dir) {
  std::error_code ec;
  // Symbolic links are resolved first, so the parents walked below are the directories a lookup
  // really passes through. A path that does not exist fails here.
  const fs::path real = fs::canonical(dir, ec);
  if (ec) return false;
  // For /var/tmp this checks /var/tmp, /var and /, in that order. The root test must end the walk,
  // because the root's parent path is the root itself.
  for (fs::path p = real;; p = p.parent_path()) {
    struct stat info {};
    if (::stat(p.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || (info.st_mode & S_IXOTH) == 0) {
      return false;
    }
    if (p == p.root_path()) return true;
  }
}

}  // namespace

OtherUserTree makeOtherUserTree(const fs::path& executable, std::string& why) {
  std::vector<fs::path> bases;
  if (const char* t = std::getenv("TMPDIR"); t != nullptr && *t != '\0') bases.emplace_back(t);
  for (const char* b : {"/tmp", "/var/tmp", "/dev/shm"}) bases.emplace_back(b);
  for (const fs::path& base : bases) {
    if (!othersCanReach(base)) continue;
    std::string pattern = (base / "skydraft-other-user-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in `pattern`, so the tree's paths can be built
    // only after it succeeds.
    if (::mkdtemp(pattern.data()) == nullptr) continue;
    OtherUserTree tree{pattern, fs::path(pattern) / "bin" / "skydraft"};
    std::error_code ec;
    fs::create_directory(tree.root / "bin", ec);
    fs::copy_file(executable, tree.executable, ec);
    // mkdtemp creates the directory with mode 0700, which would keep nobody out. chmod sets the
    // exact mode whatever the umask.
    if (!ec && ::chmod(tree.root.c_str(), 0755) == 0 &&
        ::chmod((tree.root / "bin").c_str(), 0755) == 0 &&
        ::chmod(tree.executable.c_str(), 0755) == 0) {
      return tree;
    }
    // A half-made tree is removed before the next base is tried.
    fs::remove_all(tree.root, ec);
  }
  why = "no temporary directory the user nobody can reach (TMPDIR, /tmp, /var/tmp, /dev/shm)";
  return {};
}

std::string cannotActAsAnotherUser() {
  if (::geteuid() != 0) return "switching to another user needs root";
  if (::getpwnam("nobody") == nullptr) return "there is no user nobody";
  if (::access("/usr/bin/setpriv", X_OK) != 0) return "setpriv is not installed";
  return {};
}
