// The headless host plays a script poll by poll: keys, clicks, idle polls, shots, then the end.
#include "platform/headless/headless_host.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/png_read.h"
#include "platform/screen.h"

namespace {

// A script that does not parse is recorded as a failure, and the host then gets an empty script,
// since reading an empty optional is undefined. The test goes on with a host that reports the end
// of input at once.
HeadlessHost hostFor(const std::string& keys, bool pointer = false) {
  std::string error;
  auto script = parseKeyScript(keys, ScriptOrigin::Inline, "--keys", error);
  EXPECT_TRUE(script) << error;
  return HeadlessHost(script ? *script : KeyScript{}, pointer);
}

TEST(HeadlessHost, PlaysEventsInOrderThenEndsForEver) {
  const std::filesystem::path shot = "headless_host_test_shot.png";
  // The test asserts when the file appears, so one left by an earlier run has to go first.
  std::filesystem::remove(shot);
  HeadlessHost host = hostFor("\"ab\" F2 click 10 20 idle 2 shot " + shot.string() + " Enter", true);
  Screen screen;
  using K = HostEvent::Kind;
  struct Expected {
    K kind;
    std::string key;
    int x, y;
  };
  // One entry for each poll. The quoted "ab" gives two, "idle 2" gives two empty ones, and the
  // shot has none because it takes no poll of its own. The end of input is repeated to show that
  // it lasts.
  const Expected expected[] = {
      {K::Key, "a", 0, 0}, {K::Key, "b", 0, 0}, {K::Key, std::string{'\0', 60}, 0, 0},
      {K::PointerPress, "", 10, 20}, {K::None, "", 0, 0}, {K::None, "", 0, 0},
      {K::Key, "\r", 0, 0}, {K::EndOfInput, "", 0, 0}, {K::EndOfInput, "", 0, 0},
      {K::EndOfInput, "", 0, 0},
  };
  int n = 0;
  for (const Expected& e : expected) {
    // Polls 0 to 5 are a, b, F2, the click and two idles. Poll 6 meets the shot, writes it and
    // still returns Enter, so the file is absent before poll 6 and present before poll 7.
    const bool shotDue = n == 6;  // the poll that reaches the shot token
    EXPECT_EQ(std::filesystem::exists(shot), n > 6) << "before poll " << n;
    const HostEvent got = host.poll(screen, false);
    EXPECT_EQ(got.kind, e.kind) << "poll " << n;
    EXPECT_EQ(got.key, e.key) << "poll " << n;
    if (e.kind == K::PointerPress) {
      EXPECT_EQ(got.x, e.x);
      EXPECT_EQ(got.y, e.y);
    }
    if (shotDue) {
      EXPECT_TRUE(std::filesystem::exists(shot));
    }
    ++n;
  }
  EXPECT_TRUE(host.shotErrors().empty());
  std::filesystem::remove(shot);
}

TEST(HeadlessHost, ShotAsLastTokenIsTakenAtTheNextPoll) {
  const std::filesystem::path shot = "headless_host_test_last.png";
  std::filesystem::remove(shot);
  HeadlessHost host = hostFor("x shot " + shot.string());
  Screen screen;
  EXPECT_EQ(host.poll(screen, true).kind, HostEvent::Kind::Key);
  EXPECT_FALSE(std::filesystem::exists(shot));
  // No event follows the shot, so the poll that writes it also reports the end.
  EXPECT_EQ(host.poll(screen, true).kind, HostEvent::Kind::EndOfInput);
  const auto pixels = readPngIndices(shot);
  ASSERT_TRUE(pixels);
  // The picture must hold the very colour indices of the screen that was passed to the poll.
  EXPECT_EQ(*pixels, std::vector<uint8_t>(screen.pixels().begin(), screen.pixels().end()));
  std::filesystem::remove(shot);
}

TEST(HeadlessHost, ClickWithoutPointerIsAnEmptyPoll) {
  HeadlessHost host = hostFor("click 1 2 q");
  Screen screen;
  EXPECT_FALSE(host.pointerAvailable());
  // The click still uses up its poll and both its numbers, so the "q" after it keeps its place.
  EXPECT_EQ(host.poll(screen, false).kind, HostEvent::Kind::None);
  EXPECT_EQ(host.poll(screen, false).key, "q");
}

TEST(HeadlessHost, FailedShotIsReportedAndPlayGoesOn) {
  HeadlessHost host = hostFor("shot no-such-dir/x.png q");
  Screen screen;
  // The failed shot costs no poll: this first one already returns the key. The failure is kept in
  // shotErrors, with the file's name in the message.
  EXPECT_EQ(host.poll(screen, false).key, "q");
  ASSERT_EQ(host.shotErrors().size(), 1u);
  EXPECT_NE(host.shotErrors()[0].find("no-such-dir/x.png"), std::string::npos);
}

TEST(HeadlessHost, CountsBeepsAndRecordsThePointer) {
  HeadlessHost host = hostFor("", true);
  host.beep();
  host.beep();
  host.showPointer(true);
  host.warpPointer(320, 235);
  EXPECT_EQ(host.beepCount(), 2);
  EXPECT_TRUE(host.pointerVisible());
  EXPECT_EQ(host.pointerX(), 320);
  EXPECT_EQ(host.pointerY(), 235);
  Screen screen;
  // Beeps and pointer calls add nothing to the script, so an empty one is still at its end.
  EXPECT_EQ(host.poll(screen, false).kind, HostEvent::Kind::EndOfInput);
}

}  // namespace
