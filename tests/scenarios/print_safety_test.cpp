// Printing from the whole program when others share its directory or stop
// it: two instances printing at once, and each catchable signal while a slow
// lp runs or while the print waits for the directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/pcl_page.h"
#include "support/fixture_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::size_t kJobBytes = 41303;  // the job and its form feed

// Starts the program in `dir` with `args` after --headless, PATH set to
// `path` when given, the three signals at their defaults.
pid_t start(const fs::path& dir, const std::vector<std::string>& args,
            const std::string& path = {}) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    if (!path.empty()) ::setenv("PATH", path.c_str(), 1);
    ::unsetenv("LPDEST");
    ::unsetenv("PRINTER");
    for (const int s : {SIGTERM, SIGINT, SIGHUP}) ::signal(s, SIG_DFL);
    std::vector<std::string> all = {SKYDRAFT_EXE, "--headless"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::freopen("/dev/null", "w", stdout);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

// The wait status of `pid`, or -1 when it has not ended within `limit`
// (it is killed then).
int finish(pid_t pid, std::chrono::milliseconds limit = 60s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(10ms);
  }
  return status;
}

std::string keys(const std::string& before, int prints) {
  std::string k = before;
  for (int i = 0; i < prints; ++i) k += " P";
  return k;
}

// True while a process of group `group` still runs (a zombie does not count).
bool groupRuns(pid_t group) {
  for (const auto& e : fs::directory_iterator("/proc")) {
    const std::string name = e.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string stat;
    try {
      stat = readFileBytes(e.path() / "stat");
    } catch (const std::exception&) {
      continue;  // a process of the machine's that ended while being read (ESRCH)
    }
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int parent = 0, pgrp = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %d %d", &state, &parent, &pgrp) == 3 &&
        pgrp == group && state != 'Z') {
      return true;
    }
  }
  return false;
}

TEST(PrintSafety, TwoInstancesPrintingInOneDirectoryEachSendWholeJobsOfTheirOwnChart) {
  const fs::path dir = makeFixtureDir("two-printers", {});
  const fs::path sky = dir / "sky";
  fs::copy(makeFixtureSky(), sky, fs::copy_options::recursive);
  const pid_t a =
      start(dir, {"--keys", keys("idle 35", 50), "--printer", "file:a.pcl", sky.string()});
  const pid_t b = start(dir, {"--keys", keys("idle 35 F2 Left idle 35", 50), "--printer",
                              "file:b.pcl", sky.string()});
  const int statusA = finish(a), statusB = finish(b);
  EXPECT_TRUE(WIFEXITED(statusA) && WEXITSTATUS(statusA) == 0);
  EXPECT_TRUE(WIFEXITED(statusB) && WEXITSTATUS(statusB) == 0);
  std::string first[2];
  int index = 0;
  for (const char* name : {"a.pcl", "b.pcl"}) {
    const std::string jobs = readFileBytes(dir / name);
    ASSERT_EQ(jobs.size(), 50 * kJobBytes) << name;
    first[index] = jobs.substr(0, kJobBytes);
    std::string error;
    const auto page = decodePclJob(first[index], error);
    ASSERT_TRUE(page) << name << ": " << error;
    EXPECT_EQ(page->rows.size(), 480u) << name;
    EXPECT_EQ(page->formFeeds, 1) << name;
    // The whitened chart prints as the chart itself: every job the same.
    for (std::size_t k = 1; k < 50; ++k) {
      EXPECT_TRUE(jobs.compare(k * kJobBytes, kJobBytes, first[index]) == 0)
          << name << " job " << k + 1;
    }
    ++index;
  }
  EXPECT_NE(first[0], first[1]) << "the panned chart differs from the first";
  EXPECT_FALSE(fs::exists(dir / "SKYDRAFT.PRN"));
  EXPECT_FALSE(fs::exists(dir / "SKYDRAFT.T1$"));
  EXPECT_FALSE(fs::exists(dir / "SKYDRAFT.T2$"));
  fs::remove_all(dir);
}

// A signal while lp runs: lp's whole group is stopped, the temporary files
// are gone, the job is kept whole, and the program ends by that signal.
TEST(PrintSafety, SignalWhileLpRunsStopsItAndKeepsTheJob) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    const fs::path dir = makeFixtureDir("print-signal", {});
    const fs::path sky = dir / "sky", bin = dir / "bin";
    fs::copy(makeFixtureSky(), sky, fs::copy_options::recursive);
    fs::create_directories(bin);
    // A slow lp that takes the job, then waits on a child of its own.
    std::ofstream(bin / "lp") << "#!/bin/sh\n/bin/cat >lp.stdin\n/bin/sleep 30 &\n"
                                 "echo $$ >lp.pid.new && /bin/mv lp.pid.new lp.pid\nwait\n";
    fs::permissions(bin / "lp", fs::perms::owner_all);
    const pid_t pid =
        start(dir, {"--keys", "idle 35 P", "--printer", "lp", sky.string()}, bin.string());
    for (int i = 0; i < 1000 && !fs::exists(dir / "lp.pid"); ++i) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(fs::exists(dir / "lp.pid")) << "lp never started";
    const pid_t lp = std::stoi(readFileBytes(dir / "lp.pid"));
    ::kill(pid, signal);
    const int status = finish(pid, 10s);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
        << signal << ": status " << status;
    bool running = true;
    for (int i = 0; i < 200 && (running = groupRuns(lp)); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(running) << signal << ": lp's group still runs";
    EXPECT_FALSE(fs::exists(dir / "SKYDRAFT.T1$")) << signal;
    EXPECT_FALSE(fs::exists(dir / "SKYDRAFT.T2$")) << signal;
    const std::string kept = readFileBytes(dir / "SKYDRAFT.PRN");
    EXPECT_EQ(kept.size(), kJobBytes) << signal;
    EXPECT_TRUE(kept == readFileBytes(dir / "lp.stdin")) << signal << ": the job lp was given";
    fs::remove_all(dir);
  }
}

// A signal while the print waits for another one in the same directory: it
// ends at once by that signal, leaving nothing behind.
TEST(PrintSafety, SignalWhileWaitingForTheDirectoryLeavesNothing) {
  const fs::path dir = makeFixtureDir("print-signal-wait", {});
  const fs::path sky = dir / "sky";
  fs::copy(makeFixtureSky(), sky, fs::copy_options::recursive);
  const int held = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const pid_t pid = start(dir, {"--keys", "idle 35 P", "--printer", "file:job.prn", sky.string()});
  std::this_thread::sleep_for(1s);
  ::kill(pid, SIGTERM);
  const int status = finish(pid, 10s);
  ::close(held);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"sky"});
  fs::remove_all(dir);
}

}  // namespace
