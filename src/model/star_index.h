// The star identifiers indexed once after loading: the first star with an
// identifier, and the stars of a constellation, found without a search of
// the whole table.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// Slot numbers sorted by the first eight characters of the identifier (or
// by constellation), catalogue order second; the identifiers themselves stay
// in the table, which every query passes in.
class StarIdIndex {
 public:
  // Indexes ids[1..count] (count below 65536); a constellation is the three
  // characters after the first three of an identifier of at least six.
  template <typename Ids>
  void build(const Ids& ids, int count) {
    byId_.clear();
    byConstellation_.clear();
    byId_.reserve(static_cast<std::size_t>(count));
    byConstellation_.reserve(static_cast<std::size_t>(count));
    // Each identifier's key with its slot in the low 16 bits, which are free
    // while no identifier is longer than six characters (the catalogue's).
    std::vector<uint64_t> packed;
    packed.reserve(static_cast<std::size_t>(count));
    bool allShort = true;
    for (int i = 1; i <= count; ++i) {
      packed.push_back(prefixKey(ids[i]) | static_cast<uint64_t>(i));
      allShort = allShort && ids[i].size() <= 6;
      if (ids[i].size() >= 6) {
        byConstellation_.push_back(constellationKey(constellationOf(ids[i])) << 16 |
                                   static_cast<uint64_t>(i));
      }
    }
    // By key, then catalogue order: first() goes through the stars of one
    // key in that order and takes the first whose whole identifier matches.
    if (allShort) {
      sortAboveSlot(packed);
      for (const uint64_t p : packed)
        byId_.push_back({p & ~kSlotMask, static_cast<int>(p & kSlotMask)});
    } else {
      for (int i = 1; i <= count; ++i) byId_.push_back({prefixKey(ids[i]), i});
      std::sort(byId_.begin(), byId_.end(), [](const Entry& a, const Entry& b) {
        return a.key != b.key ? a.key < b.key : a.slot < b.slot;
      });
    }
    sortAboveSlot(byConstellation_);
    count_ = count;
  }

  // True when the index was built for a table of `count` stars.
  bool covers(int count) const { return count_ == count; }

  // The first star, in catalogue order, whose identifier is `id`; 0 for none.
  template <typename Ids>
  int first(const Ids& ids, std::string_view id) const {
    const uint64_t key = prefixKey(id);
    auto it = std::lower_bound(byId_.begin(), byId_.end(), key,
                               [](const Entry& e, uint64_t k) { return e.key < k; });
    for (; it != byId_.end() && it->key == key; ++it) {
      if (ids[it->slot] == id) return it->slot;
    }
    return 0;
  }

  // The stars of constellation `abbrev`, in catalogue order.
  std::vector<int> constellation(std::string_view abbrev) const {
    std::vector<int> members;
    if (abbrev.size() > 3) return members;  // three characters at most
    const uint64_t key = constellationKey(abbrev);
    auto it = std::lower_bound(byConstellation_.begin(), byConstellation_.end(), key << 16);
    for (; it != byConstellation_.end() && *it >> 16 == key; ++it) {
      members.push_back(static_cast<int>(*it & 0xFFFF));
    }
    return members;
  }

 private:
  struct Entry {
    uint64_t key;  // prefixKey of the identifier or constellation
    int slot;
  };

  static constexpr uint64_t kSlotMask = 0xFFFF;

  static std::string_view constellationOf(std::string_view id) { return id.substr(3, 3); }

  // Orders values by their bits above the slot's, keeping the slot order of
  // equal ones, which is the order they come in: a stable radix sort, a byte
  // a pass, skipping a byte they all share.
  static void sortAboveSlot(std::vector<uint64_t>& values) {
    if (values.empty()) return;
    constexpr int kBytes = 6;  // bits 16 to 63
    std::array<std::array<uint32_t, 256>, kBytes> count{};
    for (const uint64_t v : values) {
      for (int b = 0; b < kBytes; ++b) ++count[b][(v >> (16 + 8 * b)) & 0xFF];
    }
    std::vector<uint64_t> scratch(values.size());
    for (int b = 0; b < kBytes; ++b) {
      const int shift = 16 + 8 * b;
      if (count[b][(values[0] >> shift) & 0xFF] == values.size()) continue;
      std::array<uint32_t, 256> start;
      uint32_t sum = 0;
      for (int d = 0; d < 256; ++d) {
        start[d] = sum;
        sum += count[b][d];
      }
      for (const uint64_t v : values) scratch[start[(v >> shift) & 0xFF]++] = v;
      values.swap(scratch);
    }
  }

  // The first eight characters, big-endian, padded with zero bytes: keys
  // order as the strings do, and equal keys mean equal strings when both
  // are shorter than eight characters and hold no zero byte.
  static uint64_t prefixKey(std::string_view text) {
    uint64_t key = 0;
    for (std::size_t i = 0; i < 8; ++i) {
      key = (key << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    }
    return key;
  }

  // A constellation of at most three characters in 26 bits, its length in
  // the lowest two: equal keys mean equal strings, zero bytes included.
  static uint64_t constellationKey(std::string_view text) {
    return (prefixKey(text) >> 38) | text.size();
  }

  std::vector<Entry> byId_;
  std::vector<uint64_t> byConstellation_;  // constellationKey << 16 | slot
  int count_ = -1;
};
