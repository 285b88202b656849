// The whole program in-process on a TestHost over a fixture directory: the
// first chart is drawn, then the grid is switched off so that replots make no
// polls, and keys are sent one at a time. The host ends the input whenever its
// queue runs dry, so a test can never wait for a key that does not come.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "control/command_loop.h"
#include "control/continuations.h"
#include "control/startup.h"
#include "support/test_host.h"

struct ChartSession {
  explicit ChartSession(const std::filesystem::path& dir, bool mouse = false,
                        const Observer& observer = {})
      : host(mouse), machine(host, dir), program(std::make_unique<Program>(machine)) {
    program->observer = observer;
    host.pushNone(kGridPolls);  // the first chart's grid polls find nothing
    settle(startUp(*program, ""));
    program->view.field.gridOn = -1;
  }

  // Runs continuations until the program is back in the command loop.
  Next settle(Next n) {
    while (n != Next::CommandLoop && n != Next::Quit) n = step(*program, n);
    return n;
  }

  // One key (a DOS key string) handled in one command-loop turn, and every
  // continuation it leads to; a prompt it opens finds the end of input.
  Next key(const std::string& k) {
    host.pushKey(k);
    return settle(commandLoop(*program));
  }
  // A chart plotted with the grid on polls once before each of its circles.
  static constexpr int kGridPolls = 35;

  Program& operator*() { return *program; }
  Program* operator->() { return program.get(); }

  TestHost host;
  Machine machine;
  std::unique_ptr<Program> program;
};

