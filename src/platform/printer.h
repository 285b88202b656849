// Where a finished print job goes: CUPS through its lp command, a file, or a
// PNG of the page a PCL printer would print from it.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct PrinterDestination {
  enum class Kind {
    Default,  // lp when CUPS has a default destination, else SKYDRAFT.PRN
    Lp,       // lp -o raw [-d queue], the job on its standard input
    File,     // the job appended to path
    Png,      // the printed page as a 1-bit PNG at 100 dpi
    Pdf,      // the chart as a vector PDF, written to path at each print
    Svg,      // the chart as a vector SVG, written to path at each print
  };
  // The job lp, a file and the default destination get: the PCL raster job
  // of the screen, or the vector chart as a PDF (which CUPS turns into any
  // printer's language).
  enum class Format { Pcl, Pdf };
  Kind kind = Kind::Default;
  std::string queue;  // Lp: empty for CUPS's own default destination
  std::string path;   // File, Png, Pdf, Svg
  Format format = Format::Pcl;
  std::string paper;  // vector pages: "a4", "letter", "a3"; empty for the system's default
  // File: the page is also written as a PNG here, when set (the browser page
  // offers the job and its preview together).
  std::string previewPath;

  // True when the job is the vector chart rather than the PCL raster job.
  bool vectorJob() const {
    return kind == Kind::Pdf || kind == Kind::Svg || (kind != Kind::Png && format == Format::Pdf);
  }

  // "lp", "lp:QUEUE", "file:PATH", "png:PATH", "pdf:PATH" or "svg:PATH". A queue name follows
  // CUPS's rule (printable characters, no blank, "/", "\" or "#") and may not start with "-".
  // nullopt, with `error` set, for anything else.
  static std::optional<PrinterDestination> parse(std::string_view text, std::string& error);
};

// The name of the file a job is kept in when it could not be delivered, and
// of the default destination without CUPS; in the current directory.
inline constexpr const char* kKeptJobFile = "SKYDRAFT.PRN";

class Printer {
 public:
  // `base` is the program's current directory: relative paths, the default
  // SKYDRAFT.PRN and the kept jobs are taken from there.
  explicit Printer(std::filesystem::path base = ".") : base_(std::move(base)) {}

  void setDestination(PrinterDestination d) { destination_ = std::move(d); }
  const PrinterDestination& destination() const { return destination_; }

  // How long lp (and lpstat, when the default destination is looked up) may
  // run before it is stopped and the print counts as failed.
  void setCommandTimeout(std::chrono::milliseconds t) { timeout_ = t; }
  // How long a print waits for another instance using the same files (the
  // temporary files of the current directory, a destination file) before it
  // fails.
  void setLockWait(std::chrono::milliseconds t) { lockWait_ = t; }
  std::chrono::milliseconds lockWait() const { return lockWait_; }

  // Asked every few milliseconds while lp (or lpstat) runs, so the host can
  // keep its window answered. When it returns false the command is stopped
  // at once and the print fails, as when the command takes too long.
  void setWaitHandler(std::function<bool()> stillWanted) { stillWanted_ = std::move(stillWanted); }

  struct Outcome {
    bool delivered = false;
    bool keptAlready = false;  // the destination itself was SKYDRAFT.PRN
    std::string problem;       // short, for the status row: "lp exit status 1"
    // The start of `problem` that is a path ("PATH: reason"), which a message
    // too long for its row shortens first; empty when it names none.
    std::string problemPath;
  };
  // Sends `bytes` (the job and its form feed) to the destination. With the
  // default destination, CUPS is asked at each print whether it has one.
  Outcome send(std::string_view bytes);

  // Appends `bytes` to SKYDRAFT.PRN, whole or not at all (appendWholeJob). A
  // symlink, hard link or other non-regular file standing under the name is
  // replaced by a new file, so nothing is ever written through a name someone
  // planted. False, with `error` set, when the bytes could not all be written.
  // A vector job cannot be appended to another: it is kept in a new file of
  // its own, SKYDRAFT-N.PDF (or .SVG) with the first N not taken.
  bool keep(std::string_view bytes, std::string& error);
  // The name of the file the last keep wrote to.
  const std::string& keptFile() const { return keptFile_; }

 private:
  std::filesystem::path resolve(const std::string& path) const;
  bool cupsHasDefault();
  Outcome sendToLp(std::string_view bytes, const std::string& queue, bool raw);
  bool keepNewFile(std::string_view bytes, const char* extension, std::string& error);

  std::filesystem::path base_;
  PrinterDestination destination_;
  std::chrono::milliseconds timeout_{20000};
  std::chrono::milliseconds lockWait_{10000};
  std::string keptFile_ = kKeptJobFile;
  std::function<bool()> stillWanted_;
};
