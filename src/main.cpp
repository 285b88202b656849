// skydraft: command-line options -> host -> machine -> the program, and the exit status.
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "control/atlas_run.h"
#include "control/run.h"
#include "install/install_layout.h"
#include "model/program.h"
#include "output/vector/paper.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/key_script.h"
#include "platform/headless/png_file.h"
#include "platform/printer.h"
#include "platform/text.h"
#ifdef SKYDRAFT_HAVE_WINDOW
#include "platform/sdl/window_host.h"
#endif

namespace {

// Turns the command line into Options, chooses how to run, and turns the outcome into an exit
// status. An atlas is written directly, without a host. Otherwise a headless or window host is
// made, a Machine is built on it and the program runs there; a build without the window hands the
// whole process to the window program instead. The final screenshot is taken while the machine
// exists and saved after it has gone. Usage errors and unusable key scripts end with 2, while a
// failed window or picture gives 1.
constexpr const char* kUsage =
    "usage: skydraft [--headless] [--script FILE | --keys TEXT] [--screenshot FILE.png]\n"
    "                [--mouse] [--scale N] [--printer DEST] [--print-format pcl|pdf]\n"
    "                [--paper a4|letter|a3] [--observer LAT,LON [--at TIME]]\n"
    "                [--help] [--version] [DATADIR]\n"
    "       skydraft --atlas FILE.pdf [--paper a4|letter|a3] [DATADIR]\n"
    "\n"
    "  DATADIR             directory of SKYDRAFT.DAT, .NAM, .CON and .LIN (default: here,\n"
    "                      else the installed share/skydraft)\n"
    "  --headless          run without a window, from a key script\n"
    "  --script FILE       key script to play (with --headless)\n"
    "  --keys TEXT         key script given inline (with --headless)\n"
    "  --screenshot FILE   save the final screen as a PNG\n"
    "  --mouse             give the headless host a mouse\n"
    "  --scale N           window scale factor 1-8 (default: largest up to 3 that fits)\n"
    "  --printer DEST      where P prints: lp (CUPS default), lp:QUEUE, file:PATH\n"
    "                      (appended), png:PATH (a preview of the page), pdf:PATH or\n"
    "                      svg:PATH (the chart as a vector page); default: lp if\n"
    "                      CUPS has a default printer, else file:SKYDRAFT.PRN\n"
    "  --print-format F    the job for lp and file: pcl (the screen as a PCL raster,\n"
    "                      the default) or pdf (the chart as a vector PDF)\n"
    "  --paper SIZE        paper of the vector pages: a4, letter or a3 (default: the\n"
    "                      system's, from /etc/papersize or PAPERSIZE)\n"
    "  --atlas FILE.pdf    write the whole sky as an atlas of charts, one per page\n"
    "  --observer LAT,LON  the sky above this place: degrees, north and east positive\n"
    "                      (52.5,13.4), or with letters (52.5N,13.4E, 40.7N,74.0W)\n"
    "  --at TIME           the time of that sky, ISO 8601 with a zone\n"
    "                      (2026-12-24T21:00+01:00, 2026-12-24T20:00Z); default: now\n"
    "  --help              show this text\n"
    "  --version           show the version\n"
    "\n"
    "Key scripts: tokens separated by white space; \"text\" types its characters;\n"
    "Enter Esc Space Tab Backspace Del Home Up Down Left Right PgUp PgDn F1..F10\n"
    "Alt+F1 Alt+F2; any other single character types itself; click X Y; idle N;\n"
    "shot FILE.png. When the script is used up the program ends.\n";

// The optional members tell an option that was not given from one given with an empty value, which
// the checks in parseOptions rely on. An empty paper means that no size was named.
struct Options {
  bool headless = false;
  std::optional<std::string> scriptFile;
  std::optional<std::string> keys;
  std::optional<std::string> screenshot;
  bool mouse = false;
  int scale = 0;  // 0: automatic
  bool help = false;
  bool version = false;
  std::optional<PrinterDestination> printer;
  std::optional<std::string> printFormat;
  std::string paper;
  std::optional<std::string> atlas;
  Observer observer;
  bool atGiven = false;
  std::string tail;
};

// The message may quote raw arguments, so it goes through terminalSafe before it is printed.
// Returning the status lets callers report and leave in one statement.
int usageError(const std::string& message) {
  std::fprintf(stderr, "skydraft: %s\n(skydraft --help shows the usage)\n",
               terminalSafe(message).c_str());
  return 2;
}

// Fills `o`; returns 0 on success, else the exit status after a message.
int parseOptions(int argc, char** argv, Options& o) {
  std::vector<std::string> rest;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An empty argument and a lone "-" count as DATADIR parts, as does whatever follows "--".
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      rest.emplace_back(arg);
      continue;
    }
    // Steps i past the value, so the loop does not examine it as an option. That is why
    // "--observer -33.9,18.4" works although the value begins with a dash. Returns false when the
    // arguments have run out.
    const auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--mouse") {
      o.mouse = true;
    } else if (arg == "--help") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--printer") {
      if (!value(v)) return usageError("option --printer needs a value");
      std::string error;
      // A value is parsed as soon as it is met, so a bad one is refused before a host is opened.
      // When an option is repeated, the later value replaces the earlier.
      o.printer = PrinterDestination::parse(v, error);
      if (!o.printer) return usageError(error);
    } else if (arg == "--print-format" || arg == "--paper" || arg == "--atlas") {
      if (!value(v)) return usageError("option " + std::string(arg) + " needs a value");
      if (arg == "--print-format") {
        if (v != "pcl" && v != "pdf")
          return usageError("--print-format must be pcl or pdf, not \"" + v + "\"");
        o.printFormat = v;
      } else if (arg == "--paper") {
        if (!namedPaper(v))
          return usageError("--paper must be a4, letter or a3, not \"" + v + "\"");
        o.paper = v;
      } else {
        if (v.empty()) return usageError("--atlas needs a file name");
        o.atlas = v;
      }
    } else if (arg == "--observer" || arg == "--at") {
      if (!value(v)) return usageError("option " + std::string(arg) + " needs a value");
      std::string error;
      if (arg == "--observer") {
        const std::optional<Place> place = parsePlace(v, error);
        if (!place) return usageError(error);
        o.observer.present = true;
        o.observer.place = *place;
      } else {
        const std::optional<Instant> at = parseInstant(v, error);
        if (!at) return usageError(error);
        // Noted here and checked after the loop, because --at may come before --observer on the
        // command line.
        o.atGiven = true;
        o.observer.fixedStart = true;
        o.observer.start = *at;
      }
    } else if (arg == "--script" || arg == "--keys" || arg == "--screenshot" || arg == "--scale") {
      if (!value(v)) return usageError("option " + std::string(arg) + " needs a value");
      if (arg == "--script") o.scriptFile = v;
      if (arg == "--keys") o.keys = v;
      if (arg == "--screenshot") o.screenshot = v;
      if (arg == "--scale") {
        int n = 0;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // The whole text must be used up: for "3x" the number read is 3, but end stops at the x
        // and the value is refused. Since 0 is out of range, it can stand for automatic in
        // Options.
        if (ec != std::errc() || end != v.data() + v.size() || n < 1 || n > 8) {
          return usageError("--scale must be a whole number from 1 to 8, not \"" + v + "\"");
        }
        o.scale = n;
      }
    } else {
      return usageError("unknown option " + std::string(arg));
    }
  }
  // Help and version skip the checks on combinations below, but an unknown option or a bad value
  // met in the loop has already ended with 2.
  if (o.help || o.version) return 0;
  if (o.scriptFile && o.keys) return usageError("--script and --keys cannot be used together");
  if ((o.scriptFile || o.keys) && !o.headless) {
    return usageError(std::string(o.scriptFile ? "--script" : "--keys") + " needs --headless");
  }
  if (o.atGiven && !o.observer.present) return usageError("--at needs --observer");
  if (o.screenshot && o.screenshot->empty()) return usageError("--screenshot needs a file name");
  // Comparing an absent printFormat with "pdf" gives false, so this applies just when the format
  // was given.
  if (o.printFormat == "pdf" && o.printer && o.printer->kind == PrinterDestination::Kind::Png) {
    return usageError("--print-format pdf cannot go to png:, which shows the PCL page");
  }
  if (o.atlas && (o.headless || o.scriptFile || o.keys || o.screenshot || o.printer ||
                  o.printFormat || o.observer.present)) {
    return usageError("--atlas takes only --paper and DATADIR");
  }
  // Several positional arguments form one tail joined by single spaces: "my" and "data" become "my
  // data", so an unquoted directory name with a space still works.
  for (const std::string& r : rest) o.tail += (o.tail.empty() ? "" : " ") + r;
  return 0;
}

// The few large buffers of a run (the screen, the tables, the PNG's
// compressor and image data) come from the heap rather than from mappings
// of their own: no map and unmap call for each, and the pages one frees are
// reused by the next instead of mapped and faulted in anew. Memory freed at
// the top of the heap is kept for the run too, and the heap grows a
// megabyte at a time (address space only: a page costs when first touched),
// so a run needs two or three brk calls rather than ten.
void keepLargeBuffersOnTheHeap() {
#ifdef __GLIBC__
  // Blocks below 16 MiB stay on the heap. Setting these limits also stops glibc from adjusting the
  // mapping threshold by itself during the run.
  mallopt(M_MMAP_THRESHOLD, 16 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  mallopt(M_TOP_PAD, 1 << 20);
#endif
}

bool saveScreenshot(const std::string& path, const PackedImage& image) {
  std::string error;
  if (writePng(path, image, error)) return true;
  reportError("cannot save screenshot " + error);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Comes first because the limits affect just the allocations made after them.
  keepLargeBuffersOnTheHeap();
  Options o;
  if (const int status = parseOptions(argc, argv, o); status != 0) return status;
  if (o.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (o.version) {
    std::printf("%s\n", versionLine().c_str());
    return 0;
  }
  // The executable's directory (a readlink of /proc/self/exe) is looked up
  // only where it is used: for the installed data when no DATADIR is given,
  // and for the window program.
  const auto dataDir = [&o] {
    // A tail of nothing but spaces counts as no DATADIR, the same rule dataDirTail follows.
    const bool blank = o.tail.find_first_not_of(' ') == std::string::npos;
    return dataDirTail(o.tail, blank ? executableDirectory() : std::filesystem::path());
  };
  if (o.atlas) return runAtlas(*o.atlas, o.paper, dataDir());

  std::unique_ptr<Host> host;
  // A borrowed pointer to the same object that host owns, kept to ask for shotErrors after the
  // run. It stays null with a window.
  HeadlessHost* headless = nullptr;
  if (o.headless) {
    std::string error;
    std::unique_ptr<HeadlessHost> h;
    if (o.scriptFile) {
      if (std::optional<ScriptReader> script = loadKeyScript(*o.scriptFile, error)) {
        h = std::make_unique<HeadlessHost>(std::move(*script), o.mouse);
      }
    } else {
      // Headless without --script or --keys plays an empty script. A script that fails to parse
      // leaves h null, and the check below reports the error for both sources.
      std::optional<KeyScript> script = KeyScript{};
      if (o.keys) script = parseKeyScript(*o.keys, ScriptOrigin::Inline, "--keys", error);
      if (script) h = std::make_unique<HeadlessHost>(std::move(*script), o.mouse);
    }
    if (!h) {
      reportError(error);
      return 2;
    }
    // Taken before the move, which leaves h empty.
    headless = h.get();
    host = std::move(h);
  } else {
#ifdef SKYDRAFT_HAVE_WINDOW
    std::string error, notice;
    host = openWindowHost(o.scale, error, notice);
    if (!host) {
      reportError(error);
      return 1;
    }
    // A notice is information, not a failure: it is printed and the run goes on.
    if (!notice.empty()) std::fprintf(stderr, "skydraft: %s\n", notice.c_str());
#else
    // This executable never loads a window library: the window is a program
    // of its own, started in this process's place.
    return execWindowProgram(argv, executableDirectory());
#endif
  }

  int status = 0;
  std::optional<PackedImage> shot;
  {
    // The machine works on *host, so host is declared outside this block and outlives it.
    auto machine = std::make_unique<Machine>(*host);
    PrinterDestination d = o.printer.value_or(PrinterDestination{});
    // Format and paper are laid over the destination here, so they apply whatever the order of the
    // options and also when --printer was not given.
    if (o.printFormat == "pdf") d.format = PrinterDestination::Format::Pdf;
    d.paper = o.paper;
    machine->printer.setDestination(d);
    status = runSkydraft(*machine, dataDir(), o.observer);
    // Must happen inside the block, while the screen exists. The image is used after the machine
    // is destroyed, so it must not depend on it.
    if (o.screenshot) shot.emplace(machine->screen);
  }
  // Written once the machine has gone: its memory takes the compressor.
  // A failed picture must not pass for a successful run.
  if (shot && !saveScreenshot(*o.screenshot, *shot) && status == 0) status = 1;
  if (headless != nullptr) {
    // Pictures the key script asked for may have failed during the run. Each failure is reported,
    // but the exit status changes just when it was still 0.
    for (const std::string& e : headless->shotErrors()) reportError(e);
    if (!headless->shotErrors().empty() && status == 0) status = 1;
  }
  return status;
}
