// The page's in-memory files: plain paths, and the errors and moves of
// make, remove and rename that the C library's calls report.
#include "platform/web/memory_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace mf = memory_files;

namespace {

// Each test works in a folder of its own below the one shared store.
class MemoryFiles : public ::testing::Test {
 protected:
  // The folder takes the test's name, so tests sharing the store do not see each other's files.
  void SetUp() override {
    root_ = "/" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(mf::makeFolders(root_));
  }
  // The store outlives the fixture, so the folder is removed for the next run.
  void TearDown() override { mf::removeTree(root_); }
  std::string at(const std::string& name) const { return root_ + "/" + name; }
  // A failed ASSERT here ends put alone; the calling test carries on.
  void put(const std::string& name, const std::string& text) {
    ASSERT_TRUE(
        mf::writeFile(at(name), reinterpret_cast<const unsigned char*>(text.data()), text.size()));
  }
  std::string text(const std::string& name) const {
    const auto node = mf::find(at(name));
    return node ? std::string(node->bytes.begin(), node->bytes.end()) : "<none>";
  }
  std::string root_;
};

TEST(MemoryFilesPlain, PathsAreMadeAbsoluteAndPlain) {
  // The base is put before relative paths only, and .. stops at the root: ../../a from /x/y is /a.
  const struct {
    const char *path, *base, *want;
  } cases[] = {
      {"/a/b", "/", "/a/b"},     {"a//b/", "/", "/a/b"}, {"./a/./b", "/x", "/x/a/b"},
      {"../../a", "/x/y", "/a"}, {"/..", "/", "/"},      {"", "/x", "/x"},
      {"b/../c", "/x", "/x/c"},  {"/a/b/..", "/", "/a"},
  };
  for (const auto& c : cases) EXPECT_EQ(mf::plain(c.path, c.base), c.want) << c.path;
}

TEST_F(MemoryFiles, MakeAndRemoveReportWhatIsInTheWay) {
  put("f", "x");
  // Failures come back as negated errno values and success as 0. The second argument of make and
  // remove says whether a folder is meant.
  EXPECT_EQ(mf::make(at("f"), false, 0644), -EEXIST);
  EXPECT_EQ(mf::make(at("none/g"), false, 0644), -ENOENT);
  EXPECT_EQ(mf::make(at("f/g"), false, 0644), -ENOTDIR);
  EXPECT_EQ(mf::make(at("d"), true, 0755), 0);
  put("d/inner", "y");
  EXPECT_EQ(mf::remove(at("d"), true), -ENOTEMPTY);
  EXPECT_EQ(mf::remove(at("d"), false), -EISDIR);
  EXPECT_EQ(mf::remove(at("f"), true), -ENOTDIR);
  EXPECT_EQ(mf::remove(at("gone"), false), -ENOENT);
  // Once its one file is gone, the folder refused above can be removed.
  EXPECT_EQ(mf::remove(at("d/inner"), false), 0);
  EXPECT_EQ(mf::remove(at("d"), true), 0);
  EXPECT_EQ(mf::names(root_), std::vector<std::string>{"f"});
}

TEST_F(MemoryFiles, RenameReplacesFilesAndMovesFoldersWithTheirContents) {
  put("temp", "new");
  put("job", "old");
  ASSERT_EQ(mf::rename(at("temp"), at("job")), 0);
  EXPECT_EQ(text("job"), "new");
  EXPECT_EQ(text("temp"), "<none>");

  // No folder is made first, so writeFile has to supply d and d/e.
  put("d/e/f", "deep");
  put("d2", "");  // a name that sorts among the folder's own keys
  ASSERT_EQ(mf::rename(at("d"), at("moved")), 0);
  EXPECT_EQ(text("moved/e/f"), "deep");
  EXPECT_EQ(text("d2"), "");
  EXPECT_FALSE(mf::find(at("d")));
  EXPECT_FALSE(mf::find(at("d/e")));
  EXPECT_EQ(mf::names(root_), (std::vector<std::string>{"d2", "job", "moved"}));

  // A folder cannot move into its own subtree, and below a file and a folder cannot replace each
  // other.
  EXPECT_EQ(mf::rename(at("moved"), at("moved/e/inside")), -EINVAL);
  EXPECT_EQ(mf::rename(at("job"), at("moved")), -EISDIR);
  EXPECT_EQ(mf::rename(at("moved"), at("job")), -ENOTDIR);
  EXPECT_EQ(mf::rename(at("gone"), at("x")), -ENOENT);
  EXPECT_EQ(mf::rename(at("job"), at("none/x")), -ENOENT);
}

TEST_F(MemoryFiles, NamesListOnlyTheFolderItself) {
  put("a/x", "1");
  put("a/y/z", "2");
  // The name ab begins like the folder a but lies outside it, so neither listing nor removing a
  // may touch it.
  put("ab", "3");
  EXPECT_EQ(mf::names(at("a")), (std::vector<std::string>{"x", "y"}));
  mf::removeTree(at("a"));
  EXPECT_EQ(mf::names(root_), std::vector<std::string>{"ab"});
  EXPECT_EQ(text("ab"), "3");
}

TEST_F(MemoryFiles, WritingThroughAFileFails) {
  put("f", "x");
  // Here a file stands where a parent folder is needed; in the next line the target is itself a
  // folder.
  EXPECT_FALSE(mf::writeFile(at("f/g"), nullptr, 0));
  EXPECT_FALSE(mf::writeFile(root_, nullptr, 0));
}

}  // namespace
