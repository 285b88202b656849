// The loader fed the four data files from memory. An independent reading of
// the entry rule says which entries each file holds; the tables must hold
// exactly those, and a star slot only what a 28-character entry gives.
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/loader.h"
#include "catalogue/star_record.h"
#include "model/program.h"
#include "fuzz_targets.h"

namespace {

// A host whose keyboard always has a key, so every pause after a format error
// ends at once; no pointer.
class KeyAlwaysHost : public Host {
 public:
  HostEvent poll(const Screen&, bool) override { return {HostEvent::Kind::Key, "x"}; }
  bool pointerAvailable() const override { return false; }
  void showPointer(bool) override {}
  void warpPointer(int, int) override {}
  void beep() override {}
};

// The entries of a text data file, read straight from the rule: the data ends
// at the first character 26 or the physical end; blanks and tabs before an
// entry are skipped; a quoted entry runs to the next quote or the line end,
// and what follows it up to a comma or line end is dropped; any other runs
// to a comma or line end, less its trailing spaces; then one comma or one
// line end (CR LF, CR or LF) is consumed.
std::vector<std::string> entriesOf(std::string data) {
  data = data.substr(0, data.find('\x1a'));
  std::vector<std::string> entries;
  std::size_t i = 0;
  const auto lineEnd = [](char c) { return c == '\r' || c == '\n'; };
  while (i < data.size()) {
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t')) ++i;
    std::string entry;
    if (i < data.size() && data[i] == '"') {
      ++i;
      while (i < data.size() && data[i] != '"' && !lineEnd(data[i])) entry += data[i++];
      if (i < data.size() && data[i] == '"') ++i;
      while (i < data.size() && data[i] != ',' && !lineEnd(data[i])) ++i;
    } else {
      while (i < data.size() && data[i] != ',' && !lineEnd(data[i])) entry += data[i++];
      entry.erase(entry.find_last_not_of(' ') + 1);
    }
    if (i < data.size()) {
      if (data[i] == ',') {
        ++i;
      } else if (data[i] == '\r') {
        ++i;
        if (i < data.size() && data[i] == '\n') ++i;
      } else if (data[i] == '\n') {
        ++i;
      }
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

template <typename Table>
void checkTextTable(const Table& table, int first, int count, const std::vector<std::string>& entries) {
  for (int k = 0; k < count; ++k) FUZZ_CHECK(table[first + k] == entries[k]);
  for (std::size_t slot = first + count; slot < table.size(); ++slot) FUZZ_CHECK(table[slot].empty());
}

}  // namespace

// The input is up to four files, SKYDRAFT.DAT, .NAM, .CON and .LIN in that
// order, separated by the line "%%"; files the input does not reach are
// missing, and the loader must then stop with exit status 1.
int fuzz::loader(const uint8_t* data, std::size_t size) {
  static const char* const kNames[] = {"SKYDRAFT.DAT", "SKYDRAFT.NAM", "SKYDRAFT.CON", "SKYDRAFT.LIN"};
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string separator = "\n%%\n";
  std::map<std::string, std::string> files;
  std::vector<std::string> parts;
  for (std::size_t start = 0; parts.size() < 4;) {
    const std::size_t end = input.find(separator, start);
    parts.push_back(input.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + separator.size();
  }
  for (std::size_t k = 0; k < parts.size(); ++k) files[kNames[k]] = parts[k];

  // Made afresh for every input, in the same storage each time: a new
  // allocation of the screen and the tables per input costs more than the
  // loading itself.
  static KeyAlwaysHost host;
  static std::optional<Machine> machine;
  static std::optional<Program> program;
  program.reset();
  machine.emplace(host);
  machine->files.serveInputFromMemory(files);
  Program& p = program.emplace(*machine);
  p.names.starFile = kNames[0];
  p.names.nameFile = kNames[1];
  p.names.constNameFile = kNames[2];
  p.names.constLineFile = kNames[3];

  const bool loaded = loadDataFiles(p) == Loading::Done;
  FUZZ_CHECK(loaded == (parts.size() == 4));
  FUZZ_CHECK(p.exitStatus == (loaded ? 0 : 1));

  // Stars: exactly the 28-character entries, in order, up to the capacity.
  std::vector<std::string> records;
  for (const std::string& e : entriesOf(parts[0])) {
    if (e.size() == kStarRecordLength) records.push_back(e);
  }
  const StarTable& t = p.stars;
  FUZZ_CHECK(t.starCount == std::min<int>(static_cast<int>(records.size()), kStarCapacity));
  FUZZ_CHECK(p.names.dataLoaded == -1);
  for (int i = 1; i <= t.starCount; ++i) {
    const StarRecord s = parseStarRecord(records[i - 1]);
    FUZZ_CHECK(t.starId[i] == records[i - 1].substr(0, 6));
    FUZZ_CHECK(t.starId[i] == s.id);
    FUZZ_CHECK(sameBits(t.starRa[i], s.ra));
    FUZZ_CHECK(sameBits(t.starDec[i], s.dec));
    FUZZ_CHECK(t.starMag[i] == s.mag);
    FUZZ_CHECK(t.starColor[i] == 15);
  }
  for (int i = t.starCount + 1; i <= kStarCapacity; ++i) FUZZ_CHECK(t.starId[i].empty());
  FUZZ_CHECK(t.starId[0].empty());

  const TextTables& x = p.text;
  if (parts.size() >= 2) {
    const auto names = entriesOf(parts[1]);
    FUZZ_CHECK(x.starNameCount == std::min<int>(static_cast<int>(names.size()), kStarNameCapacity));
    checkTextTable(x.starNames, 1, x.starNameCount, names);
  }
  if (parts.size() >= 3) {
    const auto names = entriesOf(parts[2]);
    FUZZ_CHECK(x.constNameCount == std::min<int>(static_cast<int>(names.size()), kConstNameCapacity));
    checkTextTable(x.constNames, 1, x.constNameCount, names);
  }
  if (loaded) {
    const auto figures = entriesOf(parts[3]);
    const int usable = kFigureCapacity - 2;  // slot 1 built in, the top slot kept empty
    FUZZ_CHECK(x.figureCount == std::min<int>(static_cast<int>(figures.size()), usable) + 2);
    FUZZ_CHECK(x.constLines[1] == kBuiltInFigure);
    checkTextTable(x.constLines, 2, x.figureCount - 2, figures);
  }
  FUZZ_CHECK(p.screen.cursorRow() >= 1 && p.screen.cursorRow() <= Screen::kRows);
  return 0;
}
