// The skydraft executable itself: options, exit statuses and the screenshot.
#include <elf.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/png_read.h"

namespace {

namespace fs = std::filesystem;

// Runs skydraft from the source directory with `arguments`; its exit status.
int runSkydraftExe(const std::string& arguments) {
  const std::string command = std::string("cd '") + SKYDRAFT_SOURCE_DIR + "' && '" + SKYDRAFT_EXE +
                              "' " + arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLine, HeadlessScreenshotIsTheFirstChart) {
  const fs::path shot = fs::temp_directory_path() / "skydraft-command-line-first.png";
  fs::remove(shot);
  ASSERT_EQ(runSkydraftExe("--headless --screenshot '" + shot.string() + "' data"), 0);
  const auto pixels = readPngIndices(shot);
  const auto golden = readPngIndices(fs::path(SKYDRAFT_SOURCE_DIR) / "tests/golden/first_chart.png");
  ASSERT_TRUE(pixels && golden);
  EXPECT_TRUE(*pixels == *golden);
  fs::remove(shot);
}

TEST(CommandLine, ExitStatuses) {
  const struct {
    const char* arguments;
    int status;
  } cases[] = {
      {"--help", 0},
      {"--version", 0},
      {"--headless --keys 'Enter Esc' data", 0},
      {"--headless nowhere", 1},            // File not found
      {"--bogus data", 2},                  // unknown option
      {"--keys Enter data", 2},             // a script needs --headless
      {"--headless --keys 'F11' data", 2},  // unknown key name
      {"--headless --keys 'click 5' data", 2},
      {"--headless --script /nonexistent/script data", 2},
      {"--headless --scale 0 data", 2},
      {"--headless --printer LPT1: data", 2},  // not a destination
      {"--headless --printer lp:-x data", 2},  // a queue name read as an option
      {"--headless --printer", 2},
      {"--headless --printer png:/dev/null/x.png --keys 'Enter' data", 0},
      {"--headless --observer 52.5N,13.4E --at 2026-12-24T21:00+01:00 --keys '+ N' data", 0},
      {"--headless --observer 52.5N,13.4E --keys 'Enter' data", 0},  // now
      {"--headless --at 2026-12-24T21:00Z data", 2},                 // --at alone
      {"--headless --observer 91,0 data", 2},
      {"--headless --observer 52.5N data", 2},
      {"--headless --observer 0,0 --at 2026-12-24T21:00 data", 2},   // no zone
      {"--headless --observer 0,0 --at 3001-01-01T00:00Z data", 2},  // past the theory
      {"--headless --observer", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(runSkydraftExe(c.arguments), c.status) << c.arguments;
}

// What a command prints on standard output and standard error together.
std::string outputOf(const std::string& command) {
  std::string out;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

TEST(CommandLine, BadPlaceOrTimeSaysWhichPart) {
  const std::string exe = std::string("'") + SKYDRAFT_EXE + "' --headless ";
  const struct {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"--observer 52.5N,200E data", "--observer: the longitude must be from 180W to 180E"},
      {"--observer 52.5X,13E data", "--observer: the latitude \"52.5X\""},
      {"--observer 0,0 --at 2026-02-30T21:00Z data", "--at: the day must be 01 to 28"},
      {"--observer 0,0 --at 0999-01-01T00:00Z data", "range of the planetary theory"},
      {"--at 2026-12-24T21:00Z data", "--at needs --observer"},
  };
  for (const auto& c : cases) {
    const std::string out = outputOf(exe + c.arguments + " 2>&1");
    EXPECT_NE(out.find(c.message), std::string::npos) << c.arguments << ":\n" << out;
  }
}

TEST(CommandLine, HelpAndVersion) {
  const std::string exe = std::string("'") + SKYDRAFT_EXE + "'";
  const std::string version = outputOf(exe + " --version");
  EXPECT_EQ(version.rfind("skydraft ", 0), 0u) << version;
  EXPECT_EQ(version.back(), '\n');
  const std::string help = outputOf(exe + " --help");
  for (const char* option : {"--headless", "--script", "--keys", "--screenshot", "--mouse",
                             "--scale", "--observer", "--at", "--help", "--version", "DATADIR"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

// True when the ELF executable at `path` names no program interpreter: it is
// statically linked and maps no shared object at all.
bool linkedStatically(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  Elf64_Ehdr header{};
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return false;
  for (int i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr segment{};
    in.seekg(static_cast<std::streamoff>(header.e_phoff + i * header.e_phentsize));
    if (!in.read(reinterpret_cast<char*>(&segment), sizeof segment)) return false;
    if (segment.p_type == PT_INTERP) return false;
  }
  return true;
}

// A headless run must not pay for, or depend on, the window. The normal
// build links it statically, so it loads no shared object; a sanitizer build
// links it dynamically, and then the dynamic loader's own record of every
// object it maps (dlopen included) names no SDL, X11, Wayland or sound
// library. The window program is the control: the same record shows SDL
// there, so the check can see what it looks for.
TEST(CommandLine, HeadlessRunMapsNoWindowOrSoundLibrary) {
  const std::string run = std::string("cd '") + SKYDRAFT_SOURCE_DIR + "' && LD_DEBUG=files '";
  const std::string headless =
      outputOf(run + SKYDRAFT_EXE + "' --headless --keys 'idle 5' data 2>&1 >/dev/null");
  if (linkedStatically(SKYDRAFT_EXE)) {
    EXPECT_EQ(headless.find("file="), std::string::npos) << headless;
  } else {
    ASSERT_NE(headless.find("libc.so"), std::string::npos) << "no loader record:\n" << headless;
  }
  for (const char* library : {"libSDL2", "libX11", "libxcb", "libwayland", "libasound",
                              "libpulse", "libGL", "libEGL", "libdbus"}) {
    EXPECT_EQ(headless.find(library), std::string::npos) << library << " was loaded";
  }
#ifdef SKYDRAFT_WINDOW_EXE
  const std::string window = outputOf(run + SKYDRAFT_WINDOW_EXE + "' --version 2>&1 >/dev/null");
  EXPECT_NE(window.find("libSDL2"), std::string::npos) << window;
#endif
}

}  // namespace
