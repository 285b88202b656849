// nameStarElements: cairo writes every star as one <path d="M x y ...">; the
// path is found by that first point and given the star's names.
#include "output/vector/svg_star_names.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

namespace {

// cairo keeps path coordinates in 1/256 of a unit: a point is matched to
// within 1/100 of a point, looked up in cells of that size.
constexpr double kCell = 0.01;

// Packs the two rounded cell numbers into one integer, so x 1.00 and y 2.00 give 100 shifted left
// by 24 bits, combined with 200. Two distant cells may share a key without harm, because
// nameStarElements compares the real coordinates before it accepts a star.
long long key(double x, double y) {
  return (std::llround(x / kCell) << 24) ^ std::llround(y / kCell);
}

std::string xmlEscaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

std::string starElementId(std::string_view identifier) {
  std::string id = "star-";
  // Works byte by byte, so a character outside ASCII gives one underscore per UTF-8 byte: a Greek
  // beta becomes "__".
  for (const char c : identifier) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '.';
    id += keep ? c : '_';
  }
  return id;
}

std::string nameStarElements(std::string_view svg, const std::vector<StarElement>& stars) {
  // Each star by its first point, with its element id made unique.
  std::multimap<long long, std::size_t> byStart;
  std::vector<std::string> ids;
  std::set<std::string> used;
  for (std::size_t i = 0; i < stars.size(); ++i) {
    byStart.emplace(key(stars[i].x, stars[i].y), i);
    std::string id = starElementId(stars[i].id);
    // Suffixed ids go into `used` as well, so an identifier that already ends in "-2" cannot clash
    // with a generated one. "MU VEL" followed by "MU_VEL" gives star-MU_VEL and star-MU_VEL-2.
    for (int n = 2; used.count(id) != 0; ++n)
      id = starElementId(stars[i].id) + "-" + std::to_string(n);
    used.insert(id);
    ids.push_back(id);
  }
  std::vector<bool> named(stars.size(), false);

  std::string out;
  out.reserve(svg.size() + stars.size() * 48);
  std::size_t pos = 0;
  int defsDepth = 0;
  while (pos < svg.size()) {
    const std::size_t open = svg.find('<', pos);
    if (open == std::string_view::npos) break;
    const std::size_t close = svg.find('>', open);
    // An unfinished tag ends the scan; `pos` still stands before it, so the final append copies
    // the remainder unchanged.
    if (close == std::string_view::npos) break;
    const std::string_view tag = svg.substr(open, close + 1 - open);
    out.append(svg.substr(pos, open - pos));
    pos = close + 1;
    // A self-closing <defs/> has no end tag, so counting it would leave the depth above zero and
    // no later star would be named.
    if (tag.substr(0, 5) == "<defs") defsDepth += tag.substr(tag.size() - 2) == "/>" ? 0 : 1;
    if (tag.substr(0, 6) == "</defs") --defsDepth;
    const std::size_t d = tag.find(" d=\"M ");
    if (defsDepth > 0 || tag.substr(0, 6) != "<path " || d == std::string_view::npos ||
        tag.substr(tag.size() - 2) != "/>") {
      out.append(tag);
      continue;
    }
    // Six characters skip ` d="M `. The copy gives strtod a terminated string, and the second call
    // resumes where the first stopped.
    const std::string numbers(tag.substr(d + 6, 64));
    char* end = nullptr;
    const double x = std::strtod(numbers.c_str(), &end);
    const double y = std::strtod(end, nullptr);
    std::size_t match = stars.size();
    // Near points can round to different cells: 10.0049 falls in cell 1000 and 10.0051 in 1001.
    // The neighbours on both axes are therefore searched too.
    for (long long dx = -1; dx <= 1 && match == stars.size(); ++dx) {
      for (long long dy = -1; dy <= 1 && match == stars.size(); ++dy) {
        const auto range = byStart.equal_range(key(x + dx * kCell, y + dy * kCell));
        for (auto it = range.first; it != range.second; ++it) {
          const StarElement& s = stars[it->second];
          // A star is used once, so stars sharing a point are handed to successive paths instead
          // of the first taking them all.
          if (!named[it->second] && std::fabs(s.x - x) < kCell && std::fabs(s.y - y) < kCell) {
            match = it->second;
            break;
          }
        }
      }
    }
    if (match == stars.size()) {
      out.append(tag);
      continue;
    }
    named[match] = true;
    out += "<path id=\"" + ids[match] + "\"";
    // Drops "<path" and the closing "/>" but keeps the attributes, since the element must now stay
    // open to hold its title.
    out.append(tag.substr(5, tag.size() - 5 - 2));
    out += "><title>" + xmlEscaped(stars[match].id) + "</title></path>";
  }
  out.append(svg.substr(pos));
  return out;
}
