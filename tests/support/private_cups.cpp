// PrivateCups: its configuration files, the process, the wait until it answers.
#include "support/private_cups.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "support/fixture_dir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

PrivateCups::~PrivateCups() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  // Waits up to about 10 seconds (200 times 50 ms) for a normal exit. Once the loop has reaped the
  // process, the next waitpid returns -1 rather than 0, so SIGKILL goes only to a server that is
  // still running.
  for (int i = 0; i < 200 && ::waitpid(pid_, nullptr, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(50ms);
  if (::waitpid(pid_, nullptr, WNOHANG) == 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

bool PrivateCups::start(std::string& error) {
  for (const char* sub : {"spool", "tmp", "cache", "state", "log"})
    fs::create_directories(dir_ / sub);
  // Mode 1777, as /tmp has: any user may create files in it, but not remove those of others.
  fs::permissions(dir_ / "tmp", fs::perms::all | fs::perms::sticky_bit);
  // The temporary stream is closed at the end of the statement, so the file is written out before
  // cupsd is started.
  std::ofstream(dir_ / "cupsd.conf")
      << "Listen " << socket() << "\n"
      << "LogLevel warn\nBrowsing No\nDefaultAuthType None\n"
         "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
         "<Policy default>\n  <Limit All>\n    Order allow,deny\n"
         "    Allow all\n  </Limit>\n</Policy>\n";
  std::ofstream(dir_ / "cups-files.conf")
      << "FileDevice Yes\nServerRoot " << dir_.string() << "\nCacheDir "
      << (dir_ / "cache").string() << "\nStateDir " << (dir_ / "state").string() << "\nRequestRoot "
      << (dir_ / "spool").string() << "\nTempDir " << (dir_ / "tmp").string() << "\nErrorLog "
      << (dir_ / "log/error_log").string() << "\nAccessLog " << (dir_ / "log/access_log").string()
      << "\nPageLog " << (dir_ / "log/page_log").string() << "\n";
  // With -f cupsd stays in the foreground, so this process id remains the server's own and the
  // destructor can stop it.
  pid_ = ::fork();
  if (pid_ == 0) {
    const std::string c = (dir_ / "cupsd.conf").string(), s = (dir_ / "cups-files.conf").string();
    ::execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", c.c_str(), "-s", s.c_str(), nullptr);
    ::_exit(127);
  }
  // Ready once a client gets an answer from it ("lpstat -o" fails until then).
  for (int i = 0; i < 100; ++i) {
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
      // The process has been reaped and its id may be reused, so the destructor must not signal
      // it.
      pid_ = -1;
      error = "cupsd ended at once: " + readFileBytes(dir_ / "log/error_log");
      return false;
    }
    if (fs::exists(socket()) && runIn({"lpstat", "-o"}, dir_, {serverEnv()}) == 0) return true;
    std::this_thread::sleep_for(100ms);
  }
  // The process is still running here; `pid_` keeps its id, and the destructor stops it.
  error = "cupsd did not answer";
  return false;
}
