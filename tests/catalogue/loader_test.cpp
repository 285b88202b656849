// The loading page and the four data files read from small fixtures.
#include "catalogue/loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "model/program.h"
#include "support/screen_text.h"
#include "support/test_host.h"

namespace fs = std::filesystem;

namespace {

// Each test writes the four data files into its own temporary folder, builds a program on a
// scripted host and runs the loader over them. It then checks the return value, the tables and the
// text screen cell by cell. SetUp writes a good set of files, so a test overwrites or removes just
// the file it is about before it calls program() and loadDataFiles. Screen rows are part of what
// is tested: an extra message moves the later loading lines down, and the expected row numbers
// count on that.
const char* kGood1 = "ALPUMA 11037+6145  1.8 04301";
const char* kGood2 = "BETUMA 11018+5623  2.4 04295";
// A record is 28 characters: identifier in 1 to 6, right ascension in 8 to 12, sign in 13,
// declination in 14 to 17, magnitude in 19 to 22. This one has letters in its last six places and
// is still a good record.
const char* kGood3 = "GAMXYZ 12345-0530  4.5ABCDEF";

// A data directory "DATA" in a fresh temporary folder, and a program whose
// file names point into it as start-up builds them.
class LoaderTest : public ::testing::Test {
 protected:
  // The test's name is part of the folder name, which keeps tests apart, and remove_all clears
  // what an interrupted run left behind. MissingFileEndsTheProgram calls this again for each case
  // to get back the file it removed.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("skydraft_loader_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "DATA");
    write("SKYDRAFT.DAT", {kGood1, kGood2, kGood3});
    write("SKYDRAFT.NAM", {"ALPUMA Dubhe", "GAMXYZ Example Star"});
    write("SKYDRAFT.CON", {"*** NORTHERN", "UMA Ursa Major *", "XYZ Example"});
    write("SKYDRAFT.LIN", {"UMA:ALP-BET.", "XYZ:GAM-GAM."});
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Opening the stream truncates, so this replaces the file SetUp wrote. Binary mode keeps the
  // line ends exactly as passed, and an empty list leaves a file of no bytes.
  void write(const std::string& name, const std::vector<std::string>& lines,
             const char* end = "\r\n") {
    std::ofstream out(dir_ / "DATA" / name, std::ios::binary);
    for (const auto& l : lines) out << l << end;
  }
  // For files whose bytes matter beyond whole lines: a last line without its end, or an
  // end-of-file mark in the middle.
  void writeRaw(const std::string& name, const std::string& bytes) {
    std::ofstream out(dir_ / "DATA" / name, std::ios::binary);
    out << bytes;
  }

  // Call it after the files are written and before host(), which dereferences host_. The machine
  // gets dir_ as its folder, so the name DATA\SKYDRAFT.DAT leads to dir_/DATA/SKYDRAFT.DAT.
  Program& program(bool pointer = false) {
    host_ = std::make_unique<TestHost>(pointer);
    machine_ = std::make_unique<Machine>(*host_, dir_);
    p_ = std::make_unique<Program>(*machine_);
    p_->names.starFile = "DATA\\SKYDRAFT.DAT";
    p_->names.nameFile = "DATA\\SKYDRAFT.NAM";
    p_->names.constNameFile = "DATA\\SKYDRAFT.CON";
    p_->names.constLineFile = "DATA\\SKYDRAFT.LIN";
    return *p_;
  }
  TestHost& host() { return *host_; }

  fs::path dir_;
  // Declared in the order they are built, so they are destroyed the other way round: the program
  // before its machine, the machine before its host.
  std::unique_ptr<TestHost> host_;
  std::unique_ptr<Machine> machine_;
  std::unique_ptr<Program> p_;
};

// A row without its trailing blanks.
std::string trimmedRow(const Screen& s, int row) {
  std::string t = textAt(s, row, 1, 80);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

// The first column and colour of the text on a row.
std::pair<int, int> rowStart(const Screen& s, int row) {
  for (int c = 1; c <= 80; ++c) {
    if (cellColour(s, row, c) != 0) return {c, cellColour(s, row, c)};
  }
  return {0, 0};
}

TEST_F(LoaderTest, LoadsEveryFileAndDrawsThePage) {
  Program& p = program();
  ASSERT_EQ(loadDataFiles(p), Loading::Done);
  EXPECT_EQ(p.exitStatus, 0);
  EXPECT_EQ(p.names.dataLoaded, -1);
  ASSERT_EQ(p.stars.starCount, 3);
  EXPECT_EQ(p.stars.starId[1], "ALPUMA");
  EXPECT_EQ(p.stars.starId[3], "GAMXYZ");
  EXPECT_EQ(p.stars.starMag[2], 24);
  EXPECT_EQ(p.stars.starColor[3], 15);
  // The degrees are converted in double and narrowed once at the end; the comparison is exact, so
  // another order of rounding could fail here.
  EXPECT_EQ(p.stars.starDec[3], static_cast<float>(-5.5 * kDegreesToRadians));
  EXPECT_EQ(p.stars.starId[4], "");
  EXPECT_EQ(p.text.starNameCount, 2);
  EXPECT_EQ(p.text.starNames[2], "GAMXYZ Example Star");
  EXPECT_EQ(p.text.constNameCount, 3);
  EXPECT_EQ(p.text.constNames[2], "UMA Ursa Major *");
  // The count is the file's entries plus two: the built-in figure in place 1 and an empty place
  // after the last entry. Two entries give 4, with place 4 blank.
  EXPECT_EQ(p.text.figureCount, 4);
  EXPECT_EQ(p.text.constLines[1], kBuiltInFigure);
  EXPECT_EQ(p.text.constLines[2], "UMA:ALP-BET.");
  EXPECT_EQ(p.text.constLines[3], "XYZ:GAM-GAM.");
  EXPECT_EQ(p.text.constLines[4], "");

  const Screen& s = p.screen;
  const struct {
    int row;
    std::string text;
    int colour;
  } rows[] = {
      {5, "Loading SKYDRAFT data files ... PLEASE WAIT", 15},
      {7, "Mouse Driver NOT found (or disabled)", 12},
      {10, "Loading Star Data into Memory from DATA\\SKYDRAFT.DAT", 4},
      {12, "Loading Star Names into Memory from DATA\\SKYDRAFT.NAM", 4},
      {14, "Loading Constellation Names into Memory from DATA\\SKYDRAFT.CON", 4},
      {16, "Loading Constellation Lines into Memory from DATA\\SKYDRAFT.LIN", 4},
  };
  for (const auto& r : rows) {
    // nearbyint rounds a half to the even number, and the page centres its lines the same way. The
    // 43 characters of row 5 give 18.5 and so column 18, where rounding halves up would give 19.
    const int column = static_cast<int>(std::nearbyint((80.0 - r.text.size()) / 2));
    EXPECT_EQ(trimmedRow(s, r.row), std::string(column - 1, ' ') + r.text) << "row " << r.row;
    EXPECT_EQ(rowStart(s, r.row), std::make_pair(column, r.colour)) << "row " << r.row;
  }
  EXPECT_EQ(rowStart(s, 5).first, 18);
  for (int row : {1, 6, 8, 9, 11, 13, 15, 17, 18, 19, 20}) EXPECT_EQ(trimmedRow(s, row), "") << row;
  EXPECT_EQ(s.cursorRow(), 19);
  EXPECT_EQ(s.textColor(), 7);
}

TEST_F(LoaderTest, MouseTestWithAPointer) {
  Program& p = program(true);
  ASSERT_EQ(loadDataFiles(p), Loading::Done);
  EXPECT_EQ(p.view.mode.mouseOn, 1);
  EXPECT_EQ(p.view.mode.mouseCursorState, 0);
  EXPECT_TRUE(host().pointerVisible);  // function 1 after the reset
  EXPECT_EQ(trimmedRow(p.screen, 7), std::string(27, ' ') + "Mouse Driver is present");
  EXPECT_EQ(rowStart(p.screen, 7), std::make_pair(28, 10));
  EXPECT_EQ(rowStart(p.screen, 10).second, 4);
}

TEST_F(LoaderTest, MouseTestWithoutAPointer) {
  Program& p = program(false);
  // Set to 1 first, so that the 0 expected below must come from detectMouse and not from the
  // initial value.
  p.view.mode.mouseOn = 1;
  // The message is expected one row below this starting row, on row 7, and the cursor ends on row
  // 10, where the star file's loading line goes.
  p.screen.locateText(6, 1, 0);
  detectMouse(p);
  EXPECT_EQ(p.view.mode.mouseOn, 0);
  EXPECT_EQ(p.view.mode.mouseCursorState, -1);
  EXPECT_EQ(host().pointerCalls, 0);
  EXPECT_EQ(rowStart(p.screen, 7), std::make_pair(22, 12));
  EXPECT_EQ(p.screen.cursorRow(), 10);
  EXPECT_EQ(p.screen.cursorColumn(), 1);
}

TEST_F(LoaderTest, BadRecordsAreReportedWithTheirLineNumbers) {
  write("SKYDRAFT.DAT", {
                            kGood1,                                   // 1
                            std::string(kGood2) + "X",                // 2: 29 characters
                            std::string(kGood2).substr(0, 27),        // 3: 27 characters
                            std::string(kGood2).substr(0, 27) + " ",  // 4: blank 28th
                            " " + std::string(kGood2).substr(1),      // 5: leading blank
                            "",                                       // 6: blank line
                            "GAMXYZ 12345-0530,  4.5ABCDE",           // 7 and 8: a comma
                            kGood3,                                   // 9
                            "",                                       // 10: blank at the end
                        });
  Program& p = program();
  // One key for each of the eight reports, since the loader pauses after every one. With a key too
  // few the load would return InputEnded.
  for (int i = 0; i < 8; ++i) host().pushKey("x");
  ASSERT_EQ(loadDataFiles(p), Loading::Done);
  EXPECT_EQ(p.stars.starCount, 2);
  EXPECT_EQ(p.stars.starId[2], "GAMXYZ");
  const int lines[] = {2, 3, 4, 5, 6, 7, 8, 10};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(trimmedRow(p.screen, 11 + k),
              "DATA\\SKYDRAFT.DAT:  DATA FORMAT ERROR IN LINE " + std::to_string(lines[k]))
        << k;
    EXPECT_EQ(rowStart(p.screen, 11 + k), std::make_pair(1, 12));
  }
  // The later lines of the page moved down by the eight messages.
  EXPECT_EQ(rowStart(p.screen, 20).second, 4);
  // Without errors this line stands on row 12. Its 53 characters centre at 13.5, rounded to column
  // 14, which is index 13 in the string.
  EXPECT_EQ(trimmedRow(p.screen, 20).find("Loading Star Names"), 13u);
}

TEST_F(LoaderTest, PauseEndsWhenInputEnds) {
  write("SKYDRAFT.DAT", {kGood1, "short", kGood2});
  Program& p = program();
  // No key is queued, so the pause after "short" finds the input at its end. The load stops there
  // with the first star stored and kGood2 unread, and the exit status stays 0.
  EXPECT_EQ(loadDataFiles(p), Loading::InputEnded);
  EXPECT_EQ(p.exitStatus, 0);
  EXPECT_EQ(p.stars.starCount, 1);
}

TEST_F(LoaderTest, PauseWaitsForAKey) {
  write("SKYDRAFT.DAT", {"short", kGood2});
  Program& p = program();
  host().setEndWhenEmpty(false);
  host().pushNone(5);
  host().pushKey("q");
  host().pushNone(1);
  host().setEndWhenEmpty(true);
  ASSERT_EQ(loadDataFiles(p), Loading::Done);
  EXPECT_EQ(p.stars.starCount, 1);
  // Five polls that find nothing and the one that finds the key make six.
  EXPECT_GE(host().polls, 6);
}

// Empty files are not an error: the star data still counts as loaded, and the figure count is 2
// for the built-in figure and the empty place after it.
TEST_F(LoaderTest, EmptyFiles) {
  for (const char* f : {"SKYDRAFT.DAT", "SKYDRAFT.NAM", "SKYDRAFT.CON", "SKYDRAFT.LIN"})
    write(f, {});
  Program& p = program();
  ASSERT_EQ(loadDataFiles(p), Loading::Done);
  EXPECT_EQ(p.stars.starCount, 0);
  EXPECT_EQ(p.names.dataLoaded, -1);
  EXPECT_EQ(p.text.starNameCount, 0);
  EXPECT_EQ(p.text.constNameCount, 0);
  EXPECT_EQ(p.text.figureCount, 2);
  EXPECT_EQ(p.text.constLines[1], kBuiltInFigure);
}

TEST_F(LoaderTest, FigureCountFollowsTheEntries) {
  write("SKYDRAFT.LIN", {"AAA:ALP.", "BBB:ALP.", "CCC:ALP.", "DDD:ALP.", "EEE:ALP."});
  Program& p = program();
  ASSERT_EQ(loadDataFiles(p), Loading::Done);
  EXPECT_EQ(p.text.figureCount, 7);
  EXPECT_EQ(p.text.constLines[6], "EEE:ALP.");
}

TEST_F(LoaderTest, LastLineWithoutLineEndAndEndOfFileMark) {
  writeRaw("SKYDRAFT.DAT", std::string(kGood1) + "\r\n" + kGood2);
  // The 1A byte ends the file, so the second name is not read. The literal is split after it
  // because B and E are hexadecimal digits and would otherwise become part of the escape.
  writeRaw("SKYDRAFT.NAM",
           "ALPUMA Dubhe\r\n\x1a"
           "BETUMA Merak\r\n");
  Program& p = program();
  ASSERT_EQ(loadDataFiles(p), Loading::Done);
  EXPECT_EQ(p.stars.starCount, 2);
  EXPECT_EQ(p.text.starNameCount, 1);
}

TEST_F(LoaderTest, FullTablesStopStoringAndSaySoOnce) {
  std::vector<std::string> stars(kStarCapacity + 3, kGood1);
  // The last record differs from the others, so the check of the last place shows that the surplus
  // is dropped and does not overwrite it.
  stars.back() = kGood3;
  std::vector<std::string> names(kStarNameCapacity + 12, "ALPUMA Dubhe");
  std::vector<std::string> consts(kConstNameCapacity + 1, "UMA Ursa Major *");
  std::vector<std::string> figures;
  // Numbered from F10 so that the last stored entry can be told. Place 1 is the built-in figure
  // and the final place stays empty, so F10 goes to place 2 and F97 to place 89 of 90: 88 stored,
  // 7 left out.
  for (int i = 0; i < 95; ++i) figures.push_back("F" + std::to_string(10 + i) + ":ALP.");
  write("SKYDRAFT.DAT", stars);
  write("SKYDRAFT.NAM", names);
  write("SKYDRAFT.CON", consts);
  write("SKYDRAFT.LIN", figures);
  Program& p = program();
  // No keys are queued, yet the load finishes: unlike a format error, the notice of a full table
  // does not wait for a key.
  ASSERT_EQ(loadDataFiles(p), Loading::Done);
  EXPECT_EQ(p.stars.starCount, kStarCapacity);
  EXPECT_EQ(p.stars.starId[kStarCapacity], "ALPUMA");
  EXPECT_EQ(p.text.starNameCount, kStarNameCapacity);
  EXPECT_EQ(p.text.constNameCount, kConstNameCapacity);
  EXPECT_EQ(p.text.figureCount, kFigureCapacity);
  EXPECT_EQ(p.text.constLines[kFigureCapacity - 1], "F97:ALP.");
  EXPECT_EQ(p.text.constLines[kFigureCapacity], "");

  const Screen& s = p.screen;
  EXPECT_EQ(trimmedRow(s, 11), "DATA\\SKYDRAFT.DAT: 3 entries left out (table full)");
  EXPECT_EQ(rowStart(s, 11), std::make_pair(1, 12));
  EXPECT_EQ(trimmedRow(s, 14), "DATA\\SKYDRAFT.NAM: 12 entries left out (table full)");
  EXPECT_EQ(trimmedRow(s, 17), "DATA\\SKYDRAFT.CON: 1 entry left out (table full)");
  // The three earlier notices move the last loading line from row 16 to 19; two blank rows follow,
  // so this notice lands on 22.
  EXPECT_EQ(trimmedRow(s, 22), "DATA\\SKYDRAFT.LIN: 7 entries left out (table full)");
  EXPECT_EQ(trimmedRow(s, 23), "");
}

TEST_F(LoaderTest, TablesExactlyFullSayNothing) {
  write("SKYDRAFT.NAM", std::vector<std::string>(kStarNameCapacity, "ALPUMA Dubhe"));
  Program& p = program();
  ASSERT_EQ(loadDataFiles(p), Loading::Done);
  EXPECT_EQ(p.text.starNameCount, kStarNameCapacity);
  // A notice would stand here and push the next loading line from row 14 to 15.
  EXPECT_EQ(trimmedRow(p.screen, 13), "");
  EXPECT_EQ(rowStart(p.screen, 14).second, 4);
}

TEST_F(LoaderTest, MissingFileEndsTheProgram) {
  const struct {
    const char* file;
    int row;  // where the page goes on after the file's loading line
    bool starsLoaded;
  } cases[] = {{"SKYDRAFT.DAT", 11, false},
               {"SKYDRAFT.NAM", 13, true},
               {"SKYDRAFT.CON", 15, true},
               {"SKYDRAFT.LIN", 19, true}};  // after the two blank lines
  for (const auto& c : cases) {
    SetUp();
    fs::remove(dir_ / "DATA" / c.file);
    Program& p = program();
    host().pushKey("x");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(loadDataFiles(p), Loading::FileMissing) << c.file;
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string name = std::string("DATA\\") + c.file;
    const std::string hostPath = (dir_ / "DATA" / c.file).string();
    EXPECT_EQ(err, "skydraft: File not found: " + name + " (host path " + hostPath + ")\n");
    EXPECT_EQ(p.exitStatus, 1);
    EXPECT_EQ(trimmedRow(p.screen, c.row), "File not found: " + name) << c.file;
    EXPECT_EQ(rowStart(p.screen, c.row).second, 12);
    // "(host path " and ")" add 12 characters. A longer path would not fit on one 80-column row,
    // so the check is left out for deep temporary folders.
    if (hostPath.size() + 12 <= 80) {
      EXPECT_EQ(trimmedRow(p.screen, c.row + 1), "(host path " + hostPath + ")") << c.file;
    }
    // The flag is set once the stars are in, so a later file that is missing leaves it at -1.
    EXPECT_EQ(p.names.dataLoaded, c.starsLoaded ? -1 : 0);
    EXPECT_EQ(host().polls, 0) << "the pause for a key is the program's QuitAfterKey";
  }
}

}  // namespace
