// DOS names, the field reader, byte reading, safe output files and the
// screen plane file.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "platform/screen.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own fresh directory, on which the tests build their Files. The helpers write
// and read with the standard streams in binary mode, so expected bytes never pass through the code
// under test.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    // The process id and a random number keep test processes running at the same time out of each
    // other's directories.
    dir_ = fs::temp_directory_path() / ("skydraft_files_" + std::to_string(::getpid()) + "_" +
                                        std::to_string(seed()));
    fs::create_directories(dir_);
  }
  // remove_all deletes symbolic links themselves without following them, so the looping and
  // dangling links some tests plant are cleared as well.
  void TearDown() override { fs::remove_all(dir_); }

  void write(const fs::path& relative, std::string_view bytes) {
    fs::create_directories((dir_ / relative).parent_path());
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before the caller goes on.
    std::ofstream(dir_ / relative, std::ios::binary) << bytes;
  }
  std::string read(const fs::path& relative) {
    std::ifstream in(dir_ / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<std::string> fields(std::string_view content) {
    write("f.txt", content);
    Files files(dir_);
    // EXPECT, because ASSERT returns without a value and cannot be used in a function that returns
    // one.
    EXPECT_TRUE(files.openInputFile("f.txt"));
    // The limit of 100 fields ends the loop even if the reader never reports the end of the file.
    std::vector<std::string> out;
    while (!files.atEndOfFile() && out.size() < 100) out.push_back(files.readField());
    return out;
  }

  fs::path dir_;
};

using Fields = std::vector<std::string>;

// A line end closes a field but does not begin another: "A\r\n" is one field, while "A\r\n\r\n" is
// "A" and an empty one. Blanks are trimmed outside quotes only, text between a closing quote and
// the comma is dropped, and an unclosed quote stops at the line end.
TEST_F(FilesTest, ReadFieldCases) {
  const std::pair<std::string, Fields> cases[] = {
      {"A\r\nB", {"A", "B"}},
      {"A\r\n", {"A"}},
      {"A\r\n\r\nB\r\n", {"A", "", "B"}},
      {"A\r\n\r\n", {"A", ""}},
      {"A\r\n\x1a junk\r\n", {"A"}},
      {"AB\x1a" "CD", {"AB"}},
      {"\x1a", {}},
      {"", {}},
      {"A\nB\n", {"A", "B"}},
      {"A\rB", {"A", "B"}},
      {"  \tlead and trail   \r\nx", {"lead and trail", "x"}},
      {"a,b , c\r\n", {"a", "b", "c"}},
      {"a,\r\nb", {"a", "", "b"}},
      {"\"q, \"\r\n", {"q, "}},
      {"  \"quoted\" tail,next\r\n", {"quoted", "next"}},
      {"\"open quote\r\nnext\r\n", {"open quote", "next"}},
      {"tab\tinside \r\n", {"tab\tinside"}},
      {"   \r\n", {""}},
      {"GAMXYZ 12345-0530  4.5 ABCDEF\r\n", {"GAMXYZ 12345-0530  4.5 ABCDEF"}},
  };
  // PrintToString shows the control characters of a failing case as escapes.
  for (const auto& [content, expected] : cases) {
    EXPECT_EQ(fields(content), expected) << testing::PrintToString(content);
  }
}

// Both end tests are true with no file open, so a loop that reads until the end stops at once.
TEST_F(FilesTest, NothingOpenReadsAsEnd) {
  Files files(dir_);
  EXPECT_TRUE(files.atEndOfFile());
  EXPECT_TRUE(files.atPhysicalEnd());
  EXPECT_EQ(files.readField(), "");
  EXPECT_EQ(files.readBytes(4), "");
  EXPECT_FALSE(files.writeBytes("x"));
}

TEST_F(FilesTest, ReadBytesSeesOnlyThePhysicalEnd) {
  // The length is given because the bytes include a NUL, which would otherwise cut the string
  // short. The literal is split before "ab" because a and b are hex digits and would be taken into
  // the \xff escape.
  const std::string bytes("\x1a\r\n\0\xff" "ab", 7);
  write("b.bin", bytes);
  Files files(dir_);
  ASSERT_TRUE(files.openInputFile("b.bin"));
  EXPECT_TRUE(files.atEndOfFile()) << "text reading stops at the mark";
  EXPECT_FALSE(files.atPhysicalEnd());
  EXPECT_EQ(files.readBytes(5), bytes.substr(0, 5));
  EXPECT_FALSE(files.atPhysicalEnd());
  // Five bytes are asked for and two are left: the result is short, not padded.
  EXPECT_EQ(files.readBytes(5), "ab");
  EXPECT_TRUE(files.atPhysicalEnd());
}

TEST_F(FilesTest, OpeningAgainStartsTheNewFile) {
  write("one.txt", "first\r\n");
  write("two.txt", "second\r\n");
  Files files(dir_);
  ASSERT_TRUE(files.openInputFile("one.txt"));
  ASSERT_TRUE(files.openInputFile("two.txt"));
  EXPECT_EQ(files.readField(), "second");
  EXPECT_FALSE(files.openInputFile("missing.txt"));
  EXPECT_TRUE(files.atEndOfFile()) << "a failed open leaves no file behind";
  files.closeFiles();
  EXPECT_TRUE(files.atEndOfFile());
}

TEST_F(FilesTest, DosNamesResolveIgnoringCase) {
  write("data/skydraft.dat", "x");
  write("Mixed/Ab", "upper");
  write("Mixed/ab", "lower");
  write("Mixed/aB", "middle");
  // Needs a file system that tells case apart, or the three Mixed files would be one. Capitals
  // sort first, so Ab is the smallest of Ab, aB and ab. A part that matches nothing keeps the
  // caller's spelling, as NEW.TXT does inside the matched data directory.
  const std::pair<const char*, fs::path> cases[] = {
      {"DATA\\SKYDRAFT.DAT", "data/skydraft.dat"},
      {"Data/SkyDraft.Dat", "data/skydraft.dat"},
      {"data\\\\skydraft.dat", "data/skydraft.dat"},
      {"DATA\\", "data"},
      {"mixed\\ab", "Mixed/ab"},  // exact match wins
      {"MIXED\\AB", "Mixed/Ab"},  // else the smallest name
      {"DATA\\NEW.TXT", "data/NEW.TXT"},
      {"NODIR\\FILE", "NODIR/FILE"},
  };
  for (const auto& [name, expected] : cases) {
    // Normalizing folds doubled separators but keeps a trailing one, so "DATA\\" has to resolve
    // without it to equal data.
    EXPECT_EQ(resolveDosName(name, dir_).lexically_normal(), (dir_ / expected).lexically_normal())
        << name;
  }
  // The data directory as the command line gives it: capitals, DOS separators.
  std::string dosAbsolute = (dir_ / "data" / "skydraft.dat").string();
  for (char& c : dosAbsolute) c = c == '/' ? '\\' : static_cast<char>(std::toupper(c));
  // The name is absolute, so the base directory plays no part, and every part from the root down
  // has to be matched back to its real case.
  EXPECT_EQ(resolveDosName(dosAbsolute, "/nonexistent"), dir_ / "data" / "skydraft.dat");

  Files files(dir_);
  ASSERT_TRUE(files.openInputFile("DATA\\SKYDRAFT.DAT"));
  EXPECT_EQ(files.readField(), "x");
}

// Each directory's listing is kept for the run; a name created, removed or
// renamed since is still resolved as a fresh listing would resolve it.
TEST_F(FilesTest, KeptListingsFollowChangesToTheDirectory) {
  write("data/one.dat", "1");
  EXPECT_EQ(resolveDosName("DATA\\ONE.DAT", dir_), dir_ / "data" / "one.dat");
  // Created after the lookup above has already listed data, so a listing used unchecked would miss
  // it.
  write("data/two.dat", "2");
  EXPECT_EQ(resolveDosName("DATA\\TWO.DAT", dir_), dir_ / "data" / "two.dat");
  fs::rename(dir_ / "data" / "one.dat", dir_ / "data" / "One.Dat");
  EXPECT_EQ(resolveDosName("DATA\\ONE.DAT", dir_), dir_ / "data" / "One.Dat");
  fs::remove(dir_ / "data" / "One.Dat");
  EXPECT_EQ(resolveDosName("DATA\\ONE.DAT", dir_), dir_ / "data" / "ONE.DAT");
  // The same for a directory on the way, whose kept listing is not checked
  // while the whole path is found.
  write("data/sub/deep/x.dat", "x");
  EXPECT_EQ(resolveDosName("DATA\\SUB\\DEEP\\X.DAT", dir_), dir_ / "data/sub/deep/x.dat");
  // The directory listed as sub now exists only as Sub, so the path built from the earlier
  // listings no longer leads to a file.
  fs::rename(dir_ / "data" / "sub", dir_ / "data" / "Sub");
  EXPECT_EQ(resolveDosName("DATA\\SUB\\DEEP\\X.DAT", dir_), dir_ / "data/Sub/deep/x.dat");
  fs::create_directories(dir_ / "data" / "Sub" / "Deep");
  fs::rename(dir_ / "data" / "Sub" / "deep" / "x.dat", dir_ / "data" / "Sub" / "Deep" / "x.dat");
  fs::remove(dir_ / "data" / "Sub" / "deep");
  EXPECT_EQ(resolveDosName("DATA\\SUB\\DEEP\\X.DAT", dir_), dir_ / "data/Sub/Deep/x.dat");
  // The file does not exist, yet the directories before it still resolve to their present
  // spelling.
  EXPECT_EQ(resolveDosName("DATA\\SUB\\DEEP\\NEW.DAT", dir_), dir_ / "data/Sub/Deep/NEW.DAT");
}

TEST_F(FilesTest, FifoAndDirectoryAreRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  fs::create_directory(dir_ / "sub");
  Files files(dir_);
  // A blocking open of a FIFO with no writer would hang this test forever.
  EXPECT_FALSE(files.openInputFile("PIPE"));
  EXPECT_FALSE(files.openInputFile("sub"));
  EXPECT_FALSE(files.openInputFile(""));
}

TEST_F(FilesTest, FailedOpenSaysWhyAndWhere) {
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  fs::create_directory(dir_ / "sub");
  write("plain", "x");
  // Each link points at the other, so following either never reaches a file.
  fs::create_symlink(dir_ / "loop2", dir_ / "loop1");
  fs::create_symlink(dir_ / "loop1", dir_ / "loop2");
  // 300 characters exceeds the 255 bytes that common file systems allow for one name.
  const std::string longName(300, 'N');
  const struct {
    std::string name;
    const char* failure;
    fs::path tried;  // relative to the directory
  } cases[] = {
      {"MISSING.DAT", "File not found", "MISSING.DAT"},
      {"NODIR\\SKYDRAFT.DAT", "File not found", "NODIR/SKYDRAFT.DAT"},
      {"SUB", "Is a directory", "sub"},
      {"PIPE", "Not a regular file (a FIFO)", "pipe"},
      {"LOOP1", "Too many levels of symbolic links", "loop1"},
      {"PLAIN\\SKYDRAFT.DAT", "Not a directory", "plain/SKYDRAFT.DAT"},
      {longName, "File name too long", longName},
  };
  Files files(dir_);
  for (const auto& c : cases) {
    EXPECT_FALSE(files.openInputFile(c.name)) << c.name;
    EXPECT_EQ(files.openFailure(), c.failure) << c.name;
    EXPECT_EQ(files.openedPath(), (dir_ / c.tried).string()) << c.name;
  }
  // A successful open clears the failure text left by the cases above.
  ASSERT_TRUE(files.openInputFile("plain"));
  EXPECT_EQ(files.openFailure(), "");
  EXPECT_EQ(files.openedPath(), (dir_ / "plain").string());
}

TEST_F(FilesTest, PathsInTheCurrentDirectoryAreShownAbsolute) {
  Files files;  // the current directory
  EXPECT_FALSE(files.openInputFile("NO-SUCH-SKYDRAFT.FILE"));
  EXPECT_EQ(files.openedPath(), (fs::current_path() / "NO-SUCH-SKYDRAFT.FILE").string());
}

TEST_F(FilesTest, EmbeddedInputComesFirstAndTheHostFilesStay) {
  write("SKYDRAFT.DAT", "disk\r\n");
  write("SKYDRAFT.NAM", "name\r\n");
  static constexpr char kEmbedded[] = "A,B\r\n";
  Files files(dir_);
  files.addEmbeddedInput("SKYDRAFT.DAT", kEmbedded);
  ASSERT_TRUE(files.openInputFile("skydraft.dat"));
  // Five bytes come back though ten are asked for: the array's closing NUL is not part of the
  // input.
  EXPECT_EQ(files.readBytes(10), "A,B\r\n");
  // The path shows the name as it was asked for, not as it was registered.
  EXPECT_EQ(files.openedPath(), "memory:skydraft.dat");
  ASSERT_TRUE(files.openInputFile("SKYDRAFT.NAM"));
  EXPECT_EQ(files.readBytes(10), "name\r\n");
}

TEST_F(FilesTest, InputServedFromMemory) {
  write("ON.DISK", "disk\r\n");
  Files files(dir_);
  files.serveInputFromMemory({{"SKYDRAFT.DAT", "A,B\r\n\"q\"\x1a" "C"}, {"DATA/SKY.NAM", ""}});
  ASSERT_TRUE(files.openInputFile("skydraft.dat"));
  std::vector<std::string> got;
  while (!files.atEndOfFile()) got.push_back(files.readField());
  EXPECT_EQ(got, (std::vector<std::string>{"A", "B", "q"}));
  EXPECT_FALSE(files.atPhysicalEnd());
  // Text reading stops in front of the 0x1A mark without consuming it, so byte reading starts with
  // the mark itself.
  EXPECT_EQ(files.readBytes(10), "\x1a" "C");
  ASSERT_TRUE(files.openInputFile("data\\sky.nam"));
  EXPECT_TRUE(files.atEndOfFile());
  EXPECT_FALSE(files.openInputFile("ON.DISK")) << "only the served files exist";
  EXPECT_EQ(files.openFailure(), "File not found");
  EXPECT_EQ(files.openedPath(), "memory:ON.DISK");
}

// Output has to go to a new file that takes over the name. Truncating in place would overwrite
// victim through the symbolic or the hard link, and would create nowhere through the dangling one.
TEST_F(FilesTest, OutputReplacesTheOldFileAndNeverFollowsAPlantedLink) {
  write("victim", "precious");
  fs::create_symlink(dir_ / "victim", dir_ / "SKYDRAFT.T2$");
  fs::create_hard_link(dir_ / "victim", dir_ / "SKYDRAFT.T1$");
  fs::create_symlink(dir_ / "nowhere", dir_ / "dangling");
  Files files(dir_);
  for (const char* name : {"SKYDRAFT.T2$", "SKYDRAFT.T1$", "dangling"}) {
    ASSERT_TRUE(files.openOutputFile(name)) << name;
    EXPECT_TRUE(files.writeBytes(std::string("new\x1a", 4)));
    files.closeFiles();
    // symlink_status looks at the name itself, so a link left in place would fail here even if its
    // target were a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / name))) << name;
    EXPECT_EQ(read(name), std::string("new\x1a", 4)) << name;
  }
  EXPECT_EQ(read("victim"), "precious");
  EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
  EXPECT_EQ(fs::status(dir_ / "SKYDRAFT.T2$").permissions() & fs::perms::owner_write,
            fs::perms::owner_write);

  // The old content is longer than the new, which is empty, so any tail left behind would show.
  write("old.txt", "a much longer old content");
  ASSERT_TRUE(files.openOutputFile("OLD.TXT"));
  files.closeFiles();
  EXPECT_EQ(read("old.txt"), "") << "the existing file is replaced, not a second one made";
  EXPECT_FALSE(fs::exists(dir_ / "OLD.TXT"));

  fs::create_directory(dir_ / "adir");
  EXPECT_FALSE(files.openOutputFile("adir"));
  EXPECT_FALSE(files.writeBytes("x"));
}

TEST_F(FilesTest, DeleteFile) {
  write("SKYDRAFT.T1$", "x");
  Files files(dir_);
  EXPECT_TRUE(files.deleteFile("skydraft.t1$"));
  EXPECT_FALSE(fs::exists(dir_ / "SKYDRAFT.T1$"));
  // The second call finds nothing to delete and reports that.
  EXPECT_FALSE(files.deleteFile("skydraft.t1$"));
}

TEST_F(FilesTest, ScreenPlaneFileBytes) {
  Screen screen;
  screen.setPixel(0, 0, 1);
  screen.setPixel(7, 0, 15);
  screen.setPixel(9, 1, 4);
  screen.setPixel(639, 479, 8);
  // Longer than the plane file, so leftover bytes would show in the size: 7 header bytes and 480
  // rows of 80 make 38407.
  write("SKYDRAFT.T1$", std::string(50000, 'z'));
  Files files(dir_);
  ASSERT_TRUE(files.saveScreenPlane("SKYDRAFT.T1$", screen));
  const std::string bytes = read("SKYDRAFT.T1$");
  ASSERT_EQ(bytes.size(), 38407u);
  EXPECT_EQ(bytes.substr(0, 7), std::string("\xFD\x00\xA0\x00\x00\x00\x96", 7));
  std::string image(38400, '\0');
  // One bit per pixel, set for each of the colours used, with the leftmost pixel in the high bit.
  // Pixels 0 and 7 of row 0 give 0x80 + 0x01. Pixel 9 of row 1 is in byte 80 + 9 / 8 = 81, as 0x80
  // >> 1. The last pixel is the low bit of byte 479 * 80 + 79 = 38399.
  image[0] = static_cast<char>(0x81);
  image[80 + 1] = 0x40;
  image[38399] = 0x01;
  EXPECT_EQ(bytes.substr(7), image);

  // Read back as the printing does: header, then 80-byte rows to the physical end.
  ASSERT_TRUE(files.openInputFile("SKYDRAFT.T1$"));
  EXPECT_EQ(files.readBytes(7).size(), 7u);
  int rows = 0;
  // The end must be reported right after the last full row; otherwise a further read would come
  // back empty and the count would pass 480. The limit of 1000 keeps a missing end from looping
  // forever.
  do {
    EXPECT_EQ(files.readBytes(80).size(), 80u);
    ++rows;
  } while (!files.atPhysicalEnd() && rows < 1000);
  EXPECT_EQ(rows, 480);
}

}  // namespace
