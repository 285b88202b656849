// printChart: the screen whitened into a one-bit image, saved as a bit plane,
// turned into a PCL raster job through two temporary files in the current
// directory, and handed to the printer with a form feed after it.
#include "output/print_chart.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "chart/crosshair.h"
#include "chart/status_line.h"
#include "model/program.h"
#include "output/passing_message.h"
#ifdef SKYDRAFT_HAVE_VECTOR
#include "output/vector/paper.h"
#include "output/vector/vector_chart.h"
#endif
#include "platform/file_lock.h"
#include "platform/print_signals.h"

namespace {

constexpr const char* kPlaneFile = "SKYDRAFT.T1$";
constexpr const char* kJobFile = "SKYDRAFT.T2$";
constexpr std::size_t kPlaneHeaderBytes = 7;
constexpr std::size_t kRowBytes = Screen::kWidth / 8;
constexpr std::size_t kJobBytes = 18 + Screen::kHeight * (6 + kRowBytes) + 4;  // 41302

// Left margin 10 columns, 100 dots per inch, raster graphics from the cursor.
constexpr std::string_view kJobStart = "\x1b&a10L\x1b*t100R\x1b*r1A";
constexpr std::string_view kRowStart = "\x1b*b80W";
constexpr std::string_view kJobEnd = "\x1b*rB";
constexpr char kFormFeed = 12;

constexpr int kWhite = 15;

// Another instance prints from the same directory: what the status row says
// while this one waits, and the failure when it waits too long.
constexpr const char* kWaitingText = "Waiting for another print in this directory...";
constexpr const char* kBusyText = "another print here holds SKYDRAFT.T1$";

// Every pixel that is not black becomes white, over the whole screen whatever
// the viewport: afterwards each bit plane holds the same one-bit image.
void whitenScreen(Screen& screen) {
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      if (screen.at(x, y) > 0) screen.putAt(x, y, kWhite);
    }
  }
}

std::string failure(const char* file, int error) {
  return std::string(file) + ": " + (error != 0 ? std::strerror(error) : "cannot be written");
}

// The plane file, then the job file built from it row by row, then the job
// file read back: `job` is what the printer gets. False, with `problem` set,
// when a file cannot be written or read.
bool makeJob(Files& files, const Screen& screen, std::string& job, std::string& problem) {
  errno = 0;
  if (!files.saveScreenPlane(kPlaneFile, screen)) {
    problem = failure(kPlaneFile, errno);
    return false;
  }
  errno = 0;
  if (!files.openInputFile(kPlaneFile) ||
      files.readBytes(kPlaneHeaderBytes).size() != kPlaneHeaderBytes) {
    problem = failure(kPlaneFile, errno);
    return false;
  }
  errno = 0;
  if (!files.openOutputFile(kJobFile)) {
    problem = failure(kJobFile, errno);
    return false;
  }
  bool written = files.writeBytes(kJobStart);
  // The test for the end comes after each row, and the bytes pass as they
  // are, whatever their values: every row of the plane becomes one transfer.
  std::string piece;
  do {
    const std::string row = files.readBytes(kRowBytes);
    if (row.size() != kRowBytes) {
      problem = std::string(kPlaneFile) + ": cut short";
      files.closeFiles();
      return false;
    }
    piece.assign(kRowStart);
    piece += row;
    written = files.writeBytes(piece) && written;
  } while (written && !files.atPhysicalEnd());
  written = written && files.writeBytes(kJobEnd);
  const int writeError = errno;
  written = files.closeFiles() && written;
  if (!written) {
    problem = failure(kJobFile, writeError != 0 ? writeError : errno);
    return false;
  }

  errno = 0;
  if (!files.openInputFile(kJobFile)) {
    problem = failure(kJobFile, errno);
    return false;
  }
  job = files.readBytes(kJobBytes + 1);
  files.closeFiles();
  // Anything but the job's own size is a job someone else's hands touched.
  if (job.size() != kJobBytes) {
    problem = std::string(kJobFile) + ": " + std::to_string(job.size()) + " bytes read back, not " +
              std::to_string(kJobBytes);
    return false;
  }
  return true;
}

// A status-row message of at most the message area's width, `middle` being
// "PATH: reason" when `path` is its start: the path is shortened first (its
// end kept, after "...") or left out, then the reason cut at its end.
std::string message(std::string_view head, std::string_view middle, std::string_view tail,
                    std::string_view path = {}) {
  const std::size_t columns = kMessageColumns;
  const std::size_t room = columns - std::min(columns, head.size() + tail.size());
  std::string cut(middle);
  if (cut.size() > room && !path.empty() &&
      middle.substr(0, path.size() + 2) == std::string(path) + ": ") {
    const std::string_view reason = middle.substr(path.size() + 2);
    const std::size_t pathRoom = room > reason.size() + 2 ? room - reason.size() - 2 : 0;
    if (pathRoom >= 6) {
      cut = "..." + std::string(path.substr(path.size() - (pathRoom - 3))) + ": " +
            std::string(reason);
    } else {
      cut = reason;  // not even a shortened path fits beside the reason
    }
  }
  if (cut.size() > room) cut = cut.substr(0, room > 3 ? room - 3 : 0) + "...";
  return std::string(head) + cut + std::string(tail);
}

// Waits for another print using the temporary files of the current directory
// to finish, saying so on the status row while it waits; the status row is
// put back as it was. False when the wait ran out or a signal came.
bool lockWorkFiles(Program& p, DirectoryLock& lock) {
  PassingMessage waiting(p);
  return lock.acquire(p.files.base(), p.machine.printer.lockWait(), [&] {
    if (!waiting.shown()) waiting.show(kWaitingText, 14);
    // A closed window ends the wait as a signal does.
    return SignalsHeldForPrint::caught() == 0 && p.host.stillWanted(p.screen);
  });
}

// The destinations where the job waits for a command (lp, or lpstat asked
// for CUPS's default), which may take seconds.
bool mayWait(const PrinterDestination& d) {
  return d.kind == PrinterDestination::Kind::Lp || d.kind == PrinterDestination::Kind::Default;
}

// Sends the job; while a command may keep it waiting, the message area says
// that the chart is being printed. The screen and the text cursor are
// afterwards exactly as they were.
Printer::Outcome sendJob(Program& p, const std::string& job) {
  Printer& printer = p.machine.printer;
  if (!mayWait(printer.destination())) return printer.send(job);
  PassingMessage printing(p);
  printing.show("Printing...", 7);
  return printer.send(job);
}

// Hands `job` to the printer; empty when it was delivered, else the message
// that says what went wrong and where the job was kept.
std::string deliver(Program& p, const std::string& job, Printer::Outcome& out) {
  Printer& printer = p.machine.printer;
  if (SignalsHeldForPrint::caught() != 0) {
    out = {};
    out.problem = "stopped by a signal";
  } else {
    out = sendJob(p, job);
  }
  if (out.delivered) return "";
  std::string keepError;
  if (out.keptAlready) return message("Print failed: ", out.problem, "", out.problemPath);
  if (printer.keep(job, keepError)) {
    return message("Print failed (", out.problem, "); job kept in " + printer.keptFile(),
                   out.problemPath);
  }
  // Cut at the end if need be: the delivery's reason comes first.
  return "Print failed (" + out.problem + "); " + printer.keptFile() + ": " + keepError;
}

#ifdef SKYDRAFT_HAVE_VECTOR
// The vector chart instead of the raster job: the screen is not whitened, and
// a delivered chart is confirmed on the status row.
void printVectorChart(Program& p) {
  // A signal while lp runs waits until the chart is delivered or kept.
  SignalsHeldForPrint signals;
  const PrinterDestination& d = p.machine.printer.destination();
  hideCrosshair(p);
  const VectorPage page = vectorChart(
      p, d.kind == PrinterDestination::Kind::Svg ? VectorFormat::Svg : VectorFormat::Pdf,
      paperFor(d.paper));
  Printer::Outcome out;
  const std::string text =
      page.bytes.empty() ? message("Print failed: ", page.error, "") : deliver(p, page.bytes, out);
  if (!text.empty()) {
    showWarning(p, text);
  } else {
    std::string said = "Chart printed";
    if (out.keptAlready) said = message("Chart kept in ", p.machine.printer.keptFile(), "");
    if (d.kind == PrinterDestination::Kind::Pdf || d.kind == PrinterDestination::Kind::Svg)
      said = message("Chart printed to ", d.path, "");
    clearMessageArea(p);
    p.screen.setTextColor(2);
    p.screen.printText(said);
    showLegend(p);
  }
  showCrosshair(p);
}
#endif

}  // namespace

void printChart(Program& p) {
#ifdef SKYDRAFT_HAVE_VECTOR
  if (p.machine.printer.destination().vectorJob()) {
    printVectorChart(p);
    return;
  }
#endif
  // SIGTERM, SIGINT and SIGHUP wait until the temporary files are gone and a
  // job made is kept; then they end the program as usual.
  SignalsHeldForPrint signals;
  Screen& screen = p.screen;
  hideCrosshair(p);
  // What a failed print puts back, so the user can go on with the chart.
  const auto before = screen.pixels();

  std::string job, problem;
  bool made = false;
  DirectoryLock lock;
  if (!lockWorkFiles(p, lock)) {
    problem = SignalsHeldForPrint::caught() != 0 ? "stopped by a signal" : kBusyText;
  } else {
    whitenScreen(screen);
    made = makeJob(p.files, screen, job, problem);
    // The two temporary files never outlive the print, whatever happened.
    p.files.closeFiles();
    p.files.deleteFile(kPlaneFile);
    p.files.deleteFile(kJobFile);
    lock.release();
  }

  std::string text;
  if (!made) {
    text = message("Print failed: ", problem, "");
  } else {
    job.push_back(kFormFeed);
    Printer::Outcome out;
    text = deliver(p, job, out);
  }
  if (!text.empty()) {
    screen.restorePixels(before);
    showWarning(p, text);
  }
  showCrosshair(p);
}
