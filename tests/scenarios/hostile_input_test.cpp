// The executable against hostile input: bad data files, bad data directories
// and bad key scripts, one table row per case with the exit status, what
// standard error says and what the final screen shows. Each row runs in a
// fresh directory, and nothing but the screenshot asked for may appear there.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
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
#include <vector>

#include "platform/screen.h"
#include "support/png_read.h"
#include "support/screen_text.h"
#include "support/test_host.h"
#include "support/fixture_dir.h"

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
  void TearDown() override { clean(); }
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
    command += std::string("timeout 60 '") + SKYDRAFT_EXE + "' --headless --screenshot shot.png " +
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

  fs::path errFile() const { return dir_.string() + ".err"; }
  fs::path dir_;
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
  if (::getpwnam("nobody") == nullptr || std::system("command -v setpriv >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "needs setpriv and the user nobody";
  }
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
