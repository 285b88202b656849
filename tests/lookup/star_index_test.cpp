// The identifier index against a search of the table: the first star in
// catalogue order with an identifier, and a constellation's stars in order,
// on random tables full of repeated, short and near-miss identifiers.
#include <gtest/gtest.h>

#include <random>

#include "support/test_host.h"

namespace {

// The fixed seed makes every run test the same tables. Joining zero to three pieces gives empty
// identifiers, ones with a NUL inside, and many duplicates.
TEST(StarIdIndex, FindsWhatASearchOfTheTableFinds) {
  std::mt19937 rng(17);
  const std::string pieces[] = {"ALP",    "BET",      "UMA", "UM", "ORI", "A", std::string(1, '\0'),
                                "ALPUMA", "ALPUMAXYZ"};
  const auto randomId = [&] {
    std::string id;
    const int parts = std::uniform_int_distribution<>(0, 3)(rng);
    for (int k = 0; k < parts; ++k) id += pieces[std::uniform_int_distribution<>(0, 8)(rng)];
    return id;
  };
  for (int round = 0; round < 200; ++round) {
    TestProgram t;
    StarTable& s = t->stars;
    s.starCount = std::uniform_int_distribution<>(0, 300)(rng);
    for (int i = 1; i <= s.starCount; ++i) s.starId[i] = randomId();
    s.indexIdentifiers();
    for (int q = 0; q < 50; ++q) {
      // Odd rounds take a table slot, which may lie past starCount; even rounds make a new
      // identifier, which is often absent.
      const std::string id =
          q % 2 ? s.starId[std::uniform_int_distribution<>(1, 300)(rng)] : randomId();
      int first = 0;
      // Counting down leaves the lowest matching number in first, or 0 if there is none.
      for (int i = s.starCount; i >= 1; --i) {
        if (s.starId[i] == id) first = i;
      }
      ASSERT_EQ(s.indexOf(id), first) << "\"" << id << "\"";
      const std::string abbrev = id.substr(0, std::min<std::size_t>(id.size(), 3));
      std::vector<int> members;
      for (int i = 1; i <= s.starCount; ++i) {
        // Characters 4 to 6 name the constellation, so ALPUMAXYZ still belongs to UMA. An
        // abbreviation shorter than three characters has no members.
        if (s.starId[i].size() >= 6 && s.starId[i].substr(3, 3) == abbrev) members.push_back(i);
      }
      ASSERT_EQ(s.constellationMembers(abbrev), members) << "\"" << abbrev << "\"";
    }
  }
}

// Star 2 is added without indexing again, so an answer from the index alone would miss it.
TEST(StarIdIndex, ATableGrownSinceTheIndexIsSearched) {
  TestProgram t;
  StarTable& s = t->stars;
  s.starCount = 1;
  s.starId[1] = "ALPUMA";
  s.indexIdentifiers();
  s.starId[2] = "BETUMA";
  s.starCount = 2;
  EXPECT_EQ(s.indexOf("BETUMA"), 2);
  EXPECT_EQ(s.constellationMembers("UMA"), (std::vector<int>{1, 2}));
}

}  // namespace
