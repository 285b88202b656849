// A whole headless run on the bundled sky, fed a random key script made of
// every key of the command loop's two tables, prompt entries, clicks and
// shots: the program must end, the screen keep colour indices 0-15 and the
// view stay in range at every turn of the command loop after the first
// chart; every print appends one whole job to a file in a temporary folder,
// the shots land there too, and the print's temporary files never stay.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "control/continuations.h"
#include "control/startup.h"
#include "model/program.h"
#include "fuzz_targets.h"
#include "platform/headless/headless_host.h"
#include "platform/key_codes.h"
#include "platform/key_names.h"

namespace fs = std::filesystem;

namespace {

// The bundled data files, read once.
const std::map<std::string, std::string>& bundledSky() {
  static const std::map<std::string, std::string> files = [] {
    std::map<std::string, std::string> f;
    for (const char* name : {"SKYDRAFT.DAT", "SKYDRAFT.NAM", "SKYDRAFT.CON", "SKYDRAFT.LIN"}) {
      std::ifstream in(fs::path(SKYDRAFT_SOURCE_DIR) / "data" / name, std::ios::binary);
      if (!in) std::abort();
      f[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return f;
  }();
  return files;
}

// Anything the run writes (the print job's temporary files) lands in a fresh
// directory of its own, removed at exit.
const fs::path& scratchDir() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "skydraft-fuzz-run-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    static struct Cleanup {
      fs::path dir;
      ~Cleanup() {
        std::error_code ec;
        fs::remove_all(dir, ec);
      }
    } cleanup{pattern};
    return fs::path(pattern);
  }();
  return dir;
}

// The keys a script byte can stand for: the single keys (both cases), the
// extended keys, editing keys and what prompts take.
const char* const kKeyNames[] = {
    "Enter", "Space", "Esc", "Tab", "Backspace", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8",
    "F9", "F10", "Home", "Del", "Alt+F1", "Alt+F2", "PgUp", "PgDn", "Up", "Down", "Left", "Right",
};
const char kTyped[] = "12HhPQqRrSsWwZz0123456789.-+EeDd,ABCDEFGIJKLMNOTUVXY?";

KeyScript scriptFrom(const uint8_t* data, std::size_t size, bool& typesNewField) {
  KeyScript script;
  constexpr std::size_t kNamed = std::size(kKeyNames);
  constexpr std::size_t kChars = sizeof kTyped - 1;
  for (std::size_t i = 0; i < size; ++i) {
    const std::size_t pick = data[i] % (kNamed + kChars + 3);
    ScriptStep step;
    if (pick < kNamed) {
      step.key = *keyStringForName(kKeyNames[pick]);
      if (step.key == extendedKey(kScanF1 + 4)) typesNewField = true;  // F5 asks for the RA
    } else if (pick < kNamed + kChars) {
      step.key = std::string(1, kTyped[pick - kNamed]);
    } else if (pick == kNamed + kChars) {
      step.kind = ScriptStep::Kind::Click;
      const unsigned a = i + 1 < size ? data[++i] : 0;
      const unsigned b = i + 1 < size ? data[++i] : 0;
      const unsigned c = i + 1 < size ? data[++i] : 0;
      step.x = static_cast<int>((a | (b & 3) << 8) % 640);
      step.y = static_cast<int>((c | (b >> 2 & 1) << 8) % 480);
    } else if (pick == kNamed + kChars + 1) {
      step.kind = ScriptStep::Kind::Idle;
      step.count = i + 1 < size ? data[++i] % 64 : 1;
    } else {
      step.kind = ScriptStep::Kind::Shot;
      step.file = (scratchDir() / "shot.png").string();
    }
    script.push_back(std::move(step));
  }
  return script;
}

void checkScreen(const Screen& s) {
  static_assert(Screen::kWidth == 640 && Screen::kHeight == 480);
  FUZZ_CHECK(s.pixels().size() == 640u * 480u);
  unsigned char any = 0;
  for (unsigned char c : s.pixels()) any |= c;
  FUZZ_CHECK(any <= 15);
  FUZZ_CHECK(s.cursorRow() >= 1 && s.cursorRow() <= Screen::kRows);
  FUZZ_CHECK(s.cursorColumn() >= 1 && s.cursorColumn() <= Screen::kColumns);
}

// The view as every plot leaves it. The RA is corrected by one addition or
// subtraction of 24 only, so a typed RA far outside 0-24 h may stay outside.
void checkView(const Program& p, bool typedField) {
  const ViewState& v = p.view;
  FUZZ_CHECK(v.field.fieldWidth >= 1 && v.field.fieldWidth <= 360);
  FUZZ_CHECK(v.field.centerDec >= -90 && v.field.centerDec <= 90);
  FUZZ_CHECK(std::isfinite(v.field.centerRa));
  if (!typedField) FUZZ_CHECK(v.field.centerRa >= 0 && v.field.centerRa < 24);
  FUZZ_CHECK(v.cross.crossX >= 0 && v.cross.crossX <= 639 && v.cross.crossY >= 0 && v.cross.crossY <= 479);
  FUZZ_CHECK(v.colouring.legendSlot >= 0 && v.colouring.legendSlot <= kLegendSlots);
  FUZZ_CHECK(v.mode.navMode == 1 || v.mode.navMode == -1);
  FUZZ_CHECK(v.field.gridOn == 1 || v.field.gridOn == -1);
  FUZZ_CHECK(v.mode.drawMode == 1 || v.mode.drawMode == -1);
  FUZZ_CHECK(v.mode.mouseOn == 0 || v.mode.mouseOn == 1);
  for (int i = 1; i <= p.stars.starCount; ++i) {
    FUZZ_CHECK(p.stars.starColor[i] >= 9 && p.stars.starColor[i] <= 15);
  }
}

}  // namespace

// First byte: bit 0 gives the headless host a mouse. Every later byte is one
// step of the script (a click or idle takes the next bytes as its numbers).
int fuzz::wholeRun(const uint8_t* data, std::size_t size) {
  if (size == 0 || size > 2000) return 0;
  const bool mouse = (data[0] & 1) != 0;
  bool typedField = false;
  KeyScript script = scriptFrom(data + 1, size - 1, typedField);

  HeadlessHost host(std::move(script), mouse);
  auto machine = std::make_unique<Machine>(host, scratchDir());
  machine->files.serveInputFromMemory(bundledSky());
  // P makes the whole job (whitening, plane file, job file) and appends it to
  // a file of the scratch folder, so no run asks CUPS or starts lp.
  const fs::path jobs = scratchDir() / "jobs.prn";
  std::error_code ec;
  fs::remove(jobs, ec);
  fs::remove(scratchDir() / "shot.png", ec);
  PrinterDestination sink;
  sink.kind = PrinterDestination::Kind::File;
  sink.path = jobs.string();
  machine->printer.setDestination(sink);
  auto program = std::make_unique<Program>(*machine);
  Program& p = *program;

  // The trampoline of runSkydraft, one continuation at a time so the view
  // can be checked between them.
  long long steps = 0;
  long long stepsAfterEnd = 0;
  for (Next n = startUp(p, ""); n != Next::Quit; n = step(p, n)) {
    ++steps;
    if (machine->keys.endOfInput()) ++stepsAfterEnd;
    // Once input has ended every wait ends; a few continuations may follow
    // (a pending replot), never an endless run.
    FUZZ_CHECK(stepsAfterEnd < 1000);
    FUZZ_CHECK(steps < 10000000);
    if (n == Next::CommandLoop && p.view.mode.firstPass == 0) checkView(p, typedField);
  }
  FUZZ_CHECK(p.exitStatus == 0);
  FUZZ_CHECK(p.names.dataLoaded == -1 && p.stars.starCount > 1000);  // the bundled sky was read
  checkScreen(machine->screen);
  // Whole jobs of 41302 bytes and a form feed, nothing kept, nothing left.
  FUZZ_CHECK(!fs::exists(jobs, ec) || fs::file_size(jobs, ec) % 41303 == 0);
  FUZZ_CHECK(!fs::exists(scratchDir() / "SKYDRAFT.PRN", ec));
  FUZZ_CHECK(!fs::exists(scratchDir() / "SKYDRAFT.T1$", ec));
  FUZZ_CHECK(!fs::exists(scratchDir() / "SKYDRAFT.T2$", ec));
  FUZZ_CHECK(host.shotErrors().empty());
  return 0;
}
