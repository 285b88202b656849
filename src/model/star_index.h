// The star identifiers indexed once after loading: the first star with an
// identifier, and the stars of a constellation, found without a search of
// the whole table.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

// Slot numbers sorted by identifier (or by constellation), catalogue order
// second; the identifiers themselves stay in the table, which every query
// passes in.
class StarIdIndex {
 public:
  // Indexes ids[1..count]; a constellation is the three characters after
  // the first three of an identifier of at least six.
  template <typename Ids>
  void build(const Ids& ids, int count) {
    byId_.clear();
    byConstellation_.clear();
    for (int i = 1; i <= count; ++i) {
      byId_.push_back(i);
      if (ids[i].size() >= 6) byConstellation_.push_back(i);
    }
    std::sort(byId_.begin(), byId_.end(), [&](int a, int b) {
      const int c = std::string_view(ids[a]).compare(ids[b]);
      return c < 0 || (c == 0 && a < b);
    });
    std::sort(byConstellation_.begin(), byConstellation_.end(), [&](int a, int b) {
      const int c = constellationOf(ids[a]).compare(constellationOf(ids[b]));
      return c < 0 || (c == 0 && a < b);
    });
    count_ = count;
  }

  // True when the index was built for a table of `count` stars.
  bool covers(int count) const { return count_ == count; }

  // The first star, in catalogue order, whose identifier is `id`; 0 for none.
  template <typename Ids>
  int first(const Ids& ids, std::string_view id) const {
    const auto it = std::lower_bound(byId_.begin(), byId_.end(), id,
                                     [&](int i, std::string_view key) { return ids[i] < key; });
    return it != byId_.end() && ids[*it] == id ? *it : 0;
  }

  // The stars of constellation `abbrev`, in catalogue order.
  template <typename Ids>
  std::vector<int> constellation(const Ids& ids, std::string_view abbrev) const {
    auto it = std::lower_bound(
        byConstellation_.begin(), byConstellation_.end(), abbrev,
        [&](int i, std::string_view key) { return constellationOf(ids[i]) < key; });
    std::vector<int> members;
    for (; it != byConstellation_.end() && constellationOf(ids[*it]) == abbrev; ++it) {
      members.push_back(*it);
    }
    return members;
  }

 private:
  static std::string_view constellationOf(std::string_view id) { return id.substr(3, 3); }

  std::vector<int> byId_, byConstellation_;
  int count_ = -1;
};
