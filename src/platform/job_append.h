// Appending a print job to a file whole or not at all: to a `file:`
// destination, and to SKYDRAFT.PRN where undelivered jobs are kept.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

struct AppendRules {
  // SKYDRAFT.PRN: a link, a hard-linked file or anything but a regular file
  // under the name is replaced by a new file holding the job, never written
  // through. Otherwise (a destination the user named) links are followed and
  // a device or FIFO is written in place.
  bool replaceOddFiles = false;
  // How long to wait for another instance appending to the same file.
  std::chrono::milliseconds lockWait{10000};
  // Called while waiting for that lock; false gives up.
  std::function<bool()> keepWaiting;
};

// Appends `bytes` to `path`. A regular file is locked (flock) for the append
// and, when a write fails, cut back to the size it had, so it holds only
// whole jobs; a missing file is made under a fresh name and linked into
// place, so no half-written file ever stands under the name. A device or
// FIFO is written as a stream (a FIFO nobody reads is refused). False, with
// `reason` set (for a device, saying that it may hold part of the job).
bool appendWholeJob(const std::filesystem::path& path, std::string_view bytes,
                    const AppendRules& rules, std::string& reason);
