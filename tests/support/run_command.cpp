// runIn and runCapturing: fork, exec, wait.
#include "support/run_command.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace {

int start(const std::vector<std::string>& argv, const std::filesystem::path& dir,
          const std::vector<std::string>& env, int outputFd) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    if (outputFd >= 0) {
      // The command reads nothing; its output goes to the pipe.
      const int nothing = ::open("/dev/null", O_RDONLY);
      if (nothing >= 0) ::dup2(nothing, 0);
      ::dup2(outputFd, 1);
    }
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  return pid;
}

int waitFor(pid_t pid) {
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int runIn(const std::vector<std::string>& argv, const std::filesystem::path& dir,
          const std::vector<std::string>& env) {
  return waitFor(start(argv, dir, env, -1));
}

int runCapturing(const std::vector<std::string>& argv, const std::filesystem::path& dir,
                 std::string& output, const std::vector<std::string>& env) {
  int fds[2];
  // Both ends close on exec, so the command holds only its own copy (fd 1):
  // even when this process has no standard input and the pipe takes fd 0.
  if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
  const pid_t pid = start(argv, dir, env, fds[1]);
  ::close(fds[1]);
  output.clear();
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
    output.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  return waitFor(pid);
}

bool onPath(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}
