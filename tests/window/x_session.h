// The processes of the window tests: a child program with its own display,
// directory and environment; Xvfb on a display number of its own choosing;
// openbox as the window manager on it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/run_command.h"

// Started with `display` as DISPLAY (none when empty), in `dir`, with
// `environment` entries "NAME=VALUE" set (or "NAME" unset); standard output
// and error go to `outputFile` (discarded when empty), `extraFd` becomes
// descriptor 3. Killed if still running when destroyed.
struct ChildOptions {
  std::vector<std::string> environment;
  std::filesystem::path outputFile;
  int extraFd = -1;
};

class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::filesystem::path& dir,
        const std::string& display, const ChildOptions& options = {});
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  pid_t pid() const { return pid_; }
  // The exit status once it has exited within `timeout`; -1 after a signal.
  std::optional<int> wait(std::chrono::milliseconds timeout);

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Xvfb with one screen of `width` x `height` at 24 bits, on a display number
// it picks itself (-displayfd), listening on no TCP port.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(int width = 1024, int height = 768);
  ~VirtualDisplay();
  const std::string& name() const { return name_; }  // ":N", empty if it did not start

 private:
  std::unique_ptr<Child> server_;
  std::string name_;
};

// openbox managing `display`, once it has announced itself on the root window.
class WindowManager {
 public:
  explicit WindowManager(const std::string& display);
  ~WindowManager();
  bool running() const { return running_; }

 private:
  std::filesystem::path home_;
  std::unique_ptr<Child> wm_;
  bool running_ = false;
};

// Asks `condition` every 20 ms until it holds, for `timeout` at most: whether
// it held. What a test waits for (a window framed, a screen drawn) it waits
// for this way, never for a fixed time.
bool waitUntil(std::chrono::milliseconds timeout, const std::function<bool()>& condition);
