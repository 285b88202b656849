// Child processes, Xvfb and openbox for the window tests.
#include "window/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "window/x_screen.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

Child::Child(const std::vector<std::string>& argv, const fs::path& dir, const std::string& display,
             const ChildOptions& options) {
  // The parent returns at once. The child runs the rest of this body, which ends in execvp or
  // _exit, so it does not go back into the caller's code.
  pid_ = fork();
  if (pid_ != 0) return;
  if (!display.empty()) {
    setenv("DISPLAY", display.c_str(), 1);
    // The window's libraries (D-Bus, the GL drivers SDL loads and unloads)
    // leave allocations behind at exit that are not the program's; its
    // own are checked by every headless test.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Appended after the inherited options, because the last setting of an option wins.
    setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
  }
  // Applied after DISPLAY, so an entry can override it. "A=B=C" sets A to "B=C", and "A=" sets an
  // empty value.
  for (const std::string& entry : options.environment) {
    const size_t equals = entry.find('=');
    if (equals == std::string::npos) {
      unsetenv(entry.c_str());
    } else {
      setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
    }
  }
  // Done before the output is opened: open could otherwise return 3, and this dup2 would then
  // replace the output.
  if (options.extraFd >= 0) dup2(options.extraFd, 3);
  const int out = options.outputFile.empty()
                      ? open("/dev/null", O_WRONLY)
                      : open(options.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(out, 1);
  dup2(out, 2);
  // Changed only after the output is opened, so a relative outputFile is resolved in the parent's
  // directory.
  if (chdir(dir.c_str()) != 0) _exit(127);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  // _exit rather than exit, so a failed start does not run the test process's exit handlers in
  // this copy of it.
  _exit(127);
}

Child::~Child() {
  // Once a status is stored the pid has been reaped and may belong to another process, so it must
  // not be signalled.
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

std::optional<int> Child::wait(std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!status_) {
    int raw = 0;
    // Asked before the deadline is checked, so a child that has already exited is reported even
    // with a zero timeout.
    const pid_t r = waitpid(pid_, &raw, WNOHANG);
    if (r == pid_) {
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    } else if (std::chrono::steady_clock::now() > end) {
      return std::nullopt;
    } else {
      std::this_thread::sleep_for(10ms);
    }
  }
  return status_;
}

VirtualDisplay::VirtualDisplay(int width, int height) {
  int fds[2];
  if (pipe(fds) != 0) return;
  ChildOptions options;
  options.extraFd = fds[1];
  server_ = std::make_unique<Child>(
      std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0",
                               std::to_string(width) + "x" + std::to_string(height) + "x24",
                               "-nolisten", "tcp", "-nolisten", "unix"},
      fs::current_path(), "", options);
  // With the parent's write end closed, read() meets end of file if the server exits without
  // writing its number.
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // Each byte may take up to ten seconds; "99" and a newline give ":99".
  while (poll(&p, 1, 10000) > 0) {
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (!number.empty()) name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
  if (server_) {
    kill(server_->pid(), SIGTERM);
    // If the server outlasts this wait, destroying server_ kills it.
    server_->wait(5000ms);
  }
}

WindowManager::WindowManager(const std::string& display) {
  // Its own empty configuration home, so no user's settings take part.
  home_ = fs::temp_directory_path() / ("skydraft-openbox-" + std::to_string(getpid()));
  const fs::path& home = home_;
  fs::create_directories(home);
  ChildOptions options;
  options.environment = {"XDG_CONFIG_HOME=" + home.string(), "XDG_CACHE_HOME=" + home.string()};
  wm_ = std::make_unique<Child>(std::vector<std::string>{"openbox", "--sm-disable"}, home, display,
                                options);
  XScreen x(display);
  running_ = x.open() && x.waitForWindowManager(10s);
}

WindowManager::~WindowManager() {
  if (wm_) {
    kill(wm_->pid(), SIGTERM);
    wm_->wait(5000ms);
  }
  // Removed only after openbox has been stopped; the error code keeps remove_all from throwing in
  // a destructor.
  std::error_code ignored;
  fs::remove_all(home_, ignored);
}

bool waitUntil(std::chrono::milliseconds timeout, const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}
