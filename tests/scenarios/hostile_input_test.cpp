// The executable against hostile input: bad data files, bad data directories
// and bad key scripts, one table row per case with the exit status, what
// standard error says and what the final screen shows. Each row runs in a
// fresh directory, and nothing but the screenshot asked for may appear there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/screen.h"
#include "support/fixture_dir.h"
#include "support/other_user.h"
#include "support/png_read.h"
#include "support/screen_text.h"
#include "support/test_host.h"

namespace fs = std::filesystem;

namespace {

const std::string kStars =
    "ALPUMA 11037+6145  1.8 04301\r\n"
    "BETUMA 11018+5623  2.4 04295\r\n"
    "GAMUMA 11538+5342  2.4 04554\r\n"
    "DELUMA 12154+5702  3.3 04660\r\n"
    "EPSUMA 12540+5558  1.8 04905\r\n"
    "ZETUMA 13240+5456  2.2 05054\r\n"
    "ETAUMA 13476+4919  1.9 05191\r\n";
const std::string kNames = "ALPUMA Dubhe\r\n";
const std::string kConsts = "UMA Ursa Major *\r\n";
const std::string kFigures = "UMA:ALP-BET-GAM-DEL-ALP.\r\n";

// What a run left behind: its exit status, standard error and final screen.
struct Outcome {
  int status = -1;
  std::string err;
  Screen screen;
  bool shot = false;
};

void write(const fs::path& dir, const std::string& relative, const std::string& bytes) {
  fs::create_directories((dir / relative).parent_path());
  std::ofstream(dir / relative, std::ios::binary) << bytes;
}

// The small sky in dir/sub, or in dir itself when sub is "".
void writeSky(const fs::path& dir, const std::string& sub = "data") {
  const std::string prefix = sub.empty() ? "" : sub + "/";
  write(dir, prefix + "SKYDRAFT.DAT", kStars);
  write(dir, prefix + "SKYDRAFT.NAM", kNames);
  write(dir, prefix + "SKYDRAFT.CON", kConsts);
  write(dir, prefix + "SKYDRAFT.LIN", kFigures);
}

// Every name under `dir` with its size, to see what a run wrote.
std::map<std::string, std::uintmax_t> listing(const fs::path& dir) {
  std::map<std::string, std::uintmax_t> names;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it); it.increment(ec)) {
    const auto type = it->symlink_status().type();
    names[it->path().lexically_relative(dir).string()] =
        type == fs::file_type::regular ? it->file_size() : 0;
  }
  return names;
}

// The rows of the screen holding text, without trailing blanks: what a
// failing row prints.
std::string screenText(const Screen& s) {
  std::string out;
  for (int row = 1; row <= Screen::kRows; ++row) {
    std::string t = rowText(s, row);
    t.erase(t.find_last_not_of(' ') + 1);
    if (!t.empty()) out += std::to_string(row) + ": " + t + "\n";
  }
  return out;
}

// Text rows joined without line breaks, so a message that wrapped is found whole.
bool screenShows(const Screen& s, const std::string& text) {
  std::string all;
  for (int row = 1; row <= Screen::kRows; ++row) all += rowText(s, row);
  return all.find(text) != std::string::npos;
}

// The first chart of the small sky: the Dipper's stars and figure in yellow.
bool showsDipperChart(const Screen& s) { return countColour(s, 14) > 40; }

constexpr const char* kChart = "<chart>";

struct Row {
  const char* what;
  std::function<void(const fs::path&)> setUp;  // the run directory's files
  std::string arguments;                       // after "--headless --screenshot shot.png"
  int status;
  std::string err;     // what standard error must contain; "" for nothing at all
  std::string screen;  // text the final screen must show, or kChart for the first chart
  bool asOtherUser = false;  // run as nobody through setpriv (root reads everything)
};

class HostileInput : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    dir_ = fs::temp_directory_path() / ("skydraft-hostile-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(seed()));
  }
  void TearDown() override {
    clean();
    std::error_code ec;
    if (!otherUserTree_.empty()) fs::remove_all(otherUserTree_, ec);
  }

  // The rows that run as nobody run in a tree nobody can reach, with a copy
  // of the executable there; "" when that is ready, else why not.
  std::string useOtherUserTree() {
    if (std::string why = cannotActAsAnotherUser(); !why.empty()) return why;
    std::string why;
    const OtherUserTree tree = makeOtherUserTree(SKYDRAFT_EXE, why);
    if (tree.root.empty()) return why;
    otherUserTree_ = tree.root;
    dir_ = tree.root / "run";
    exe_ = tree.executable;
    return {};
  }
  void clean() {
    std::error_code ec;
    if (fs::exists(dir_, ec)) {
      for (auto it = fs::recursive_directory_iterator(dir_, ec); !ec && it != fs::end(it); it.increment(ec)) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, ec);
      }
    }
    fs::remove_all(dir_, ec);
    fs::remove(errFile(), ec);
  }

  // Runs skydraft in a fresh directory set up by the row; checks that nothing
  // but the screenshot appeared or vanished there.
  Outcome run(const Row& row) {
    clean();
    fs::create_directories(dir_);
    row.setUp(dir_);
    std::string command = "cd '" + dir_.string() + "' && ";
    if (row.asOtherUser) {
      // The other user must reach the executable and write its screenshot.
      ::chmod(dir_.c_str(), 0777);
      command += "setpriv --reuid=nobody --regid=nogroup --clear-groups ";
    }
    const auto before = listing(dir_);
    command += "timeout 60 '" + exe_.string() + "' --headless --screenshot shot.png " +
               row.arguments + " </dev/null >/dev/null 2>'" + errFile().string() + "'";
    const int status = std::system(command.c_str());
    Outcome o;
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.err = readFileBytes(errFile());
    int width = 0, height = 0;
    if (const auto pixels = readPngIndices(dir_ / "shot.png", &width, &height)) {
      o.shot = width == Screen::kWidth && height == Screen::kHeight;
      for (int y = 0; o.shot && y < height; ++y) {
        for (int x = 0; x < width; ++x) o.screen.setPixel(x, y, (*pixels)[y * width + x]);
      }
      fs::remove(dir_ / "shot.png");
    }
    EXPECT_EQ(listing(dir_), before) << row.what << ": the run wrote or removed files";
    return o;
  }

  void check(const Row& row) {
    const Outcome o = run(row);
    EXPECT_EQ(o.status, row.status) << row.what << "\n" << o.err;
    if (row.err.empty()) {
      EXPECT_EQ(o.err, "") << row.what;
    } else {
      EXPECT_NE(o.err.find(row.err), std::string::npos) << row.what << "\n" << o.err;
    }
    EXPECT_LT(o.err.size(), 1000u) << row.what;
    if (row.screen.empty()) {
      EXPECT_FALSE(o.shot) << row.what << ": a usage error draws nothing";
    } else if (row.screen == kChart) {
      EXPECT_TRUE(o.shot && showsDipperChart(o.screen)) << row.what << "\n" << screenText(o.screen);
    } else {
      EXPECT_TRUE(o.shot && screenShows(o.screen, row.screen))
          << row.what << ": wanted \"" << row.screen << "\"\n" << screenText(o.screen);
    }
  }

  // Runs the program in a fresh directory set up by `setUp`, with
  // `arguments` after --headless (shell words) and standard output going to
  // `output` (a shell redirection target, or "| COMMAND"); its exit status,
  // standard error in `err`.
  int runIn(const std::function<void(const fs::path&)>& setUp, const std::string& arguments,
            std::string& err, const std::string& output = ">/dev/null") {
    clean();
    fs::create_directories(dir_);
    setUp(dir_);
    const std::string command = "cd '" + dir_.string() + "' && timeout 60 '" + exe_.string() +
                                "' --headless " + arguments + " </dev/null 2>'" +
                                errFile().string() + "' " + output;
    const int status = std::system(command.c_str());
    err = readFileBytes(errFile());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path errFile() const { return dir_.string() + ".err"; }
  fs::path dir_;
  fs::path exe_ = SKYDRAFT_EXE;
  fs::path otherUserTree_;
};

// A sky whose star file is `bytes`.
std::function<void(const fs::path&)> starFile(std::string bytes) {
  return [bytes](const fs::path& dir) {
    writeSky(dir);
    write(dir, "data/SKYDRAFT.DAT", bytes);
  };
}

// A sky whose `name` is replaced by what `plant` makes at its path.
std::function<void(const fs::path&)> planted(const char* name,
                                             std::function<void(const fs::path&)> plant) {
  return [name, plant](const fs::path& dir) {
    writeSky(dir);
    fs::remove(dir / "data" / name);
    plant(dir / "data" / name);
  };
}

const auto sky = [](const fs::path& dir) { writeSky(dir); };

}  // namespace

TEST_F(HostileInput, DataFiles) {
  const std::string record = "ALPXYZ 01000+1000  4.0 00001\r\n";
  std::string overCapacity = kStars;
  for (int i = 0; i < 1600; ++i) overCapacity += record;
  const Row rows[] = {
      // No star ends in UMA: the first pass refuses the constellation and
      // shows the list screen instead of a chart.
      {"empty star file", starFile(""), "data", 0, "",
       "Enter 3-letter abbreviation or RETURN for more constellations:"},
      {"Ctrl-Z only", starFile("\x1a"), "data", 0, "",
       "Enter 3-letter abbreviation or RETURN for more constellations:"},
      {"lines ending in LF", starFile("ALPUMA 11037+6145  1.8 04301\nBETUMA 11018+5623  2.4 04295\n"
                                      "GAMUMA 11538+5342  2.4 04554\nDELUMA 12154+5702  3.3 04660\n"),
       "data", 0, "", kChart},
      {"lines ending in CR", starFile("ALPUMA 11037+6145  1.8 04301\rBETUMA 11018+5623  2.4 04295\r"
                                      "GAMUMA 11538+5342  2.4 04554\rDELUMA 12154+5702  3.3 04660\r"),
       "data", 0, "", kChart},
      {"no line end at the end", starFile(kStars.substr(0, kStars.size() - 2)), "data", 0, "", kChart},
      {"NUL inside a record", starFile(kStars + std::string("NULXYZ 01000+1000\0 4.0 00001\r\n", 30)),
       "data", 0, "", kChart},
      {"0xFF record", starFile(kStars + std::string(28, '\xff') + "\r\n"), "data", 0, "", kChart},
      // The loader pauses at the bad line; the script is used up there.
      {"1 MB line", starFile(std::string(1 << 20, 'A') + "\r\n" + kStars), "data", 0, "",
       "DATA\\SKYDRAFT.DAT:  DATA FORMAT ERROR IN LINE 1"},
      {"1 MB line, acknowledged", starFile(std::string(1 << 20, 'A') + "\r\n" + kStars),
       "--keys x data", 0, "", kChart},
      // Over capacity with the figure file missing, so the loading page stays.
      {"over capacity", [&](const fs::path& dir) {
         writeSky(dir);
         write(dir, "data/SKYDRAFT.DAT", overCapacity);
         fs::remove(dir / "data/SKYDRAFT.LIN");
       },
       "data", 1, "File not found: DATA\\SKYDRAFT.LIN (host path ",
       "DATA\\SKYDRAFT.DAT: 7 entries left out (table full)"},
      {"FIFO for the star file", planted("SKYDRAFT.DAT", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }),
       "data", 1, "Not a regular file (a FIFO): DATA\\SKYDRAFT.DAT (host path ",
       "Not a regular file (a FIFO): DATA\\SKYDRAFT.DAT"},
      {"directory for the name file", planted("SKYDRAFT.NAM", [](const fs::path& p) { fs::create_directory(p); }),
       "data", 1, "Is a directory: DATA\\SKYDRAFT.NAM (host path ", "Is a directory: DATA\\SKYDRAFT.NAM"},
      {"symlink loop", planted("SKYDRAFT.CON", [](const fs::path& p) { fs::create_symlink(p, p); }),
       "data", 1, "Too many levels of symbolic links: DATA\\SKYDRAFT.CON",
       "Too many levels of symbolic links: DATA\\SKYDRAFT.CON"},
      {"dangling symlink", planted("SKYDRAFT.LIN", [](const fs::path& p) { fs::create_symlink("gone", p); }),
       "data", 1, "File not found: DATA\\SKYDRAFT.LIN", "File not found: DATA\\SKYDRAFT.LIN"},
      // Case twins: the exact spelling wins; without one, the smallest name.
      {"case twins, exact spelling", [](const fs::path& dir) {
         writeSky(dir);
         write(dir, "data/skydraft.dat", "");
       },
       "data", 0, "", kChart},
      {"case twins, no exact spelling", [](const fs::path& dir) {
         writeSky(dir);
         fs::rename(dir / "data/SKYDRAFT.DAT", dir / "data/SkyDraft.dat");
         write(dir, "data/skydraft.DAT", "");
       },
       "data", 0, "", kChart},
  };
  for (const Row& row : rows) check(row);
}

TEST_F(HostileInput, DataFileUnreadableByAnotherUser) {
  if (const std::string why = useOtherUserTree(); !why.empty()) GTEST_SKIP() << why;
  const Row rows[] = {
      {"star file of mode 000", [](const fs::path& dir) {
         writeSky(dir);
         fs::permissions(dir / "data/SKYDRAFT.DAT", fs::perms::none);
       },
       "data", 1, "Permission denied: DATA\\SKYDRAFT.DAT (host path ", "Permission denied: DATA\\SKYDRAFT.DAT",
       true},
      {"script of mode 000", [](const fs::path& dir) {
         writeSky(dir);
         write(dir, "keys.txt", "Enter\n");
         fs::permissions(dir / "keys.txt", fs::perms::none);
       },
       "--script keys.txt data", 2, "cannot read script keys.txt: Permission denied", "", true},
  };
  for (const Row& row : rows) check(row);
}

TEST_F(HostileInput, DataDirectoryArgument) {
  const auto skyHere = [](const fs::path& dir) { writeSky(dir, ""); };
  const Row rows[] = {
      {"empty argument: the current directory", skyHere, "''", 0, "", kChart},
      {"no argument", skyHere, "", 0, "", kChart},
      {"\".\"", skyHere, ".", 0, "", kChart},
      {"\"data/\"", sky, "data/", 0, "", kChart},
      {"\"DATA\\\"", sky, "'DATA\\'", 0, "", kChart},
      {"leading blanks", sky, "'   data'", 0, "", kChart},
      {"blanks inside", [](const fs::path& dir) { writeSky(dir, "sky data"); }, "'sky data'", 0, "", kChart},
      {"two words make one name", [](const fs::path& dir) { writeSky(dir, "sky data"); }, "sky data", 0, "",
       kChart},
      {"missing", sky, "nowhere", 1, "File not found: NOWHERE\\SKYDRAFT.DAT (host path ",
       "File not found: NOWHERE\\SKYDRAFT.DAT"},
      {"a plain file", [](const fs::path& dir) { write(dir, "plain", "x"); }, "plain", 1,
       "Not a directory: PLAIN\\SKYDRAFT.DAT (host path ", "Not a directory: PLAIN\\SKYDRAFT.DAT"},
      {"4097 characters", sky, std::string(4097, 'd'), 1, "File name too long: DDDD", "File name too long: DDDD"},
  };
  for (const Row& row : rows) check(row);
}

TEST_F(HostileInput, KeyScripts) {
  const Row rows[] = {
      {"unknown key", sky, "--keys 'Enter F11' data", 2, "--keys token 2: unknown key name \"F11\"", ""},
      {"NUL in a script file", [](const fs::path& dir) {
         writeSky(dir);
         write(dir, "keys.txt", std::string("Enter \0 Esc", 11));
       },
       "--script keys.txt data", 2, "keys.txt:1:7: a NUL character cannot be typed", ""},
      {"1 MB token", [](const fs::path& dir) {
         writeSky(dir);
         write(dir, "keys.txt", "Enter " + std::string(1 << 20, 'K'));
       },
       "--script keys.txt data", 2, "unknown key name \"KKKK", ""},
      {"huge idle", sky, "--keys 'idle 99999999999999999999' data", 2,
       "idle N must be a whole number from 0 to 1000000000", ""},
      {"huge click", sky, "--keys 'click 99999999999999999999 1' data", 2,
       "click X must be a whole number from 0 to 639", ""},
      {"a directory as the script", sky, "--script data data", 2, "cannot read script data: not a regular file",
       ""},
      {"a FIFO as the script", [](const fs::path& dir) {
         writeSky(dir);
         ::mkfifo((dir / "keys.fifo").c_str(), 0644);
       },
       "--script keys.fifo data", 2, "cannot read script keys.fifo: not a regular file", ""},
  };
  for (const Row& row : rows) check(row);
}

// Entries typed at the new-field prompt (the number prompt of F5 and W):
// what inputNumber takes, and whether it first asks again.
TEST(HostilePromptEntries, ThroughInputNumber) {
  const char* prompt = "Enter the RA of the field center:          ";
  const struct {
    const char* typed;
    bool redo;    // refused: "Redo from start", then 7 is typed
    float value;
  } rows[] = {
      {" 12 ", false, 12.0f},
      {"12abc", true, 7.0f},
      {"1,2", true, 7.0f},
      {"1E999", true, 7.0f},
      {"-1E999", true, 7.0f},
      {"", false, 0.0f},
      {"1.0000000596046447753906251", false, 1.00000012f},
      {"3.4E38", false, 3.4e38f},
  };
  for (const auto& row : rows) {
    TestProgram t;
    for (const char* c = row.typed; *c != '\0'; ++c) t.host.pushKey(std::string(1, *c));
    t.host.pushKey("\r");
    if (row.redo) {
      t.host.pushKey("7");
      t.host.pushKey("\r");
    }
    Screen& s = t->screen;
    s.locateText(21, 10, 1);
    EXPECT_EQ(t->keys.inputNumber(prompt), row.value) << row.typed;
    EXPECT_FALSE(t->keys.endOfInput()) << row.typed;
    EXPECT_EQ(textAt(s, 21, 10, 43 + 28), std::string(prompt) + row.typed +
                                               std::string(28 - std::strlen(row.typed), ' '))
        << row.typed;
    EXPECT_EQ(rowText(s, 22).substr(0, 15), row.redo ? "Redo from start" : "               ") << row.typed;
    if (row.redo) {
      EXPECT_EQ(textAt(s, 23, 1, 44), std::string(prompt) + "7") << row.typed;
    }
  }

  // The input ends while the prompt waits: 0, and the caller sees the end.
  TestProgram t;
  t.host.pushKey("1");
  t->screen.locateText(21, 10, 1);
  EXPECT_EQ(t->keys.inputNumber(prompt), 0.0f);
  EXPECT_TRUE(t->keys.endOfInput());
}

namespace {

bool isPng(const fs::path& path) {
  int width = 0, height = 0;
  return readPngIndices(path, &width, &height) && width == Screen::kWidth &&
         height == Screen::kHeight;
}

fs::file_type typeOf(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type();
}

// A device node of the test's own (major, minor) in dir/d; false when this
// process may not make one.
bool makeDevice(const fs::path& dir, const char* name, unsigned major, unsigned minor) {
  fs::create_directories(dir / "d");
  return ::mknod((dir / "d" / name).c_str(), S_IFCHR | 0666, makedev(major, minor)) == 0;
}

// What standard error may hold: UTF-8 text without a control character but
// the line ends, and without C1 controls (U+0080-U+009F).
std::string terminalProblem(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c < 0x20 && c != '\n') || c == 0x7F) return "control byte at " + std::to_string(i);
    if (c < 0x80) continue;
    std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (length == 0 || i + length > text.size()) return "bad UTF-8 at " + std::to_string(i);
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
        return "bad UTF-8 at " + std::to_string(i);
    }
    if (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0)
      return "C1 control at " + std::to_string(i);
    i += length - 1;
  }
  return {};
}

}  // namespace

// Outputs that are not plain files: written in place as streams, never
// replaced; a plain file replaced keeps its mode.
TEST_F(HostileInput, OutputsThatAreDevicesFifosOrDescriptors) {
  std::string err;
  const auto device = [](const char* name, unsigned minor) {
    return [name, minor](const fs::path& dir) {
      writeSky(dir);
      if (!makeDevice(dir, name, 1, minor)) fs::remove_all(dir / "d");
    };
  };
  const struct {
    const char* what;
    const char* node;  // d/null (1,3) or d/full (1,7)
    std::string arguments;
    int status;
    std::string err;
  } deviceRows[] = {
      {"--screenshot to a null device", "null", "--screenshot d/null data", 0, ""},
      {"shot to a null device", "null", "--keys 'idle 35 shot d/null' data", 0, ""},
      {"png: page to a null device", "null", "--keys 'idle 35 P' --printer png:d/null data", 0, ""},
      {"file: job to a null device", "null", "--keys 'idle 35 P' --printer file:d/null data", 0,
       ""},
      {"--screenshot to a full device", "full", "--screenshot d/full data", 1,
       "cannot save screenshot d/full: No space left on device (the device may hold part of it)"},
      {"shot to a full device", "full", "--keys 'idle 35 shot d/full' data", 1,
       "cannot save shot d/full: No space left on device"},
  };
  bool devices = true;
  for (const auto& row : deviceRows) {
    const int status =
        runIn(device(row.node, std::string(row.node) == "null" ? 3 : 7), row.arguments, err);
    if (!(devices = fs::exists(dir_ / "d"))) break;
    EXPECT_EQ(status, row.status) << row.what << "\n" << err;
    if (row.err.empty()) {
      EXPECT_EQ(err, "") << row.what;
    } else {
      EXPECT_NE(err.find(row.err), std::string::npos) << row.what << "\n" << err;
    }
    EXPECT_EQ(typeOf(dir_ / "d" / row.node), fs::file_type::character) << row.what;
    EXPECT_EQ(listing(dir_ / "d").size(), 1u) << row.what << ": nothing beside the device";
    EXPECT_FALSE(fs::exists(dir_ / "SKYDRAFT.PRN")) << row.what;
  }

  // A FIFO nobody reads: refused at once, and left as it is.
  const auto fifo = [](const fs::path& dir) {
    writeSky(dir);
    ::mkfifo((dir / "out.fifo").c_str(), 0644);
  };
  EXPECT_EQ(runIn(fifo, "--screenshot out.fifo data", err), 1);
  EXPECT_NE(err.find("cannot save screenshot out.fifo: FIFO has no reader"), std::string::npos)
      << err;
  EXPECT_EQ(typeOf(dir_ / "out.fifo"), fs::file_type::fifo);

  // A FIFO with a reader gets the PNG.
  std::string got;
  std::thread reader;
  EXPECT_EQ(runIn(
                [&](const fs::path& dir) {
                  fifo(dir);
                  // Opened here, before the program starts, so it finds a
                  // reader however slowly the thread gets going.
                  const int fd = ::open((dir / "out.fifo").c_str(), O_RDONLY | O_NONBLOCK);
                  reader = std::thread([&got, fd] {
                    // Until the writer, once it has written, closes; at most 30 s.
                    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                    char buffer[4096];
                    while (std::chrono::steady_clock::now() < end) {
                      const ssize_t n = ::read(fd, buffer, sizeof buffer);
                      if (n > 0) {
                        got.append(buffer, static_cast<std::size_t>(n));
                      } else if (n == 0 && !got.empty()) {
                        break;
                      } else {
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                      }
                    }
                    ::close(fd);
                  });
                },
                "--screenshot out.fifo data", err),
            0)
      << err;
  reader.join();
  EXPECT_EQ(typeOf(dir_ / "out.fifo"), fs::file_type::fifo);
  EXPECT_EQ(got.substr(1, 3), "PNG");
  write(dir_, "got.png", got);
  EXPECT_TRUE(isPng(dir_ / "got.png"));

  // A link to this process's standard output, as /dev/stdout is: the PNG
  // goes to whatever standard output is, a file or a pipe.
  const auto stdoutLink = [](const fs::path& dir) {
    writeSky(dir);
    fs::create_symlink("/proc/self/fd/1", dir / "stdout");
  };
  for (const std::string output : {">captured.png", "| cat >captured.png"}) {
    EXPECT_EQ(runIn(stdoutLink, "--screenshot stdout data", err, output), 0) << output << "\n"
                                                                             << err;
    EXPECT_EQ(typeOf(dir_ / "stdout"), fs::file_type::symlink) << output;
    EXPECT_TRUE(isPng(dir_ / "captured.png")) << output;
  }
  EXPECT_EQ(runIn(stdoutLink, "--keys 'idle 35 P' --printer file:stdout data", err, ">job.prn"), 0)
      << err;
  EXPECT_EQ(fs::file_size(dir_ / "job.prn"), 41303u);
  EXPECT_EQ(typeOf(dir_ / "stdout"), fs::file_type::symlink);

  // A mode-600 file is replaced by one of mode 600.
  EXPECT_EQ(runIn(
                [](const fs::path& dir) {
                  writeSky(dir);
                  write(dir, "private.png", "old");
                  fs::permissions(dir / "private.png",
                                  fs::perms::owner_read | fs::perms::owner_write);
                },
                "--screenshot private.png data", err),
            0)
      << err;
  EXPECT_TRUE(isPng(dir_ / "private.png"));
  EXPECT_EQ(fs::status(dir_ / "private.png").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  if (!devices) GTEST_SKIP() << "mknod is not allowed here: the device rows did not run";
}

// Every piece of outside text the program echoes on standard error, with an
// escape sequence in it: shown, never passed to the terminal.
TEST_F(HostileInput, EchoedTextCannotSteerTheTerminal) {
  // Shell words that hold ESC ] 0 ; ... BEL (a title change), CSI as ESC [
  // and as U+009B, and a byte that is not UTF-8.
  const std::string title = "\"$(printf 'a\\033]0;OWNED\\007b')\"";
  const std::string csi = "\"$(printf 'c\\302\\2332Jd\\033[31me\\377')\"";
  const struct {
    const char* what;
    std::string arguments;
    int status;
  } rows[] = {
      {"shot name in a script", "--script evil.txt data", 1},
      {"shot name in --keys", "--keys \"idle 35 shot nodir/\"" + csi + " data", 1},
      {"--screenshot", "--screenshot nodir/" + title + csi + " data", 1},
      {"--printer", "--printer " + title + csi + " data", 2},
      {"--printer lp: queue", "--printer lp:" + csi + " data", 2},
      {"unknown option", "--" + title + csi + " data", 2},
      {"--scale", "--scale " + title + csi + " data", 2},
      {"--script path", "--script nodir/" + title + csi + " data", 2},
      {"key name in --keys", "--keys " + csi + " data", 2},
      {"DATADIR", title + csi, 1},
      {"--observer", "--observer " + title + csi + " data", 2},
      {"--at", "--observer 52,13 --at " + title + csi + " data", 2},
  };
  const auto setUp = [](const fs::path& dir) {
    writeSky(dir);
    write(dir, "evil.txt", "idle 35 shot nodir/\033]0;OWNED\007\xC2\x9B.png\n");
  };
  for (const auto& row : rows) {
    std::string err;
    const int status = runIn(setUp, row.arguments, err);
    EXPECT_EQ(status, row.status) << row.what << "\n" << err;
    EXPECT_NE(err.find("skydraft: "), std::string::npos) << row.what << ": nothing echoed";
    EXPECT_EQ(terminalProblem(err), "") << row.what << "\n" << err;
  }
  std::string err;
  runIn(setUp, "--script evil.txt data", err);
  EXPECT_NE(err.find("cannot save shot nodir/\\x1B]0;OWNED\\x07\\u009B.png"), std::string::npos)
      << err;
}

// Memory in proportion to what a run needs: a 50 MB key script, and a data
// file past the 4 MB limit that every host shares (a 100 MB one, and a
// sparse 3 GB one).
TEST_F(HostileInput, LargeInputsStayWithinTheirMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's own memory hides the program's";
#else
  const auto runMeasured = [&](const std::vector<std::string>& argv, long& maxKilobytes) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::chdir(dir_.c_str()) != 0) ::_exit(126);
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      ::freopen("/dev/null", "w", stdout);
      ::freopen(errFile().c_str(), "w", stderr);
      ::execv(args[0], args.data());
      ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    maxKilobytes = usage.ru_maxrss;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  clean();
  fs::create_directories(dir_);
  writeSky(dir_);
  {
    // The first chart, Q, then 50 MB of keys that are checked but never played.
    std::ofstream script(dir_ / "big.txt", std::ios::binary);
    script << "idle 35 Q\n";
    std::string chunk;
    for (int i = 0; i < 25; ++i) chunk += "P Esc F2 ";
    chunk += "\n";
    for (std::size_t written = 0; written < 50u << 20; written += chunk.size()) script << chunk;
  }
  long kilobytes = 0;
  EXPECT_EQ(runMeasured({SKYDRAFT_EXE, "--headless", "--script", "big.txt", "data"}, kilobytes), 0)
      << readFileBytes(errFile());
  EXPECT_LT(kilobytes, 100 * 1024) << "a 50 MB script";

  for (const std::uintmax_t size : {std::uintmax_t{100} << 20, std::uintmax_t{3} << 30}) {
    fs::resize_file(dir_ / "data/SKYDRAFT.DAT", size);
    EXPECT_EQ(runMeasured({SKYDRAFT_EXE, "--headless", "data"}, kilobytes), 1) << size;
    EXPECT_NE(readFileBytes(errFile()).find("Larger than 4 MB: DATA\\SKYDRAFT.DAT (host path "),
              std::string::npos)
        << readFileBytes(errFile());
    EXPECT_LT(kilobytes, 100 * 1024) << size;
  }
#endif
}
