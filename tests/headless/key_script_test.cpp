// The key script parser: what each token becomes, and positioned messages for bad scripts.
#include "platform/headless/key_script.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/key_codes.h"

namespace {

// Parses with File origin, where messages give line and column. Inline origin gives the number of
// the token instead.
std::optional<KeyScript> parseFile(const std::string& text, std::string& error) {
  return parseKeyScript(text, ScriptOrigin::File, "keys.txt", error);
}

// Keeps the keys in script order and drops clicks, idles and shots.
std::vector<std::string> keysOf(const KeyScript& s) {
  std::vector<std::string> keys;
  for (const ScriptStep& step : s) {
    if (step.kind == ScriptStep::Kind::Key) keys.push_back(step.key);
  }
  return keys;
}

TEST(KeyScript, NamesQuotedTextAndSingleCharacters) {
  std::string error;
  // Key names match in either case, as "esc" and "alt+f2" show, while quoted text keeps its case
  // and blanks and becomes one key per character. The script is UTF-8 and the keys are code page
  // 437: the quoted degree sign, two bytes here, becomes the single byte 248, and the bare
  // accented e becomes 130.
  const auto s = parseFile("Enter esc Space Tab Backspace Del Home Up Down Left Right\n"
                           "PgUp PgDn F1 F10 Alt+F1 alt+f2 \"a B\" q ? \"\xC2\xB0\" \xC3\xA9",
                           error);
  ASSERT_TRUE(s) << error;
  const std::vector<std::string> expected = {
      "\r", "\x1b", " ", "\t", "\b", extendedKey(kScanDel), extendedKey(kScanHome),
      extendedKey(kScanUp), extendedKey(kScanDown), extendedKey(kScanLeft),
      extendedKey(kScanRight), extendedKey(kScanPgUp), extendedKey(kScanPgDn),
      extendedKey(kScanF1), extendedKey(kScanF10), extendedKey(kScanAltF1),
      extendedKey(kScanAltF2), "a", " ", "B", "q", "?", std::string(1, char(248)),
      std::string(1, char(130))};
  EXPECT_EQ(keysOf(*s), expected);
}

TEST(KeyScript, ClickIdleAndShot) {
  std::string error;
  // The two clicks use the lowest and highest values allowed, 0 and 639 across and 0 and 479 down.
  // Quotes let a file name hold a blank, and "idle 0" is accepted and keeps its step.
  const auto s = parseFile("click 0 479 idle 3 shot out/a.png shot \"b c.png\" idle 0 click 639 0",
                           error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->size(), 6u);
  EXPECT_EQ((*s)[0].kind, ScriptStep::Kind::Click);
  EXPECT_EQ((*s)[0].x, 0);
  EXPECT_EQ((*s)[0].y, 479);
  EXPECT_EQ((*s)[1].kind, ScriptStep::Kind::Idle);
  EXPECT_EQ((*s)[1].count, 3);
  EXPECT_EQ((*s)[2].file, "out/a.png");
  EXPECT_EQ((*s)[3].file, "b c.png");
  EXPECT_EQ((*s)[4].count, 0);
  EXPECT_EQ((*s)[5].x, 639);
}

TEST(KeyScript, EmptyScriptHasNoSteps) {
  std::string error;
  const auto s = parseFile(" \n\t ", error);
  // White space alone is a valid script with no steps, which differs from the empty optional that
  // a bad script returns.
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->empty());
}

// One bad script with the message expected from each origin.
struct BadCase {
  const char* text;
  const char* fileMessage;    // origin File, source "keys.txt"
  const char* inlineMessage;  // origin Inline, source "--keys"
};

TEST(KeyScript, BadScriptsNameTheTokenAndItsPosition) {
  // A bad value is reported where it stands: in "click 1 -2" the -2 is at column 9 and is token 3,
  // since arguments count as tokens. A missing value is reported at the word that needs it.
  // Columns count characters and not bytes, so after a two-byte accented e and a blank the quote
  // is at column 3. A quote must close on its own line.
  const BadCase cases[] = {
      {"Enter\n  Entr", "keys.txt:2:3: unknown key name \"Entr\"",
       "--keys token 2: unknown key name \"Entr\""},
      {"a \"abc", "keys.txt:1:3: unterminated quote", "--keys token 2: unterminated quote"},
      {"\"ab\ncd\"", "keys.txt:1:1: unterminated quote", "--keys token 1: unterminated quote"},
      {"\"ab\"c", "keys.txt:1:5: white space needed after the closing quote",
       "--keys token 1: white space needed after the closing quote"},
      {"x click", "keys.txt:1:3: click needs X and Y", "--keys token 2: click needs X and Y"},
      {"click 5", "keys.txt:1:1: click needs X and Y", "--keys token 1: click needs X and Y"},
      {"click 640 1 ",
       "keys.txt:1:7: click X must be a whole number from 0 to 639, not \"640\"",
       "--keys token 2: click X must be a whole number from 0 to 639, not \"640\""},
      {"click 1 -2", "keys.txt:1:9: click Y must be a whole number from 0 to 479, not \"-2\"",
       "--keys token 3: click Y must be a whole number from 0 to 479, not \"-2\""},
      {"click a b", "keys.txt:1:7: click X must be a whole number from 0 to 639, not \"a\"",
       "--keys token 2: click X must be a whole number from 0 to 639, not \"a\""},
      {"idle", "keys.txt:1:1: idle needs a number of polls",
       "--keys token 1: idle needs a number of polls"},
      {"idle 99999999999",
       "keys.txt:1:6: idle N must be a whole number from 0 to 1000000000, not \"99999999999\"",
       "--keys token 2: idle N must be a whole number from 0 to 1000000000, not \"99999999999\""},
      {"idle Enter", "keys.txt:1:6: idle N must be a whole number from 0 to 1000000000, not \"Enter\"",
       "--keys token 2: idle N must be a whole number from 0 to 1000000000, not \"Enter\""},
      {"a\n\nshot", "keys.txt:3:1: shot needs a file name", "--keys token 2: shot needs a file name"},
      {"shot \"\"", "keys.txt:1:6: shot needs a file name", "--keys token 2: shot needs a file name"},
      {"\xE2\x82\xAC", "keys.txt:1:1: character \"\xE2\x82\xAC\" is not in code page 437",
       "--keys token 1: character \"\xE2\x82\xAC\" is not in code page 437"},
      {"\xC3\xA9 \"a\xE2\x82\xAC\"",
       "keys.txt:1:3: quoted text has a character outside code page 437",
       "--keys token 2: quoted text has a character outside code page 437"},
      {"\xFF", "keys.txt:1:1: character \"\xFF\" is not in code page 437",
       "--keys token 1: character \"\xFF\" is not in code page 437"},
      {"\"a\x80\"", "keys.txt:1:1: quoted text has a character outside code page 437",
       "--keys token 1: quoted text has a character outside code page 437"},
  };
  for (const BadCase& c : cases) {
    std::string error;
    EXPECT_FALSE(parseKeyScript(c.text, ScriptOrigin::File, "keys.txt", error)) << c.text;
    EXPECT_EQ(error, c.fileMessage) << c.text;
    // Cleared so that the second check cannot pass or fail on text left by the first.
    error.clear();
    EXPECT_FALSE(parseKeyScript(c.text, ScriptOrigin::Inline, "--keys", error)) << c.text;
    EXPECT_EQ(error, c.inlineMessage) << c.text;
  }
}

// Inputs a const char* table cannot hold: NUL bytes, a 1 MB token, numbers
// long enough to overflow any integer type while being read.
TEST(KeyScript, HostileTokensGiveShortMessages) {
  // 1 << 20 is 1048576 bytes, the size quoted in the messages below.
  const std::string huge(1 << 20, 'K');
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"idle 99999999999999999999",
       "--keys token 2: idle N must be a whole number from 0 to 1000000000, not "
       "\"99999999999999999999\""},
      {"click 123456789012345678901234567890 1",
       "--keys token 2: click X must be a whole number from 0 to 639, not "
       "\"123456789012345678901234567890\""},
      {"Enter " + huge,
       "--keys token 2: unknown key name \"" + huge.substr(0, 64) + "... (1048576 bytes)\""},
      {"idle " + huge,
       "--keys token 2: idle N must be a whole number from 0 to 1000000000, not \"" +
           huge.substr(0, 64) + "... (1048576 bytes)\""},
      {"Enter\x01\x1b[2J", "--keys token 1: unknown key name \"Enter\\x01\\x1B[2J\""},
      {std::string("a \0 b", 5),
       "--keys token 2: a NUL character cannot be typed (extended keys are named, e.g. F1)"},
      {std::string("\"x\0\"", 4),
       "--keys token 1: a NUL character cannot be typed (extended keys are named, e.g. F1)"},
      {std::string("shot a\0.png", 11),
       "--keys token 2: a shot file name cannot hold a NUL character"},
  };
  for (const auto& c : cases) {
    std::string error;
    // Only the first 80 characters are printed on failure, as a case can be a megabyte long.
    EXPECT_FALSE(parseKeyScript(c.text, ScriptOrigin::Inline, "--keys", error))
        << c.text.substr(0, 80);
    EXPECT_EQ(error, c.message);
    // With the echo cut to 64 characters, the length of the message no longer depends on that of
    // the token.
    EXPECT_LT(error.size(), 200u);
  }
}

TEST(KeyScript, ScriptFileThatCannotBeReadIsAnError) {
  std::string error;
  // A directory exists but is no regular file, so it gets wording of its own. The other two cases
  // end in the system's text for the error.
  EXPECT_FALSE(loadKeyScript(".", error));
  EXPECT_EQ(error, "cannot read script .: not a regular file");
  EXPECT_FALSE(loadKeyScript("no-such-dir/keys.txt", error));
  EXPECT_EQ(error, "cannot read script no-such-dir/keys.txt: No such file or directory");
  // A path is cut as a token is, but at 256 characters. The size in brackets is that of the whole
  // path.
  EXPECT_FALSE(loadKeyScript(std::string(5000, 'd'), error));
  EXPECT_EQ(error, "cannot read script " + std::string(256, 'd') +
                       "... (5000 bytes): File name too long");
}

TEST(KeyScript, ScriptFileIsParsedWithItsNameInMessages) {
  const std::string path = "key_script_test_keys.txt";
  {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(path) << "F1 Esc\nidle x\n";
  }
  std::string error;
  EXPECT_FALSE(loadKeyScript(path, error));
  // The path takes the place of the source name. The x is the sixth character of the second line.
  EXPECT_EQ(error, path + ":2:6: idle N must be a whole number from 0 to 1000000000, not \"x\"");
  {
    // Opening the file again empties it first. The carriage return directly after the closing
    // quote must pass as white space.
    std::ofstream(path) << "F1 \"ok\"\r\n";
  }
  // Unlike parseKeyScript, whose result is a list of steps, this one hands out a step at a time
  // through next(), and the loop below ends when next() has none left.
  auto s = loadKeyScript(path, error);
  ASSERT_TRUE(s) << error;
  std::vector<std::string> keys;
  while (const auto step = s->next()) keys.push_back(step->key);
  // The quoted "ok" arrives as two steps, one for each character.
  EXPECT_EQ(keys, (std::vector<std::string>{extendedKey(kScanF1), "o", "k"}));
  std::remove(path.c_str());
}

}  // namespace
