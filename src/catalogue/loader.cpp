// loadDataFiles: the loading page, and the star, name, constellation and
// figure files read into their tables.
#include "catalogue/loader.h"

#include <string>

#include "catalogue/loading_page.h"
#include "catalogue/star_record.h"
#include "model/program.h"
#include "platform/text.h"

namespace {

enum class Opened { Yes, Missing };

// Opens a data file; when it cannot, says why on the page and on standard
// error ("File not found" for a missing file, else the system's reason),
// with the DOS name and the host path tried, and sets exit status 1. The
// program then waits for a key (or the end of input) before it ends, so a
// window keeps the message until the user has seen it.
Opened openDataFile(Program& p, const std::string& name) {
  if (p.files.openInputFile(name)) return Opened::Yes;
  const std::string failure = p.files.openFailure() + ": " + shownInMessage(name, 256);
  const std::string path = shownInMessage(p.files.openedPath(), 256);
  p.screen.setTextColor(12);
  p.screen.printText(failure, true);
  p.screen.printText("(host path " + path + ")", true);
  reportError(failure + " (host path " + path + ")");
  p.exitStatus = 1;
  return Opened::Missing;
}

// Said once per file whose entries did not all fit in their table.
void reportLeftOut(Program& p, const std::string& name, int leftOut) {
  if (leftOut == 0) return;
  const int colour = p.screen.textColor();
  p.screen.setTextColor(12);
  p.screen.printText(
      name + ": " + std::to_string(leftOut) +
          (leftOut == 1 ? " entry left out (table full)" : " entries left out (table full)"),
      true);
  p.screen.setTextColor(colour);
}

void announce(Program& p, const std::string& what, const std::string& name, bool blankLineBefore) {
  p.screen.setTextColor(4);
  if (blankLineBefore) p.screen.printText("", true);
  printCentredLine(p, "Loading " + what + " into Memory from " + name);
}

// Reads every entry of an open text file into slots first..last of a table;
// returns the number of the slot after the last one filled.
template <typename Table>
int readEntries(Program& p, Table& table, int first, int last, const std::string& name) {
  int slot = first;
  int leftOut = 0;
  while (!p.files.atEndOfFile()) {
    const std::string_view entry = p.files.readFieldView();
    if (slot <= last) {
      table[slot++] = entry;
    } else {
      ++leftOut;
    }
  }
  p.files.closeFiles();
  reportLeftOut(p, name, leftOut);
  return slot;
}

// Reads the open star file from where it was left: a format error is
// reported and paused on; Waiting when the pause must be resumed later.
Loading readStarFile(Program& p) {
  StarTable& t = p.stars;
  WaitProgress& w = p.waits;
  const std::string& name = p.names.starFile;
  for (;;) {
    if (w.starsPaused) {
      if (!waitForKey(p)) {
        if (p.keys.waitingForInput()) return Loading::Waiting;
        p.files.closeFiles();
        t.starCount = w.starSlot - 1;
        t.indexIdentifiers();
        w.readingStars = false;
        return Loading::InputEnded;
      }
      w.starsPaused = false;
      p.screen.setTextColor(7);
    }
    if (p.files.atEndOfFile()) break;
    const std::string_view entry = p.files.readFieldView();
    ++w.starLine;
    if (entry.size() != kStarRecordLength) {
      p.screen.setTextColor(12);
      p.screen.printText(name + ":  DATA FORMAT ERROR IN LINE");
      p.screen.printNumber(w.starLine);
      p.screen.printText("", true);
      w.starsPaused = true;
      continue;
    }
    if (w.starSlot > kStarCapacity) {
      ++w.starsLeftOut;
      continue;
    }
    const int slot = w.starSlot++;
    const StarRecord s = parseStarRecord(entry);
    t.starId[slot] = s.id;
    t.starRa[slot] = s.ra;
    t.starDec[slot] = s.dec;
    t.starMag[slot] = s.mag;
    t.starColor[slot] = 15;
  }
  p.files.closeFiles();
  t.starCount = w.starSlot - 1;
  t.indexIdentifiers();
  w.readingStars = false;
  reportLeftOut(p, name, w.starsLeftOut);
  return Loading::Done;
}

}  // namespace

Loading loadDataFiles(Program& p) {
  Screen& s = p.screen;
  StartupTexts& n = p.names;
  TextTables& text = p.text;
  WaitProgress& w = p.waits;

  if (!w.readingStars) {
    s.setTextColor(15);
    s.locateText(5, 18, 0);
    s.printText("Loading SKYDRAFT data files ... PLEASE WAIT", true);
    detectMouse(p);

    announce(p, "Star Data", n.starFile, false);
    if (openDataFile(p, n.starFile) == Opened::Missing) return Loading::FileMissing;
    w.readingStars = true;
    w.starsPaused = false;
    w.starSlot = 1;
    w.starLine = 0;
    w.starsLeftOut = 0;
  }
  switch (readStarFile(p)) {
    case Loading::Done:
      break;
    case Loading::InputEnded:
      p.exitStatus = 0;  // the window was closed: end as if closed, not as an error
      return Loading::InputEnded;
    default:
      return Loading::Waiting;
  }
  n.dataLoaded = -1;

  announce(p, "Star Names", n.nameFile, true);
  s.setTextColor(7);
  if (openDataFile(p, n.nameFile) == Opened::Missing) return Loading::FileMissing;
  text.starNameCount = readEntries(p, text.starNames, 1, kStarNameCapacity, n.nameFile) - 1;

  announce(p, "Constellation Names", n.constNameFile, true);
  s.setTextColor(7);
  if (openDataFile(p, n.constNameFile) == Opened::Missing) return Loading::FileMissing;
  text.constNameCount = readEntries(p, text.constNames, 1, kConstNameCapacity, n.constNameFile) - 1;

  announce(p, "Constellation Lines", n.constLineFile, true);
  s.printText("", true);
  s.printText("", true);
  s.setTextColor(7);
  text.constLines[1] = kBuiltInFigure;
  if (openDataFile(p, n.constLineFile) == Opened::Missing) return Loading::FileMissing;
  // The figure search reads slot figureCount, one past the last figure, so
  // the top slot is never filled and always matches nothing.
  text.figureCount = readEntries(p, text.constLines, 2, kFigureCapacity - 1, n.constLineFile);
  for (int j = text.figureCount; j <= kFigureCapacity; ++j) text.constLines[j].clear();
  return Loading::Done;
}
