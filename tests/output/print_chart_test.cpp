// printChart: the whitening, the job's bytes against its layout and a decoder,
// the PNG preview against the screen, lp spawned with its queue as one
// argument, the default destination, planted links, and every failure row
// (message, beep, job kept, chart restored, nothing left behind).
#include "output/print_chart.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "chart/crosshair.h"
#include "platform/pcl_page.h"
#include "support/cell_colours.h"
#include "support/fixture_dir.h"
#include "support/screen_text.h"
#include "support/test_host.h"

namespace {

namespace fs = std::filesystem;

void writeScript(const fs::path& path, const std::string& body) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
  fs::permissions(path, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
}

std::vector<std::string> listDir(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
 public:
  void set(const char* name, const std::optional<std::string>& value) {
    if (saved_.find(name) == saved_.end()) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvGuard() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// A program whose current directory is a fresh temporary one.
struct PrintRun {
  explicit PrintRun(const std::string& name, std::optional<fs::path> base = std::nullopt)
      : dir(base ? *base : makeFixtureDir("print-" + name, {})),
        machine(std::make_unique<Machine>(host, dir)),
        program(std::make_unique<Program>(*machine)) {
    printTo("file:job.prn");
    env.set("LPDEST", std::nullopt);
    env.set("PRINTER", std::nullopt);
  }
  ~PrintRun() {
    program.reset();
    machine.reset();
    if (ownsDir) fs::remove_all(dir);
  }
  void printTo(const std::string& destination) {
    std::string error;
    machine->printer.setDestination(*PrinterDestination::parse(destination, error));
  }
  Program& p() { return *program; }
  Screen& screen() { return program->screen; }

  EnvGuard env;
  fs::path dir;
  bool ownsDir = true;
  TestHost host;
  std::unique_ptr<Machine> machine;
  std::unique_ptr<Program> program;
};

// Pixels of every colour, rows whose image bytes are 26, 13 and 10, text in
// the status band, and the drawing area confined to the map as the horizon
// leaves it.
void paintPattern(Screen& s) {
  for (int c = 1; c <= 15; ++c) s.setPixel(40 * c, 30, c);
  const unsigned char special[] = {26, 13, 10, 0xFF, 0x80, 0x01};
  for (int b = 0; b < 6; ++b) {
    for (int bit = 0; bit < 8; ++bit) {
      if (special[b] & (0x80 >> bit)) s.setPixel(b * 8 + bit, 100, 1 + b);
    }
  }
  s.setPixel(639, 479, 9);
  s.locateText(60, 65, 0);
  s.setTextColor(2);
  s.printText(" 369 120\xF8 CURSOR");
  s.setViewport(0, 0, 639, 469);
}

std::string imageRow(const std::array<uint8_t, Screen::kWidth * Screen::kHeight>& pixels, int y) {
  std::string row(80, '\0');
  for (int x = 0; x < 640; ++x) {
    if (pixels[y * 640 + x] != 0) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
  }
  return row;
}

// The job and form feed the printer must get for a screen, from the layout.
std::string expectedJob(const std::array<uint8_t, Screen::kWidth * Screen::kHeight>& pixels) {
  std::string job = "\x1b&a10L\x1b*t100R\x1b*r1A";
  for (int y = 0; y < 480; ++y) job += "\x1b*b80W" + imageRow(pixels, y);
  return job + "\x1b*rB\f";
}

// What a failed print must leave: the message in colour 12, a beep, the
// chart as it was, no temporary file.
void expectFailure(PrintRun& run, const std::array<uint8_t, 640 * 480>& before,
                   const std::string& text, const std::string& label) {
  Screen& s = run.screen();
  EXPECT_EQ(textAt(s, 60, 1, 62), text + std::string(62 - text.size(), ' ')) << label;
  EXPECT_EQ(cellColour(s, 60, 1), 12) << label;
  EXPECT_EQ(run.host.beeps, 1) << label;
  hideCrosshair(run.p());
  int changed = 0;
  for (int i = 0; i < 640 * 472; ++i) changed += s.pixels()[i] != before[i];
  EXPECT_EQ(changed, 0) << label << ": the chart must be as it was before P";
  EXPECT_FALSE(fs::exists(run.dir / "SKYDRAFT.T1$")) << label;
  EXPECT_FALSE(fs::exists(run.dir / "SKYDRAFT.T2$")) << label;
}

TEST(PrintChart, JobHoldsTheWhitenedScreenRowByRow) {
  for (const bool black : {false, true}) {
    PrintRun run(black ? "black" : "pattern");
    if (!black) paintPattern(run.screen());
    const auto before = run.screen().pixels();
    printChart(run.p());
    hideCrosshair(run.p());

    // Every pixel that was not black is white, the status band included.
    int wrong = 0;
    for (int i = 0; i < 640 * 480; ++i) {
      wrong += run.screen().pixels()[i] != (before[i] != 0 ? 15 : 0);
    }
    EXPECT_EQ(wrong, 0) << black;

    const std::string job = readFileBytes(run.dir / "job.prn");
    ASSERT_EQ(job.size(), 41303u) << black;
    EXPECT_TRUE(job == expectedJob(before)) << black;
    std::string error;
    const auto page = decodePclJob(job, error);
    ASSERT_TRUE(page) << error;
    EXPECT_EQ(page->leftMarginColumns, 10);
    EXPECT_EQ(page->resolution, 100);
    EXPECT_EQ(page->rasterStarts, 1);
    EXPECT_EQ(page->rasterEnds, 1);
    EXPECT_EQ(page->formFeeds, 1);
    EXPECT_EQ(page->textBytes, 0);
    ASSERT_EQ(page->rows.size(), 480u);
    for (int y = 0; y < 480; ++y) EXPECT_EQ(page->rows[y], imageRow(before, y)) << y;
    if (!black) {
      EXPECT_EQ(page->rows[100].substr(0, 3), "\x1a\r\n");
    }

    EXPECT_EQ(listDir(run.dir), std::vector<std::string>{"job.prn"}) << black;
    EXPECT_EQ(run.host.beeps, 0);
    EXPECT_EQ(run.p().view.cross.crossShown, 0);
  }
}

TEST(PrintChart, CrosshairIsNotPrintedAndComesBack) {
  PrintRun run("cross");
  showCrosshair(run.p());
  printChart(run.p());
  const std::string job = readFileBytes(run.dir / "job.prn");
  std::array<uint8_t, 640 * 480> black{};
  EXPECT_TRUE(job == expectedJob(black));
  EXPECT_EQ(run.p().view.cross.crossShown, 1);
  EXPECT_EQ(run.screen().at(321, 235), 12);
}

TEST(PrintChart, PrintingTheWhitenedScreenAgainGivesTheSameJob) {
  PrintRun run("twice");
  paintPattern(run.screen());
  printChart(run.p());
  printChart(run.p());
  const std::string both = readFileBytes(run.dir / "job.prn");
  ASSERT_EQ(both.size(), 2 * 41303u);
  EXPECT_TRUE(both.substr(0, 41303) == both.substr(41303));
}

TEST(PrintChart, PlantedLinksUnderTheTemporaryNamesAreNeverWrittenThrough) {
  PrintRun run("planted");
  const fs::path victim = run.dir / "victim";
  std::ofstream(victim) << "keep me";
  fs::create_symlink(victim, run.dir / "SKYDRAFT.T1$");
  fs::create_hard_link(victim, run.dir / "SKYDRAFT.T2$");
  printChart(run.p());
  EXPECT_EQ(readFileBytes(victim), "keep me");
  EXPECT_EQ(listDir(run.dir), (std::vector<std::string>{"job.prn", "victim"}));
  EXPECT_EQ(readFileBytes(run.dir / "job.prn").size(), 41303u);
}

// The preview, decoded from the job: a Letter page at 100 dpi, the image one
// inch from the left (the job's margin) and half an inch from the top.
TEST(PrintChart, PngPreviewShowsThePrintedPage) {
  PrintRun run("png");
  paintPattern(run.screen());
  const auto before = run.screen().pixels();
  run.printTo("png:page.png");
  printChart(run.p());

  std::FILE* f = std::fopen((run.dir / "page.png").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  ASSERT_EQ(setjmp(png_jmpbuf(png)), 0);
  png_init_io(png, f);
  png_read_info(png, info);
  EXPECT_EQ(png_get_bit_depth(png, info), 1);
  EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_GRAY);
  EXPECT_EQ(png_get_x_pixels_per_meter(png, info), 3937u);
  const int w = static_cast<int>(png_get_image_width(png, info));
  const int h = static_cast<int>(png_get_image_height(png, info));
  ASSERT_EQ(w, 850);
  ASSERT_EQ(h, 1100);
  png_set_expand_gray_1_2_4_to_8(png);
  std::vector<png_byte> row(w);
  int wrong = 0, dots = 0;
  for (int y = 0; y < h; ++y) {
    png_read_row(png, row.data(), nullptr);
    for (int x = 0; x < w; ++x) {
      const bool dot = row[x] == 0;
      dots += dot;
      const int sx = x - 100, sy = y - 50;
      const bool lit = sx >= 0 && sx < 640 && sy >= 0 && sy < 480 && before[sy * 640 + sx] != 0;
      wrong += dot != lit;
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(dots, 100);
  EXPECT_EQ(listDir(run.dir), std::vector<std::string>{"page.png"});
}

// lp gets the job and its form feed on standard input, "-o raw" and the
// queue as one argument however odd its characters; no shell sees it.
TEST(PrintChart, LpGetsTheJobWithTheQueueAsOneArgument) {
  PrintRun run("lp");
  const fs::path bin = run.dir / "bin";
  writeScript(bin / "lp", "printf '%s\\n' \"$@\" > \"$0.args\"; /bin/cat > \"$0.stdin\"");
  run.env.set("PATH", bin.string());
  run.printTo("lp:we'ird;q$(touch${IFS}pwned)");
  paintPattern(run.screen());
  const auto before = run.screen().pixels();
  printChart(run.p());
  EXPECT_EQ(readFileBytes(bin / "lp.args"), "-o\nraw\n-d\nwe'ird;q$(touch${IFS}pwned)\n");
  EXPECT_TRUE(readFileBytes(bin / "lp.stdin") == expectedJob(before));
  EXPECT_EQ(run.host.beeps, 0);
  EXPECT_FALSE(fs::exists(run.dir / "pwned"));
  EXPECT_EQ(listDir(run.dir), std::vector<std::string>{"bin"});
}

TEST(PrintChart, DefaultDestinationIsLpOnlyWhenCupsHasADefault) {
  const struct {
    const char* lpstat;  // nullptr: no lpstat at all
    const char* lpdest;
    bool toLp;
  } cases[] = {
      {"echo 'system default destination: office'", nullptr, true},
      {"echo 'no system default destination'", nullptr, false},
      {nullptr, nullptr, false},
      {"echo 'no system default destination'", "office", true},
  };
  for (const auto& c : cases) {
    PrintRun run("default");
    const fs::path bin = run.dir / "bin";
    writeScript(bin / "lp", "/bin/cat > \"$0.stdin\"");
    if (c.lpstat) writeScript(bin / "lpstat", c.lpstat);
    run.env.set("PATH", bin.string());
    if (c.lpdest) run.env.set("LPDEST", c.lpdest);
    run.machine->printer.setDestination({});
    printChart(run.p());
    const std::string label =
        std::string(c.lpstat ? c.lpstat : "no lpstat") + (c.lpdest ? " LPDEST" : "");
    const fs::path expected = c.toLp ? bin / "lp.stdin" : run.dir / "SKYDRAFT.PRN";
    EXPECT_EQ(readFileBytes(expected).size(), 41303u) << label;
    EXPECT_EQ(fs::exists(bin / "lp.stdin"), c.toLp) << label;
    EXPECT_EQ(fs::exists(run.dir / "SKYDRAFT.PRN"), !c.toLp) << label;
    EXPECT_EQ(run.host.beeps, 0) << label;
  }
}

// --print-format pdf: lp gets the vector chart and no "-o raw", so CUPS
// converts it; the screen is not whitened. Without CUPS the default
// destination keeps the PDF in a file of its own.
TEST(PrintChart, PdfFormatGoesToLpWithoutRawOrIsKeptAsAFile) {
  for (const bool withCups : {true, false}) {
    PrintRun run(withCups ? "pdf-lp" : "pdf-kept");
    const fs::path bin = run.dir / "bin";
    writeScript(bin / "lp", "printf '%s\\n' \"$@\" > \"$0.args\"; /bin/cat > \"$0.stdin\"");
    run.env.set("PATH", bin.string());
    PrinterDestination d;
    std::string error;
    if (withCups) d = *PrinterDestination::parse("lp:office", error);
    d.format = PrinterDestination::Format::Pdf;
    run.machine->printer.setDestination(d);
    paintPattern(run.screen());
    const auto before = run.screen().pixels();
    printChart(run.p());
    const fs::path job = withCups ? bin / "lp.stdin" : run.dir / "SKYDRAFT-1.PDF";
    EXPECT_EQ(readFileBytes(job).substr(0, 5), "%PDF-") << withCups;
    if (withCups) {
      EXPECT_EQ(readFileBytes(bin / "lp.args"), "-d\noffice\n");
    }
    const std::string said = withCups ? "Chart printed" : "Chart kept in SKYDRAFT-1.PDF";
    EXPECT_EQ(textAt(run.screen(), 60, 1, static_cast<int>(said.size()) + 1), said + " ");
    EXPECT_EQ(cellColour(run.screen(), 60, 1), 2);
    EXPECT_EQ(run.host.beeps, 0);
    EXPECT_EQ(run.screen().at(40, 30), before[30 * 640 + 40]) << "nothing whitened";
    EXPECT_FALSE(fs::exists(run.dir / "SKYDRAFT.PRN"));
    EXPECT_FALSE(fs::exists(run.dir / "SKYDRAFT.T1$"));
  }
}

TEST(PrintChart, FailedDeliveryIsReportedAndTheJobKept) {
  const struct {
    const char* name;
    const char* lp;  // body of the fake lp; nullptr: none on PATH
    const char* destination;
    const char* message;
  } cases[] = {
      {"failing", "/bin/cat >/dev/null; exit 3", "lp",
       "Print failed (lp exit status 3); job kept in SKYDRAFT.PRN"},
      {"hanging", "/bin/sleep 30", "lp:office",
       "Print failed (lp did not finish); job kept in SKYDRAFT.PRN"},
      {"missing", nullptr, "lp", "Print failed (lp not found); job kept in SKYDRAFT.PRN"},
      {"nodir", nullptr, "file:nodir/x.prn",
       "Print failed (No such file or di...); job kept in SKYDRAFT.PRN"},
      // A FIFO that nobody reads is refused, not waited on.
      {"fifo", nullptr, "file:fifo", "Print failed (FIFO has no reader); job kept in SKYDRAFT.PRN"},
  };
  for (const auto& c : cases) {
    PrintRun run(c.name);
    const fs::path bin = run.dir / "bin";
    fs::create_directories(bin);
    if (c.lp) writeScript(bin / "lp", c.lp);
    if (std::string(c.name) == "fifo") {
      ASSERT_EQ(::mkfifo((run.dir / "fifo").c_str(), 0600), 0);
    }
    run.env.set("PATH", bin.string());
    run.machine->printer.setCommandTimeout(std::chrono::milliseconds(300));
    run.printTo(c.destination);
    paintPattern(run.screen());
    const auto before = run.screen().pixels();
    printChart(run.p());
    expectFailure(run, before, c.message, c.name);
    EXPECT_TRUE(readFileBytes(run.dir / "SKYDRAFT.PRN") == expectedJob(before)) << c.name;
  }
}

TEST(PrintChart, KeptJobsAreAppendedAndALinkUnderTheNameIsReplaced) {
  PrintRun run("keep");
  const fs::path victim = run.dir / "victim";
  std::ofstream(victim) << "keep me";
  fs::create_symlink(victim, run.dir / "SKYDRAFT.PRN");
  run.env.set("PATH", (run.dir / "nobin").string());
  run.printTo("lp");
  printChart(run.p());
  printChart(run.p());
  EXPECT_EQ(readFileBytes(victim), "keep me");
  EXPECT_FALSE(fs::is_symlink(run.dir / "SKYDRAFT.PRN"));
  EXPECT_EQ(readFileBytes(run.dir / "SKYDRAFT.PRN").size(), 2 * 41303u);
}

// A disk too small for the job file: the job is never made, so nothing is
// kept, and nothing is left behind.
TEST(PrintChart, FullDiskIsReported) {
  const fs::path dir = makeFixtureDir("print-full", {});
  if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0) {
    fs::remove_all(dir);
    GTEST_SKIP() << "cannot mount a small tmpfs here";
  }
  {
    PrintRun run("full", dir);
    run.ownsDir = false;
    paintPattern(run.screen());
    const auto before = run.screen().pixels();
    printChart(run.p());
    expectFailure(run, before, "Print failed: SKYDRAFT.T2$: No space left on device", "full");
    EXPECT_TRUE(listDir(run.dir).empty());
  }
  ::umount2(dir.c_str(), MNT_DETACH);
  fs::remove_all(dir);
}

// A tmpfs of `size` on the new directory `dir`, unmounted when it goes;
// `mounted` is false where this process may not mount one.
struct SmallDisk {
  SmallDisk(const fs::path& at, const std::string& size) : dir(at) {
    fs::create_directories(dir);
    mounted = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted) ::umount2(dir.c_str(), MNT_DETACH);
  }
  fs::path dir;
  bool mounted = false;
};

// A destination on a disk that fills during the second of three jobs: it
// holds only the first, whole; the others are kept in SKYDRAFT.PRN, and the
// message keeps the reason, shortening the path.
TEST(PrintChart, DestinationThatFillsHoldsOnlyWholeJobs) {
  PrintRun run("fills");
  const SmallDisk small(run.dir / "a-rather-long-directory-name-for-the-disk", "64k");
  if (!small.mounted) GTEST_SKIP() << "cannot mount a small tmpfs here";
  const fs::path& disk = small.dir;
  run.printTo("file:" + (disk / "out.pcl").string());
  paintPattern(run.screen());
  const auto before = run.screen().pixels();
  printChart(run.p());
  EXPECT_EQ(run.host.beeps, 0);
  for (int i = 0; i < 2; ++i) printChart(run.p());
  EXPECT_EQ(fs::file_size(disk / "out.pcl"), 41303u);
  EXPECT_TRUE(readFileBytes(disk / "out.pcl") == expectedJob(before));
  EXPECT_EQ(fs::file_size(run.dir / "SKYDRAFT.PRN"), 2 * 41303u);
  const std::string row = textAt(run.screen(), 60, 1, 62);
  // Beside "job kept in" there is room for the reason only.
  EXPECT_EQ(row, "Print failed (No space left on d...); job kept in SKYDRAFT.PRN") << row;
}

// A new destination on a disk too small for one job: it is written beside the
// name first, so neither the name nor the file beside it is left; the job is
// kept in SKYDRAFT.PRN.
TEST(PrintChart, NewDestinationThatCannotHoldTheJobLeavesNothing) {
  PrintRun run("new-full");
  const SmallDisk small(run.dir / "disk", "16k");
  if (!small.mounted) GTEST_SKIP() << "cannot mount a small tmpfs here";
  run.printTo("file:" + (small.dir / "out.pcl").string());
  printChart(run.p());
  EXPECT_TRUE(listDir(small.dir).empty());
  EXPECT_EQ(fs::file_size(run.dir / "SKYDRAFT.PRN"), 41303u);
  const std::string row = textAt(run.screen(), 60, 1, 62);
  EXPECT_NE(row.find("No space left on d"), std::string::npos) << row;
}

// A host that keeps the status row of every screen it is shown between polls.
struct RefreshedRows : TestHost {
  void refresh(const Screen& s) override { rows.push_back(rowText(s, 60)); }
  std::vector<std::string> rows;
};

// Another print holding the current directory: this one waits, saying so on
// the status row, and fails clearly when the wait runs out; the files it
// would have made never appear.
TEST(PrintChart, WaitsForAnotherPrintInTheSameDirectory) {
  RefreshedRows host;
  const fs::path dir = makeFixtureDir("print-locked", {});
  auto machine = std::make_unique<Machine>(host, dir);
  auto program = std::make_unique<Program>(*machine);
  std::string error;
  machine->printer.setDestination(*PrinterDestination::parse("file:job.prn", error));
  machine->printer.setLockWait(std::chrono::milliseconds(300));
  const int held = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  printChart(*program);
  ASSERT_FALSE(host.rows.empty());
  EXPECT_EQ(host.rows.front().substr(0, 46), "Waiting for another print in this directory...");
  const std::string failed = "Print failed: another print here holds SKYDRAFT.T1$";
  EXPECT_EQ(textAt(program->screen, 60, 1, 62), failed + std::string(62 - failed.size(), ' '));
  EXPECT_EQ(host.beeps, 1);
  EXPECT_EQ(listDir(dir), std::vector<std::string>{});

  // Let go while it waits: the print goes ahead.
  machine->printer.setLockWait(std::chrono::milliseconds(10000));
  std::thread release([held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::close(held);
  });
  printChart(*program);
  release.join();
  EXPECT_EQ(host.beeps, 1);
  EXPECT_EQ(listDir(dir), std::vector<std::string>{"job.prn"});
  EXPECT_EQ(fs::file_size(dir / "job.prn"), 41303u);
  program.reset();
  machine.reset();
  fs::remove_all(dir);
}

}  // namespace

// A vector chart that cannot be kept whole (the current directory's disk is
// too small for it) leaves no part of itself behind.
TEST(PrintChart, VectorChartThatCannotBeKeptWholeLeavesNoFile) {
  const SmallDisk small(makeFixtureDir("print-vector-full", {}), "4k");
  if (!small.mounted) GTEST_SKIP() << "cannot mount a small tmpfs here";
  PrintRun run("vector-full", small.dir);
  run.ownsDir = false;
  run.env.set("PATH", (small.dir / "nobin").string());
  PrinterDestination d;
  d.format = PrinterDestination::Format::Pdf;
  run.machine->printer.setDestination(d);
  printChart(run.p());
  EXPECT_NE(rowText(run.screen(), 60).find("SKYDRAFT-1.PDF: No space left"), std::string::npos)
      << rowText(run.screen(), 60);
  EXPECT_TRUE(listDir(run.dir).empty());
}
