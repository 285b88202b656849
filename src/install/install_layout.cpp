// The installation layout, relative to the executable's own directory.
#include "install/install_layout.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/files.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

// Finds the installed data and the window program from the directory of the running executable,
// and can replace this process with the window program. An empty directory means the place is
// unknown: no window program is then found and the data tail stays as given. Candidates are tested
// on disk in order and the first that fits is taken; a file error counts as not found.
bool isRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

std::string versionLine() { return std::string("skydraft ") + SKYDRAFT_VERSION; }

fs::path executableDirectory() {
  std::error_code ec;
  // On Linux this link leads to the running binary itself, whatever argv[0] says.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  return exe.parent_path();
}

fs::path windowProgram(const fs::path& exeDir) {
  if (exeDir.empty()) return {};
  for (const fs::path& candidate :
       {exeDir / "skydraft-window", exeDir / SKYDRAFT_BIN_TO_LIBEXEC / "skydraft-window"}) {
    if (isRegularFile(candidate) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

std::string dataDirTail(const std::string& commandLineTail, const fs::path& exeDir) {
  const bool noDataDir = commandLineTail.find_first_not_of(' ') == std::string::npos;
  if (!noDataDir || exeDir.empty()) return commandLineTail;
  // Data in the current directory goes before the installed copy.
  if (isRegularFile(resolveDosName("SKYDRAFT.DAT", "."))) return commandLineTail;
  // From bin/ for skydraft, from libexec/skydraft/ for the window program it
  // starts in its place.
  for (const char* toData : {SKYDRAFT_BIN_TO_DATA, SKYDRAFT_LIBEXEC_TO_DATA}) {
    const fs::path installed = fs::absolute(exeDir / toData).lexically_normal();
    // The closing "/" keeps makeDataDir from adding a "\".
    if (isRegularFile(resolveDosName("SKYDRAFT.DAT", installed))) return installed.string() + "/";
  }
  return commandLineTail;
}

int execWindowProgram(char** argv, const fs::path& exeDir) {
  const fs::path program = windowProgram(exeDir);
  if (program.empty()) {
    std::fprintf(stderr, "skydraft: the window program (skydraft-window) is not installed; "
                         "use --headless\n");
    return 1;
  }
  char* const original = argv[0];
  // argv needs writable characters, so the name is held in a string that lives past the execv
  // call.
  std::string name = program.string();
  argv[0] = name.data();
  ::execv(program.c_str(), argv);
  // execv returns only when it fails, so from here on the caller's argv is restored and the error
  // reported.
  argv[0] = original;
  reportError("cannot start " + name + ": " + std::strerror(errno));
  return 1;
}
