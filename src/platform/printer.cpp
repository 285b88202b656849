// The print destinations: lp spawned without a shell, appending to a file,
// the PNG preview, and keeping an undelivered job in SKYDRAFT.PRN.
#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/mman.h>
#endif
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/job_append.h"
#include "platform/pcl_page.h"
#include "platform/print_signals.h"

extern char** environ;

namespace {

// A file descriptor closed when it goes out of scope.
struct Fd {
  int fd = -1;
  explicit Fd(int f = -1) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
};

struct ChildRun {
  enum class End { Exited, Signalled, NotFound, TimedOut, Interrupted, NotStarted };
  End end = End::NotStarted;
  int code = 0;        // exit status, signal number or errno
  std::string output;  // standard output, when asked for
};

#ifdef __EMSCRIPTEN__
// A page in a browser starts no programs: every command is "not found".
ChildRun runCommand(const std::vector<std::string>&, int, bool, char**, std::chrono::milliseconds,
                    const std::function<bool()>&) {
  ChildRun run;
  run.end = ChildRun::End::NotFound;
  return run;
}
#else
// Stops the process group of `pid` (TERM, then KILL after a second) and
// reaps `pid`.
void stopGroup(pid_t pid, int& status) {
  ::kill(-pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid || (done < 0 && errno != EINTR)) break;
    ::usleep(10000);
  }
  ::kill(-pid, SIGKILL);
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

// Waits for the child `pid` to end, reading what it writes to `readEnd`
// (when open) into `output`. Exited once it ended by itself (`status` is
// its wait status); TimedOut after `timeout`, or Interrupted when one of the
// held signals came or `stillWanted` (asked every few milliseconds, so the
// host can keep its window answered) said no, both with its process group
// stopped; NotStarted with `status` the errno when waiting failed. This
// loop is where the program spends a print waiting for lp.
ChildRun::End waitForChild(pid_t pid, Fd& readEnd, std::chrono::milliseconds timeout,
                           const std::function<bool()>& stillWanted, int& status,
                           std::string& output) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) {
      status = errno;
      return ChildRun::End::NotStarted;
    }
    if (SignalsHeldForPrint::caught() != 0 || (stillWanted && !stillWanted())) {
      stopGroup(pid, status);
      return ChildRun::End::Interrupted;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      stopGroup(pid, status);
      return ChildRun::End::TimedOut;
    }
    if (readEnd.fd >= 0) {
      pollfd p{readEnd.fd, POLLIN, 0};
      if (::poll(&p, 1, 5) > 0) {
        char buffer[512];
        const ssize_t n = ::read(readEnd.fd, buffer, sizeof buffer);
        if (n > 0) {
          // lpstat says one line; more than a little is not worth keeping.
          if (output.size() < 65536) output.append(buffer, static_cast<size_t>(n));
        } else if (n == 0) {
          ::close(readEnd.fd);
          readEnd.fd = -1;
        }
      }
    } else {
      ::usleep(2000);
    }
  }
  // What is still in the pipe after the command ended.
  if (readEnd.fd >= 0) {
    ::fcntl(readEnd.fd, F_SETFL, O_NONBLOCK);
    char buffer[512];
    ssize_t n;
    while ((n = ::read(readEnd.fd, buffer, sizeof buffer)) > 0 && output.size() < 65536) {
      output.append(buffer, static_cast<size_t>(n));
    }
  }
  return ChildRun::End::Exited;
}

// Runs argv[0], looked up on PATH, with no shell in between: `input` as its
// standard input, its standard output captured when `output` is set and
// discarded otherwise, standard error shared with this program (where lp says
// why it failed). The child gets its own process group, so a command that
// outlives the timeout, a held signal or a `stillWanted` that says no is
// stopped together with anything it started.
ChildRun runCommand(const std::vector<std::string>& args, int input, bool captureOutput,
                    char** envp, std::chrono::milliseconds timeout,
                    const std::function<bool()>& stillWanted) {
  ChildRun run;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  int pipeFds[2] = {-1, -1};
  if (captureOutput && ::pipe2(pipeFds, O_CLOEXEC) != 0) {
    run.code = errno;
    return run;
  }
  Fd readEnd(pipeFds[0]), writeEnd(pipeFds[1]);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, 0);
  if (captureOutput) {
    posix_spawn_file_actions_adddup2(&actions, writeEnd.fd, 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), envp);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (spawned != 0) {
    run.end = spawned == ENOENT ? ChildRun::End::NotFound : ChildRun::End::NotStarted;
    run.code = spawned;
    return run;
  }
  if (writeEnd.fd >= 0) {
    ::close(writeEnd.fd);
    writeEnd.fd = -1;
  }

  int status = 0;
  const ChildRun::End waited = waitForChild(pid, readEnd, timeout, stillWanted, status, run.output);
  if (waited != ChildRun::End::Exited) {
    run.end = waited;
    run.code = waited == ChildRun::End::NotStarted ? status : 0;
    return run;
  }
  if (WIFEXITED(status)) {
    run.end = ChildRun::End::Exited;
    run.code = WEXITSTATUS(status);
  } else {
    run.end = ChildRun::End::Signalled;
    run.code = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  return run;
}
#endif

// CUPS's rule for destination names, and no leading "-" so that the name can
// never be read as an option.
bool validQueueName(std::string_view name) {
  if (name.empty() || name.size() > 127 || name.front() == '-') return false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 32 || u == 127 || c == '/' || c == '\\' || c == '#') return false;
  }
  return true;
}

std::string reason(int error) { return error != 0 ? std::strerror(error) : "write failed"; }

}  // namespace

std::optional<PrinterDestination> PrinterDestination::parse(std::string_view text,
                                                            std::string& error) {
  PrinterDestination d;
  const auto startsWith = [&](std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
  };
  if (text == "lp") {
    d.kind = Kind::Lp;
    return d;
  }
  if (startsWith("lp:")) {
    d.kind = Kind::Lp;
    d.queue = std::string(text.substr(3));
    if (!validQueueName(d.queue)) {
      error = "\"" + d.queue + "\" is not a CUPS queue name";
      return std::nullopt;
    }
    return d;
  }
  if (startsWith("file:") || startsWith("png:") || startsWith("pdf:") || startsWith("svg:")) {
    d.kind = startsWith("file:")  ? Kind::File
             : startsWith("png:") ? Kind::Png
             : startsWith("pdf:") ? Kind::Pdf
                                  : Kind::Svg;
    d.path = std::string(text.substr(text.find(':') + 1));
    if (d.path.empty()) {
      error = "--printer " + std::string(text) + " needs a path";
      return std::nullopt;
    }
    return d;
  }
  error = "--printer must be lp, lp:QUEUE, file:PATH, png:PATH, pdf:PATH or svg:PATH, not \"" +
          std::string(text) + "\"";
  return std::nullopt;
}

std::filesystem::path Printer::resolve(const std::string& path) const {
  const std::filesystem::path p(path);
  return p.is_absolute() ? p : base_ / p;
}

// A default destination of lp's own (LPDEST or PRINTER), or the one CUPS
// reports. lpstat runs in the C locale so that its answer can be read.
bool Printer::cupsHasDefault() {
  for (const char* name : {"LPDEST", "PRINTER"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry(*e);
    if (entry.substr(0, 7) == "LC_ALL=" || entry.substr(0, 9) == "LANGUAGE=") continue;
    env.emplace_back(entry);
  }
  env.emplace_back("LC_ALL=C");
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  Fd devNull(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  if (devNull.fd < 0) return false;
  const ChildRun run =
      runCommand({"lpstat", "-d"}, devNull.fd, true, envp.data(), timeout_, stillWanted_);
  if (run.end != ChildRun::End::Exited || run.code != 0) return false;
  return run.output.find("system default destination:") != std::string::npos;
}

Printer::Outcome Printer::sendToLp(std::string_view bytes, const std::string& queue, bool raw) {
  Outcome out;
  // The job reaches lp through an anonymous in-memory file: nothing on disk
  // to clean up, and lp may read it at its own pace or not at all.
#ifdef __EMSCRIPTEN__
  Fd job(-1);  // no lp to hand it to in a browser
  errno = ENOSYS;
#else
  Fd job(::memfd_create("skydraft-job", MFD_CLOEXEC));
#endif
  if (job.fd < 0 || !writeAll(job.fd, bytes) || ::lseek(job.fd, 0, SEEK_SET) != 0) {
    out.problem = "cannot hand the job to lp: " + reason(errno);
    return out;
  }
  // A PDF goes through CUPS's filters, which turn it into the printer's
  // language; the PCL job is already in it and passes raw.
  std::vector<std::string> args = {"lp"};
  if (raw) args.insert(args.end(), {"-o", "raw"});
  if (!queue.empty()) {
    args.emplace_back("-d");
    args.push_back(queue);
  }
  const ChildRun run = runCommand(args, job.fd, false, environ, timeout_, stillWanted_);
  switch (run.end) {
    case ChildRun::End::Exited:
      if (run.code == 0) {
        out.delivered = true;
      } else {
        out.problem = "lp exit status " + std::to_string(run.code);
      }
      break;
    case ChildRun::End::Signalled:
      out.problem = "lp ended by signal " + std::to_string(run.code);
      break;
    case ChildRun::End::NotFound:
      out.problem = "lp not found";
      break;
    case ChildRun::End::TimedOut:
      out.problem = "lp did not finish";
      break;
    case ChildRun::End::Interrupted:
      // A held signal, or the program being ended (its window closed).
      out.problem = SignalsHeldForPrint::caught() != 0
                        ? "stopped by signal " + std::to_string(SignalsHeldForPrint::caught())
                        : "stopped: the program is ending";
      break;
    case ChildRun::End::NotStarted:
      out.problem = "lp: " + reason(run.code);
      break;
  }
  return out;
}

Printer::Outcome Printer::send(std::string_view bytes) {
  Outcome out;
  PrinterDestination d = destination_;
  if (d.kind == PrinterDestination::Kind::Default) {
    if (cupsHasDefault()) {
      d.kind = PrinterDestination::Kind::Lp;
    } else {
      out.keptAlready = true;
      std::string error;
      out.delivered = keep(bytes, error);
      if (!out.delivered) {
        out.problemPath = keptFile_;
        out.problem = keptFile_ + ": " + error;
      }
      return out;
    }
  }
  switch (d.kind) {
    case PrinterDestination::Kind::Lp:
      return sendToLp(bytes, d.queue, d.format == PrinterDestination::Format::Pcl);
    case PrinterDestination::Kind::File: {
      // The user named this file; it may be a device such as a printer port
      // or a FIFO, written as it is.
      AppendRules rules;
      rules.lockWait = lockWait_;
      rules.keepWaiting = [] { return SignalsHeldForPrint::caught() == 0; };
      std::string reason;
      out.delivered = appendWholeJob(resolve(d.path), bytes, rules, reason);
      if (!out.delivered) {
        out.problemPath = d.path;
        out.problem = d.path + ": " + reason;
      }
      if (out.delivered && !d.previewPath.empty()) {
        std::string previewError;
        const std::optional<PclPage> page = decodePclJob(bytes, previewError);
        if (page) writePagePng(resolve(d.previewPath), *page, previewError);
      }
      return out;
    }
    case PrinterDestination::Kind::Png: {
      std::string error;
      const std::optional<PclPage> page = decodePclJob(bytes, error);
      const std::string path = resolve(d.path).string();
      out.delivered = page && writePagePng(path, *page, error);
      if (!out.delivered) {
        out.problem = error;
        if (error.rfind(path + ": ", 0) == 0) out.problemPath = path;
      }
      return out;
    }
    case PrinterDestination::Kind::Pdf:
    case PrinterDestination::Kind::Svg: {
      // Replaced whole when it is a file; a device or FIFO is written as it is.
      std::string error;
      out.delivered = writeOutputFile(resolve(d.path), bytes, error);
      if (!out.delivered) {
        out.problem = error;
        out.problemPath = resolve(d.path).string();
      }
      return out;
    }
    case PrinterDestination::Kind::Default:
      break;
  }
  return out;
}

bool Printer::keepNewFile(std::string_view bytes, const char* extension, std::string& error) {
  for (int n = 1; n <= 999; ++n) {
    const std::string name = "SKYDRAFT-" + std::to_string(n) + extension;
    // Created exclusively: a name already taken, by a file or a planted
    // link, is passed over, never written through.
    const int fd =
        ::open((base_ / name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      error = reason(errno);
      return false;
    }
    keptFile_ = name;  // named in the message either way
    const int failure = writeAllAndClose(fd, bytes);
    if (failure != 0) {
      // Whole or not at all: a part of a chart is no use to anyone.
      ::unlink((base_ / name).c_str());
      error = reason(failure);
      return false;
    }
    return true;
  }
  error = "no free SKYDRAFT-N name";
  return false;
}

bool Printer::keep(std::string_view bytes, std::string& error) {
  if (destination_.vectorJob()) {
    return keepNewFile(bytes, destination_.kind == PrinterDestination::Kind::Svg ? ".SVG" : ".PDF",
                       error);
  }
  keptFile_ = kKeptJobFile;
  AppendRules rules;
  rules.replaceOddFiles = true;
  rules.lockWait = lockWait_;
  return appendWholeJob(resolveDosName(kKeptJobFile, base_), bytes, rules, error);
}
