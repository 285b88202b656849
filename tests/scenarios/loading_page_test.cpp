// The loading page is handed to the host while it is written, before any
// key poll, so a window shows it during the loading rather than only the
// chart after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/run.h"
#include "model/program.h"
#include "platform/headless/headless_host.h"
#include "scenarios/scenario.h"
#include "support/screen_text.h"

namespace {

// The headless host, noting row 5 and whether any poll came yet at each refresh.
class RefreshRecorder : public HeadlessHost {
 public:
  RefreshRecorder() : HeadlessHost(KeyScript{}) {}
  void refresh(const Screen& screen) override {
    if (polls_ == 0) rowsBeforeFirstPoll.push_back(rowText(screen, 5));
  }
  HostEvent poll(const Screen& screen, bool drew) override {
    ++polls_;
    return HeadlessHost::poll(screen, drew);
  }
  std::vector<std::string> rowsBeforeFirstPoll;

 private:
  long polls_ = 0;
};

TEST(LoadingPage, IsRefreshedLineByLineBeforeAnyPoll) {
  const auto dir = makeFixtureSky();
  RefreshRecorder host;
  auto machine = std::make_unique<Machine>(host, dir);
  EXPECT_EQ(runSkydraft(*machine, ""), 0);
  // One refresh per line of the page: the heading, the mouse line, four
  // files announced, and the blank lines between them.
  ASSERT_GE(host.rowsBeforeFirstPoll.size(), 6u);
  EXPECT_NE(host.rowsBeforeFirstPoll.front().find("Loading SKYDRAFT data files ... PLEASE WAIT"),
            std::string::npos);
}

}  // namespace
