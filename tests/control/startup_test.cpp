// Start-up: the data directory, the new-field prompts and what a restart keeps.
#include "control/startup.h"

#include <gtest/gtest.h>

#include "support/test_host.h"

namespace {

// The tail is upper-cased, loses its leading blanks and gains a closing backslash unless it
// already ends in a slash of either kind. Trailing blanks stay, so "abc  " becomes "ABC  \". A
// tail that is empty or all blanks gives an empty string with no backslash.
TEST(Startup, DataDirectoryFromTheCommandLineTail) {
  const struct {
    const char* tail;
    const char* dir;
  } cases[] = {
      {"c:\\stars", "C:\\STARS\\"},
      {"C:\\STARS\\", "C:\\STARS\\"},
      {"", ""},
      {"   d:", "D:\\"},
      {"abc  ", "ABC  \\"},
      {"data/", "DATA/"},
      {"data", "DATA\\"},
      {"   ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(makeDataDir(c.tail), c.dir) << "'" << c.tail << "'";
}

TEST(Startup, FileNamesAndGeometry) {
  TestProgram t;
  EXPECT_EQ(startUp(*t, "c:\\stars"), Next::NewField);
  EXPECT_EQ(t->names.starFile, "C:\\STARS\\SKYDRAFT.DAT");
  EXPECT_EQ(t->names.constLineFile, "C:\\STARS\\SKYDRAFT.LIN");
  // The map's centre is half its height: 470 / 2 = 235.
  EXPECT_FLOAT_EQ(t->geo.mapHeight, 470);
  EXPECT_FLOAT_EQ(t->geo.mapCenterY, 235);
  EXPECT_EQ(t->view.mode.firstPass, 1);
  EXPECT_EQ(t->view.mode.drawMode, 1);
  // A second call on the same program replaces the file names. With an empty tail they carry no
  // directory at all.
  startUp(*t, "");
  EXPECT_EQ(t->names.starFile, "SKYDRAFT.DAT");
}

// Queues one key for each character and then a carriage return, so an empty text is a bare Enter.
void typeLine(TestHost& host, const std::string& text) {
  for (char c : text) host.pushKey(std::string(1, c));
  host.pushKey(std::string(1, '\r'));
}

TEST(Startup, LaterNewFieldAsksForCentreAndWidth) {
  TestProgram t;
  t->view.mode.firstPass = 0;
  // The old values differ from the ones expected below (40 against 60, 5 against 320), so a reset
  // that did not happen would show.
  t->view.field.magLimit = 40;
  t->view.field.gridOn = -1;
  t->view.cross.crossX = 5;
  typeLine(t.host, "12.5");
  typeLine(t.host, "-30");
  typeLine(t.host, "");
  EXPECT_EQ(newField(*t), Next::ReplotChart);
  EXPECT_FLOAT_EQ(t->view.field.centerRa, 12.5f);
  EXPECT_FLOAT_EQ(t->view.field.centerDec, -30);
  EXPECT_FLOAT_EQ(t->view.field.fieldWidth, 0);  // empty entry is 0; the plot raises it to 1
  EXPECT_FLOAT_EQ(t->view.field.homeRa, 12.5f);
  EXPECT_FLOAT_EQ(t->view.field.homeWidth, 0);
  EXPECT_EQ(t->view.field.magLimit, 60);
  EXPECT_EQ(t->view.field.gridOn, -1);  // kept after the first pass
  EXPECT_EQ(t->view.mode.navMode, 1);
  EXPECT_EQ(t->view.cross.crossX, 320);
}

// One of the three prompts gets its answer. The next one finds the queue empty.
TEST(Startup, EndOfInputDuringThePromptsEndsTheProgram) {
  TestProgram t;
  t->view.mode.firstPass = 0;
  typeLine(t.host, "1");
  EXPECT_EQ(newField(*t), Next::Quit);
}

TEST(Startup, AMissingDataFileIsShownUntilAKey) {
  TestProgram t;  // the current directory holds no SKYDRAFT.DAT under NO_SUCH_DIR
  startUp(*t, "no_such_dir");
  // These wait in the queue while newField runs. It must leave them alone, so the poll count stays
  // 0 until quitAfterKey takes the two empty polls and "x", and "y" is never reached.
  t.host.pushNone(2);
  t.host.pushKey("x");
  t.host.pushKey("y");
  EXPECT_EQ(newField(*t), Next::QuitAfterKey);
  EXPECT_EQ(t->exitStatus, 1);
  EXPECT_EQ(t.host.polls, 0);
  EXPECT_EQ(quitAfterKey(*t), Next::Quit);
  EXPECT_EQ(t.host.polls, 3) << "two empty polls, then the key";
}

TEST(Startup, WarmRestartKeepsTheTablesAndStartsAFirstPass) {
  TestProgram t;
  t->names.dataLoaded = -1;
  t->stars.starCount = 1;
  t->stars.starId[1] = "ALPUMA";
  // Starts at 10 so that the recolouring to 15 on the new first pass is visible.
  t->stars.starColor[1] = 10;
  t->view.mode.firstPass = 0;
  t->view.mode.drawMode = -1;
  t->view.mode.mouseOn = 1;
  EXPECT_EQ(warmRestart(*t), Next::NewField);
  EXPECT_EQ(t->view.mode.firstPass, 1);
  EXPECT_EQ(newField(*t), Next::MatchConstellation);  // no loading: dataLoaded is -1
  EXPECT_EQ(t->stars.starCount, 1);
  EXPECT_EQ(t->stars.starColor[1], 15);
  EXPECT_EQ(t->view.colouring.constAbbrev, "UMA");
  EXPECT_FLOAT_EQ(t->view.field.homeRa, 11.15f);
  EXPECT_FLOAT_EQ(t->view.field.homeDec, 50.68f);
  EXPECT_FLOAT_EQ(t->view.field.homeWidth, 120);
  // A first pass sets the grid itself, whereas a later new field keeps what it finds.
  EXPECT_EQ(t->view.field.gridOn, 1);
  EXPECT_EQ(t->view.mode.navMode, -1);  // mouse mode stays on and pans
  EXPECT_EQ(t->text.legendAbbrev[6], "   ");
}

}  // namespace
