// A CUPS server of the test's own: cupsd in the foreground on a socket in a
// temporary directory.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_command.h"

// cupsd with its configuration, spool, state and logs under `dir`, listening
// only on dir/cups.sock; stopped by the destructor.
class PrivateCups {
 public:
  explicit PrivateCups(const std::filesystem::path& dir) : dir_(dir) {}
  ~PrivateCups();
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  std::string socket() const { return (dir_ / "cups.sock").string(); }
  // The environment entry that points lp, lpadmin and lpstat at it.
  std::string serverEnv() const { return "CUPS_SERVER=" + socket(); }

  // Starts it and waits until a client gets an answer; false, with `error`
  // set, when it does not come up.
  bool start(std::string& error);

 private:
  std::filesystem::path dir_;
  pid_t pid_ = -1;
};
