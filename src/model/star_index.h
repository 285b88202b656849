// The star identifiers indexed once after loading: the first star with an
// identifier, and the stars of a constellation, found without a search of
// the whole table.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class StarIdIndex {
 public:
  // Indexes ids[1..count]; a constellation is the three characters after
  // the first three of an identifier of at least six.
  template <typename Ids>
  void build(const Ids& ids, int count) {
    byId_.clear();
    byConstellation_.clear();
    for (int i = 1; i <= count; ++i) {
      byId_.emplace_back(ids[i], i);
      if (ids[i].size() >= 6) byConstellation_.emplace_back(ids[i].substr(3, 3), i);
    }
    // Sorted by key, then by catalogue order.
    std::sort(byId_.begin(), byId_.end());
    std::sort(byConstellation_.begin(), byConstellation_.end());
    count_ = count;
  }

  // True when the index was built for a table of `count` stars.
  bool covers(int count) const { return count_ == count; }

  // The first star, in catalogue order, whose identifier is `id`; 0 for none.
  int first(std::string_view id) const {
    const auto it = std::lower_bound(byId_.begin(), byId_.end(), id,
                                     [](const Entry& e, std::string_view key) { return e.first < key; });
    return it != byId_.end() && it->first == id ? it->second : 0;
  }

  // The stars of constellation `abbrev`, in catalogue order.
  std::vector<int> constellation(std::string_view abbrev) const {
    std::vector<int> members;
    auto it = std::lower_bound(byConstellation_.begin(), byConstellation_.end(), abbrev,
                               [](const Entry& e, std::string_view key) { return e.first < key; });
    for (; it != byConstellation_.end() && it->first == abbrev; ++it) members.push_back(it->second);
    return members;
  }

 private:
  using Entry = std::pair<std::string, int>;
  std::vector<Entry> byId_, byConstellation_;
  int count_ = -1;
};
