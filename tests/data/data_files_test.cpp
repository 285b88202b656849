// The committed data files: reproducible from the sources, and loadable with
// every figure star present.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "catalogue/loader.h"
#include "catalogue/star_record.h"
#include "model/program.h"
#include "support/screen_text.h"
#include "support/test_host.h"
#include "support/fixture_dir.h"

namespace fs = std::filesystem;

namespace {

// The names are bare, so that the same list serves the generator's output directory and the
// committed data directory.
const char* kFiles[] = {"SKYDRAFT.DAT", "SKYDRAFT.NAM", "SKYDRAFT.CON", "SKYDRAFT.LIN"};

TEST(DataFiles, GeneratorReproducesTheCommittedFiles) {
#ifndef SKYDRAFT_MAKE_DATA_EXE
  GTEST_SKIP() << "the generator is not built";
#else
  if (!fs::exists(fs::path(SKYDRAFT_SHARED_DATA_DIR) / "bsc5.dat")) {
    GTEST_SKIP() << "raw sources not found at " << SKYDRAFT_SHARED_DATA_DIR;
  }
  // The process id keeps test runs that overlap out of each other's directory.
  const fs::path out =
      fs::temp_directory_path() / ("skydraft_make_data_" + std::to_string(::getpid()));
  // An id can come round again, so anything an earlier run left under this name goes first.
  fs::remove_all(out);
  fs::create_directories(out);
  // Each path is quoted because it may hold spaces. The generator's standard output goes to
  // summary.txt, which is not in kFiles and so is not compared.
  const std::string command = std::string("\"") + SKYDRAFT_MAKE_DATA_EXE + "\" \"" +
                              SKYDRAFT_SHARED_DATA_DIR + "\" \"" + out.string() + "\" > \"" +
                              (out / "summary.txt").string() + "\"";
  // A failed command leaves the test here, before the clean-up, so the output directory stays for
  // inspection.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  for (const char* f : kFiles) {
    // Compared as a plain truth value, so a mismatch prints the file's name and not the contents
    // of both files.
    EXPECT_TRUE(readFileBytes(out / f) == readFileBytes(fs::path(SKYDRAFT_SOURCE_DIR) / "data" / f))
        << f << " differs from the generator's output";
  }
  fs::remove_all(out);
#endif
}

// The committed files loaded as the program loads them.
class CommittedData : public ::testing::Test {
 protected:
  // Runs once for the suite, so the tests share one loaded program and must not change it. The
  // host, the machine and the program are built in that order because each is handed to the next.
  static void SetUpTestSuite() {
    host_ = new TestHost(false);
    machine_ = new Machine(*host_, SKYDRAFT_SOURCE_DIR);
    p_ = new Program(*machine_);
    // Names are given in the program's own form, with capitals and a backslash, under the root
    // passed to the machine. They reach the same files that the tests below open directly under
    // data/.
    p_->names.starFile = "DATA\\SKYDRAFT.DAT";
    p_->names.nameFile = "DATA\\SKYDRAFT.NAM";
    p_->names.constNameFile = "DATA\\SKYDRAFT.CON";
    p_->names.constLineFile = "DATA\\SKYDRAFT.LIN";
    loaded_ = loadDataFiles(*p_) == Loading::Done;
  }
  // Reverse order of construction, so nothing outlives the object it was built on.
  static void TearDownTestSuite() {
    delete p_;
    delete machine_;
    delete host_;
  }
  // The star tables count from 1, which leaves 0 free to mean that no star has this identifier.
  // The match is exact, including any blank inside, as in "MU CEP".
  static int findStar(const std::string& id) {
    for (int i = 1; i <= p_->stars.starCount; ++i) {
      if (p_->stars.starId[i] == id) return i;
    }
    return 0;
  }
  static TestHost* host_;
  static Machine* machine_;
  static Program* p_;
  static bool loaded_;
};
TestHost* CommittedData::host_ = nullptr;
Machine* CommittedData::machine_ = nullptr;
Program* CommittedData::p_ = nullptr;
bool CommittedData::loaded_ = false;

TEST_F(CommittedData, LoadsWithoutAFormatError) {
  ASSERT_TRUE(loaded_);
  EXPECT_EQ(p_->exitStatus, 0);
  EXPECT_EQ(host_->polls, 0) << "a format error paused for a key";
  EXPECT_EQ(p_->stars.starCount, 1600);
  // The page keeps its six rows: no error or overflow line pushed them down.
  for (int row : {10, 12, 14, 16}) {
    EXPECT_NE(textAt(p_->screen, row, 1, 80).find("Loading "), std::string::npos) << row;
  }
  // The rows between the four "Loading" lines must be blank over all 80 columns.
  for (int row : {11, 13, 15, 17}) {
    EXPECT_EQ(textAt(p_->screen, row, 1, 80), std::string(80, ' ')) << row;
  }
}

TEST_F(CommittedData, RecordsAreExactAndInOrderOfBrightness) {
  const std::string dat = readFileBytes(fs::path(SKYDRAFT_SOURCE_DIR) / "data" / "SKYDRAFT.DAT");
  EXPECT_NE(dat.find("\r\nALPUMA 11037+6145  1.8 04301\r\n"), std::string::npos);
  // A record is 28 characters plus carriage return and line feed, 30 bytes in all, so 1600 records
  // make 48000 bytes. One line of another length would change the total.
  EXPECT_EQ(dat.size(), 1600u * 30u);
  for (int i = 2; i <= p_->stars.starCount; ++i) {
    // A smaller magnitude is a brighter star, so the values may rise or repeat but not fall.
    EXPECT_LE(p_->stars.starMag[i - 1], p_->stars.starMag[i]) << p_->stars.starId[i];
  }
}

TEST_F(CommittedData, KnownStars) {
  for (const char* id : {"ALPUMA", "BETUMA", "GAMUMA", "DELUMA", "EPSUMA", "ZETUMA", "ETAUMA",
                         "ALPAND", "MU CEP", "PI1ORI", "PI2ORI", "PI3ORI", "PI4ORI", "PI5ORI",
                         "PI6ORI", "001ERI", "002ERI", "091AQR", "093AQR"}) {
    EXPECT_NE(findStar(id), 0) << id;
  }
  const int lac = findStar("HR8485");
  ASSERT_NE(lac, 0);
  // Positions are held in radians. Dividing by the factor turns them back into hours here and into
  // degrees below.
  EXPECT_NEAR(p_->stars.starRa[lac] / kHoursToRadians, 22.23, 0.02);
  EXPECT_NEAR(p_->stars.starDec[lac] / kDegreesToRadians, 39.72, 0.02);
}

// Stars that share a Bayer letter and lie apart have identifiers of their
// own, so the figures reach them: Orion's shield, Eridanus's tau stars.
TEST_F(CommittedData, FiguresNameEachStarOfALetterGroup) {
  const TextTables& t = p_->text;
  // Finds a figure by the three-letter key that opens its record. The entry at figureCount is the
  // empty one, so the search stops before it, and an unknown key gives an empty string.
  const auto figure = [&](const std::string& key) {
    for (int k = 1; k < t.figureCount; ++k) {
      if (t.constLines[k].compare(0, 3, key) == 0) return t.constLines[k];
    }
    return std::string();
  };
  EXPECT_NE(figure("ORI").find("PI1-PI6-PI5-PI4-PI3-PI2-PI1"), std::string::npos) << figure("ORI");
  EXPECT_NE(figure("ERI").find("001-011-016-019-027"), std::string::npos) << figure("ERI");
  EXPECT_EQ(findStar("PI ORI"), 0) << "a shared identifier is left";
}

TEST_F(CommittedData, EveryConstellationHasAFigureOfCatalogueStars) {
  const TextTables& t = p_->text;
  // Entry 90 is empty and the search below starts at 2, which leaves entries 2 to 89: 88 places
  // for the 88 constellations counted at the end.
  ASSERT_EQ(t.figureCount, 90);
  EXPECT_EQ(t.constLines[90], "");
  int constellations = 0, headings = 0, groupLines = 0;
  for (int k = 1; k <= t.constNameCount; ++k) {
    const std::string& line = t.constNames[k];
    if (line[0] == '*') {
      ++headings;
      // The heading counts as a line of its group, so a headed group has room for 51
      // constellations within the limit of 52.
      groupLines = 1;
      continue;
    }
    ++constellations;
    EXPECT_LE(++groupLines, 52) << "group of " << line;
    const std::string key = line.substr(0, 3);
    EXPECT_EQ(line[3], ' ') << line;
    int figure = 0;
    for (int j = 2; j < t.figureCount && figure == 0; ++j) {
      if (t.constLines[j].compare(0, 3, key) == 0) figure = j;
    }
    ASSERT_NE(figure, 0) << "no figure for " << key;
    // Walk it as the figure walker does: four-character steps to the ".".
    const std::string& rec = t.constLines[figure];
    int stars = 0;
    // The key fills positions 0 to 2. Each star then takes four characters, one separator and
    // three of identifier. With two stars the identifiers sit at 4 and 8 and the "." at 11, in a
    // record of 12.
    size_t pos = 3;
    for (; pos < rec.size() && rec[pos] != '.'; pos += 4) {
      // The identifier is completed with the figure's own key, so "PI1" in the ORI record means
      // PI1ORI.
      std::string id = rec.substr(pos + 1, 3) + key;
      // Two marks do not follow that rule: PEG in the figure of PEG is a star filed under AND, and
      // LAC in the figure of LAC is one known by its HR number.
      if (id == "PEGPEG") id = "ALPAND";
      if (id == "LACLAC") id = "HR8485";
      EXPECT_NE(findStar(id), 0) << rec << ": " << id;
      ++stars;
    }
    // If the "." is missing, the walk runs to the end of the record or past it, and pos + 1 is
    // then larger than the size. Text after the "." makes it smaller.
    EXPECT_EQ(pos + 1, rec.size()) << "a figure ends with its \".\": " << rec;
    EXPECT_GE(stars, 2) << rec;
  }
  EXPECT_EQ(constellations, 88);
  EXPECT_LE(headings, 3);
  EXPECT_EQ(t.constNames[2].substr(0, 3), "AND");
  bool uma = false, ser = false;
  for (int k = 1; k <= t.constNameCount; ++k) {
    uma = uma || t.constNames[k] == "UMA Ursa Major *";
    ser = ser || t.constNames[k] == "SER Serpens *";
  }
  EXPECT_TRUE(uma && ser);
}

TEST_F(CommittedData, StarNamesNameCatalogueStars) {
  const TextTables& t = p_->text;
  EXPECT_GT(t.starNameCount, 100);
  EXPECT_LE(t.starNameCount, 200);
  std::set<std::string> ids;
  for (int k = 1; k <= t.starNameCount; ++k) {
    const std::string& line = t.starNames[k];
    // Six characters of identifier and a blank make 7, so a longer line has at least one character
    // of name.
    EXPECT_GT(line.size(), 7u);
    EXPECT_LE(line.size(), 42u) << line;
    EXPECT_NE(findStar(line.substr(0, 6)), 0) << line;
    // insert reports false in second when the identifier is already in the set, which exposes a
    // star named twice.
    EXPECT_TRUE(ids.insert(line.substr(0, 6)).second) << "second line for " << line;
  }
  EXPECT_EQ(t.starNames[1], "ALPCMA Sirius");
}

TEST_F(CommittedData, FilesUseCarriageReturnLineFeed) {
  for (const char* f : kFiles) {
    const std::string bytes = readFileBytes(fs::path(SKYDRAFT_SOURCE_DIR) / "data" / f);
    ASSERT_GE(bytes.size(), 2u) << f;
    // The last line needs its line end too.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << f;
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\n') {
        EXPECT_EQ(bytes[i - 1], '\r') << f << " byte " << i;
      }
      // Stops at the first comma, so a file full of them gives one message and not thousands.
      ASSERT_NE(bytes[i], ',') << f << " byte " << i;
    }
  }
}

}  // namespace
