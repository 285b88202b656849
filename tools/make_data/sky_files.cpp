// Chooses the 1600 catalogue stars, matches the figure vertices to them and
// writes the star, name, constellation and figure files as lines.
#include "sky_files.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "cp437_text.h"

namespace make_data {
namespace {

using nlohmann::json;

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Index into bsc of the star nearest to (ra, dec), or -1 beyond kMatchDeg.
int nearestStar(const std::vector<BscStar>& bsc, double ra, double dec) {
  // -1 also marks that no candidate has been found yet, which lets the first star at exactly
  // kMatchDeg be accepted.
  int best = -1;
  double bestSep = kMatchDeg;
  for (size_t i = 0; i < bsc.size(); ++i) {
    // Two points are never closer than their difference in declination, so this cheap test skips
    // most of the sky without losing a match. Right ascension has no such shortcut, since it wraps
    // at 360 and narrows towards the poles.
    if (std::abs(bsc[i].decDeg - dec) > kMatchDeg) continue;
    const double sep = separationDeg(bsc[i].raDeg, bsc[i].decDeg, ra, dec);
    // The second half demands a strictly smaller separation than the current best, so of two
    // equally near stars the one earlier in bsc stays.
    if (sep <= bestSep && (best < 0 || sep < separationDeg(bsc[best].raDeg, bsc[best].decDeg, ra, dec))) {
      best = static_cast<int>(i);
      bestSep = sep;
    }
  }
  return best;
}

struct Figure {
  std::string key;                          // "UMA"
  std::vector<std::vector<int>> chains;     // bsc indices
};

// The figures in the order of the lines file; the two Serpens parts share one.
bool readFigures(const std::vector<BscStar>& bsc, const json& lines, std::vector<Figure>& figures,
                 std::string& error) {
  for (const auto& feature : lines.at("features")) {
    const std::string key = upper(feature.at("id").get<std::string>());
    // A linear search keeps `figures` in file order, which becomes the order of the figure
    // records. A repeated id adds its chains to the existing figure instead of starting another.
    auto it = std::find_if(figures.begin(), figures.end(),
                           [&](const Figure& f) { return f.key == key; });
    if (it == figures.end()) {
      figures.push_back({key, {}});
      // push_back may move the elements, so the iterator is taken anew.
      it = figures.end() - 1;
    }
    for (const auto& chain : feature.at("geometry").at("coordinates")) {
      std::vector<int> stars;
      for (const auto& vertex : chain) {
        double lon = vertex.at(0).get<double>();
        const double lat = vertex.at(1).get<double>();
        // Longitudes in the file may be negative, while the match is made in right ascension: -90
        // becomes 270.
        if (lon < 0) lon += 360;
        const int star = nearestStar(bsc, lon, lat);
        // One unmatched vertex fails the whole build. This differs from a vertex whose star is
        // found but cannot be named, which figureRecord merely drops.
        if (star < 0) {
          error = "figure " + key + ": no star within 0.1 deg of vertex " + vertex.dump();
          return false;
        }
        stars.push_back(star);
      }
      it->chains.push_back(stars);
    }
  }
  return true;
}

// A smaller magnitude is brighter. The HR number settles ties, so the sort gives the same order on
// each run: at 250 and 250 hundredths, HR 100 comes before HR 200.
bool brighter(const BscStar& a, const BscStar& b) {
  return a.magHundredths != b.magHundredths ? a.magHundredths < b.magHundredths : a.hr < b.hr;
}

// The prefix that names bsc[star] in the figure `key`, or "" when the figure
// walker could not reach this star: a prefix resolves to the first star of
// the catalogue with the identifier it forms.
std::string prefixFor(const std::vector<BscStar>& bsc, int star, const std::string& key,
                      const std::map<std::string, int>& firstById) {
  // Identifiers are three characters of letter or number and three of constellation, so with key
  // UMA "ALPUMA" yields "ALP". The "HR8485" form has no constellation part and fits no figure
  // except through the special case below.
  const std::string id = starIdentifier(bsc[star]);
  std::string prefix;
  if (key == "PEG" && id == "ALPAND") {
    prefix = "PEG";  // the walker reads PEGPEG as ALPAND
  } else if (key == "LAC" && id == "HR8485") {
    prefix = "LAC";  // and LACLAC as HR8485
  } else if (id.substr(3) == key) {
    prefix = id.substr(0, 3);
  } else {
    return {};
  }
  // at() cannot fail for a figure star, because buildSkyFiles puts every one of them in the
  // catalogue before any figure is written.
  const int first = firstById.at(id);
  // Another star may own the identifier. If it lies within 0.12 degrees the line is drawn to it
  // instead; at 0.5 degrees the figure would visibly bend to the wrong place, so the vertex is
  // refused.
  if (first != star && separationDeg(bsc[first].raDeg, bsc[first].decDeg, bsc[star].raDeg,
                                     bsc[star].decDeg) > kSamePlaceDeg) {
    return {};
  }
  return prefix;
}

std::string figureRecord(const std::vector<BscStar>& bsc, const Figure& figure,
                         const std::map<std::string, int>& firstById, Summary& summary) {
  // Split every chain at the vertices that cannot be written.
  std::vector<std::vector<std::pair<int, std::string>>> pieces;
  for (const auto& chain : figure.chains) {
    std::vector<std::pair<int, std::string>> piece;
    // Ends the current piece. A line needs two stars, so a lone one is counted and discarded: a
    // chain A B X C with X unwritable keeps A-B and drops C. An empty piece, as after two bad
    // vertices in a row, counts as nothing.
    auto flush = [&] {
      if (piece.size() >= 2) {
        pieces.push_back(piece);
      } else if (!piece.empty()) {
        ++summary.chainsDropped;
      }
      piece.clear();
    };
    for (int star : chain) {
      ++summary.figureVertices;
      const std::string prefix = prefixFor(bsc, star, figure.key, firstById);
      if (prefix.empty()) {
        ++summary.verticesDropped;
        summary.droppedDetails.push_back(figure.key + ": " + starIdentifier(bsc[star]) + " (HR " +
                                         std::to_string(bsc[star].hr) + ")");
        flush();
        continue;
      }
      // Neighbouring vertices can match the same star, which would give a line of no length. The
      // repeat is skipped but has already been counted as a vertex.
      if (!piece.empty() && piece.back().first == star) continue;
      piece.push_back({star, prefix});
    }
    flush();
  }
  // A chain that starts where the previous one ended continues it.
  std::vector<std::vector<std::pair<int, std::string>>> merged;
  for (auto& piece : pieces) {
    // Only the chain just before is considered, so order matters: A-B then B-C becomes A-B-C, with
    // the shared B written once. Chains that meet elsewhere stay separate.
    if (!merged.empty() && merged.back().back().first == piece.front().first) {
      merged.back().insert(merged.back().end(), piece.begin() + 1, piece.end());
    } else {
      merged.push_back(piece);
    }
  }
  // ":" starts the figure, "-" joins, "=" joins and lifts the pen after the
  // last star of every chain but the final one.
  std::string record = figure.key;
  // Each separator stands before its star, so "=" goes in front of the last star of a chain. In
  // UMA the chains ALP BET GAM and DEL EPS give "UMA:ALP-BET=GAM-DEL-EPS.". Because flush kept
  // only pieces of two or more stars, ":" and "=" never compete for one place. With no chains left
  // the record is just "UMA.".
  for (size_t c = 0; c < merged.size(); ++c) {
    for (size_t v = 0; v < merged[c].size(); ++v) {
      char sep = '-';
      if (c == 0 && v == 0) sep = ':';
      if (v + 1 == merged[c].size() && c + 1 < merged.size()) sep = '=';
      record += sep;
      record += merged[c][v].second;
    }
  }
  return record + ".";
}

}  // namespace

// Appends to `out` and adds to `summary` without clearing them, so both must come in fresh. After
// a false return they may be partly filled.
bool buildSkyFiles(const std::vector<BscStar>& bsc, const json& names, const json& constellations,
                   const json& lines, SkyFiles& out, Summary& summary, std::string& error) {
  std::vector<Figure> figures;
  // The figures come first because their stars have a reserved place in the catalogue.
  if (!readFigures(bsc, lines, figures, error)) return false;

  // The catalogue: every star a figure touches, then the brightest others.
  std::set<int> figureStars;
  for (const auto& f : figures) {
    for (const auto& chain : f.chains) figureStars.insert(chain.begin(), chain.end());
  }
  if (static_cast<int>(figureStars.size()) > kCatalogueSize) {
    error = "the figures use more stars than the catalogue holds";
    return false;
  }
  // Sorts indices rather than stars, since the figures refer to stars by their index in bsc.
  std::vector<int> order(bsc.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return brighter(bsc[a], bsc[b]); });
  // With 700 figure stars, for example, 900 places are left for the brightest of the rest.
  int others = kCatalogueSize - static_cast<int>(figureStars.size());
  std::vector<int> catalogue;
  // Walking in order of brightness keeps the output sorted. A figure star is taken however faint
  // it is, even after the free places have run out.
  for (int i : order) {
    if (figureStars.count(i)) {
      catalogue.push_back(i);
    } else if (others > 0) {
      catalogue.push_back(i);
      --others;
    }
  }
  std::map<std::string, int> firstById;
  for (int i : catalogue) {
    out.dat.push_back(starRecord(bsc[i]));
    // emplace keeps the first entry, so a shared identifier belongs to its brightest star, the
    // same one a search from the top of the star file finds. prefixFor relies on this.
    firstById.emplace(starIdentifier(bsc[i]), i);
  }
  summary.stars = static_cast<int>(catalogue.size());
  summary.figureStars = static_cast<int>(figureStars.size());
  // Each comparison adds 0 or 1; 500 hundredths is V 5.0, which itself counts.
  for (int i : figureStars) summary.figureStarsFainterThan5 += bsc[i].magHundredths >= 500;

  // Figures.
  for (const auto& f : figures) out.lin.push_back(figureRecord(bsc, f, firstById, summary));
  summary.figures = static_cast<int>(out.lin.size());

  // Star names, brightest first; stars sharing an identifier share one line.
  std::map<int, std::string> nameByHd;
  for (const auto& [hip, entry] : names.items()) {
    const std::string name = entry.value("name", "");
    const std::string hd = entry.value("hd", "");
    std::string digits;
    // Keeps only the digits, so an entry such as "HD 48915" gives the key 48915.
    for (char c : hd) {
      if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    }
    if (name.empty() || digits.empty()) continue;
    std::string text = toCp437(name, summary.unknownCharacters);
    std::replace(text.begin(), text.end(), ',', ' ');   // a comma would split the entry
    // toCp437 turns only curly double quotes into apostrophes and passes the ASCII one through, so
    // it is replaced here.
    std::replace(text.begin(), text.end(), '"', '\'');
    const int key = std::stoi(digits);
    auto [it, inserted] = nameByHd.emplace(key, text);
    // Several entries can carry one HD number. Their names are joined with " / ", except that a
    // name already contained in the text is not repeated.
    if (!inserted && it->second.find(text) == std::string::npos) it->second += " / " + text;
  }
  std::map<std::string, size_t> entryById;
  for (int i : catalogue) {
    auto named = nameByHd.find(bsc[i].hd);
    // HD 0 means the record has no number, so it must not be looked up as a real key.
    if (bsc[i].hd == 0 || named == nameByHd.end()) continue;
    const std::string id = starIdentifier(bsc[i]);
    // A later, fainter star with the same identifier extends the existing line if it fits: 30
    // characters plus 3 for the separator plus a name of 9 is exactly 42, while a name of 10 is
    // left out.
    if (auto e = entryById.find(id); e != entryById.end()) {
      std::string& line = out.nam[e->second];
      if (line.size() + 3 + named->second.size() <= kMaxNameLine) {
        line += " / " + named->second;
      } else {
        ++summary.namedStarsLeftOut;
      }
      continue;
    }
    const std::string line = id + " " + named->second;
    // The walk is brightest first, so when the 200 entries are used up it is the fainter names
    // that are lost. A refused star does not claim its identifier, so a later star sharing it may
    // still start a line.
    if (static_cast<int>(out.nam.size()) >= kMaxNameEntries || line.size() > kMaxNameLine) {
      ++summary.namedStarsLeftOut;
      continue;
    }
    // Taken before the push, the size is the index of the new line. An index stays valid when the
    // vector grows, where a pointer might not.
    entryById[id] = out.nam.size();
    out.nam.push_back(line);
  }
  summary.nameEntries = static_cast<int>(out.nam.size());

  // Constellation names in three groups, each a page of the list screen.
  static const std::set<std::string> kPtolemaic = {
      "AND", "AQL", "AQR", "ARA", "ARI", "AUR", "BOO", "CMA", "CMI", "CNC", "CAP", "CAS",
      "CEN", "CEP", "CET", "CRA", "CRB", "CRT", "CRV", "CYG", "DEL", "DRA", "EQU", "ERI",
      "GEM", "HER", "HYA", "LEO", "LEP", "LIB", "LUP", "LYR", "OPH", "ORI", "PEG", "PER",
      "PSA", "PSC", "SGE", "SCO", "SER", "SGR", "TAU", "TRI", "UMA", "UMI", "VIR",
      "CAR", "PUP", "VEL"};  // the last three stand for Argo Navis
  static const std::set<std::string> kZodiac = {"ARI", "TAU", "GEM", "CNC", "LEO", "VIR",
                                                "LIB", "SCO", "SGR", "CAP", "AQR", "PSC"};
  std::vector<std::string> groups[3];
  std::set<std::string> seen;
  for (const auto& feature : constellations.at("features")) {
    const std::string key = upper(feature.at("id").get<std::string>());
    if (!seen.insert(key).second) continue;  // Serpens Cauda after Serpens Caput
    std::string name = feature.at("properties").at("name").get<std::string>();
    // The feature that is kept names only one part, but the line stands for both.
    if (key == "SER") name = "Serpens";
    std::string line = key + " " + toCp437(name, summary.unknownCharacters);
    if (kPtolemaic.count(key)) line += " *";
    const double dec = feature.at("geometry").at("coordinates").at(1).get<double>();
    // The zodiac takes precedence over declination; the others go north from declination 0 upwards
    // and south below it, judged by the feature's single point.
    const int group = kZodiac.count(key) ? 1 : dec >= 0 ? 0 : 2;
    groups[group].push_back(line);
    // Figure records begin with their key, so the first three characters are enough to find one.
    if (std::none_of(out.lin.begin(), out.lin.end(),
                     [&](const std::string& l) { return l.compare(0, 3, key) == 0; })) {
      error = "no figure for " + key;
      return false;
    }
  }
  static const char* kHeadings[3] = {"*** NORTHERN CONSTELLATIONS", "*** ZODIACAL CONSTELLATIONS",
                                     "*** SOUTHERN CONSTELLATIONS"};
  for (int g = 0; g < 3; ++g) {
    // The heading takes one of the 52 lines, leaving 51 for constellations.
    if (groups[g].size() + 1 > static_cast<size_t>(kGroupLines)) {
      error = std::string(kHeadings[g]) + ": more than one page";
      return false;
    }
    out.con.push_back(kHeadings[g]);
    out.con.insert(out.con.end(), groups[g].begin(), groups[g].end());
    ++summary.headings;
    summary.constellations += static_cast<int>(groups[g].size());
  }
  // 88 constellations and 3 headings make exactly the 91 entries allowed. As keys are unique on
  // both sides and each constellation was found to have a figure, equal counts also rule out a
  // figure without a constellation.
  if (out.con.size() > static_cast<size_t>(kMaxConstNameEntries) || summary.constellations != 88 ||
      summary.figures != 88) {
    error = "expected 88 constellations and 88 figures";
    return false;
  }
  return true;
}

}  // namespace make_data
