// startUp, warmRestart and newField.
#include "control/startup.h"

#include "catalogue/loader.h"
#include "control/sky_keys.h"
#include "lookup/match_constellation.h"
#include "model/program.h"
#include "platform/text.h"
#include "render/banner.h"
#include "sky/here_and_now.h"

// Takes the program from its command line to the first chart and later asks for each new field.
// startUp and warmRestart both prepare the display and the pass state, then go on to newField,
// where firstPass decides between the built-in field and three prompts; both ways meet in
// takeNewField. dataLoaded keeps the tables from being loaded again after a warm restart. Loading
// and prompting may take several turns, so their progress is kept in Program.
std::string makeDataDir(const std::string& commandLineTail) {
  // For a blank tail the search gives npos, and substr would throw on it; the smaller of the two
  // is then the length, which yields an empty string.
  std::string dir = commandLineTail.substr(
      std::min(commandLineTail.find_first_not_of(' '), commandLineTail.size()));
  dir = upperAscii(dir);
  // On this host "/" separates directories as well, so "data/" needs no "\".
  if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') dir += '\\';
  return dir;
}

static void setUpDisplay(Program& p) {
  p.screen.setScreenMode();
  p.screen.showPage(0);
  ScreenGeometry& g = p.geo;
  g.mapWidth = 640;
  g.mapHeight = 480;
  g.aspectRatio = 1;
  g.statusBand = 10;
  // The band must come off before the centre is worked out: 480 - 10 leaves 470, so the centre is
  // at 320, 235.
  g.mapHeight = g.mapHeight - g.statusBand;
  g.scaleDegrees = 45;
  g.mapCenterX = g.mapWidth / 2;
  g.mapCenterY = g.mapHeight / 2;
  p.screen.clearScreen();
}

static void resetPassState(Program& p) {
  ViewState& v = p.view;
  // Sends newField down its first-pass branch again, also after a warm restart.
  v.mode.firstPass = 1;
  v.pending.showIdentPending = 0;
  p.geo.statusRow = 60;
  v.mode.drawMode = 1;
  v.pen.drawLastX = -1;
}

Next startUp(Program& p, const std::string& commandLineTail) {
  StartupTexts& n = p.names;
  n.programName = "SKYDRAFT";
  n.versionText = "8911";
  n.creditLine1 = "Star data: Yale Bright Star Catalogue, 5th revised edition";
  n.creditLine2 = "A stereographic sky-chart plotter";
  n.dataDir = makeDataDir(commandLineTail);
  n.starFile = n.dataDir + "SKYDRAFT.DAT";
  // Any value that does not round to -1 makes newField load the files.
  n.dataLoaded = 0;
  n.nameFile = n.dataDir + "SKYDRAFT.NAM";
  n.constNameFile = n.dataDir + "SKYDRAFT.CON";
  n.constLineFile = n.dataDir + "SKYDRAFT.LIN";
  n.systemText = "80286/80386 Computer with VGA";
  setUpDisplay(p);
  // The tables are created empty by Program's construction.
  resetPassState(p);
  if (p.observer.present) {
    const Instant t = p.observer.fixedStart ? p.observer.start : clockNow();
    // The run then goes on as an ordinary chart without an observer.
    if (!setSkyTime(p, t)) p.observer.present = false;  // a clock outside 1000-3000
  }
  return Next::NewField;
}

Next warmRestart(Program& p) {
  setUpDisplay(p);
  resetPassState(p);
  return Next::NewField;
}

namespace {

struct FieldPrompt {
  int row;
  const char* text;
  // A pointer to member lets one piece of code store all three answers.
  float ViewState::Field::*value;
};

constexpr FieldPrompt kFieldPrompts[] = {
    {21, "Enter the RA of the field center:          ", &ViewState::Field::centerRa},
    {22, "Enter the DEC of the field center:         ", &ViewState::Field::centerDec},
    {23, "Enter the WIDTH of the field in degrees:   ", &ViewState::Field::fieldWidth},
};
constexpr int kFieldPromptCount = 3;

void beginFieldPrompt(Program& p, int index) {
  // Records which prompt is open, so that fieldEntry knows on a later turn where the number
  // belongs.
  p.waits.fieldValue = index;
  p.screen.locateText(kFieldPrompts[index].row, 10, 1);
  p.keys.beginNumberInput(kFieldPrompts[index].text);
}

// After the new field is known: the home view, the magnitude limit, the
// crosshair; the first pass goes on to frame "UMA".
Next takeNewField(Program& p) {
  ViewState& v = p.view;
  v.field.homeRa = v.field.centerRa;
  v.field.homeDec = v.field.centerDec;
  v.field.homeWidth = v.field.fieldWidth;
  v.field.magLimit = 60;
  v.mode.navMode = v.mode.mouseOn == 0 ? 1 : -1;
  v.cross.homeX = roundToInt16(p.geo.mapCenterX);
  v.cross.homeY = roundToInt16(p.geo.mapCenterY);
  v.cross.crossX = v.cross.homeX;
  v.cross.crossY = v.cross.homeY;
  // Later fields stop here and keep their star colours and legend.
  if (v.mode.firstPass != 1) return Next::ReplotChart;

  for (int i = 1; i <= p.stars.starCount; ++i) p.stars.starColor[i] = 15;
  for (int k = 1; k <= kLegendSlots; ++k) p.text.legendAbbrev[k] = "   ";
  v.colouring.legendSlot = 0;
  v.colouring.colourOnly = 0;
  v.colouring.constAbbrev = "UMA";
  if (!p.observer.present) return Next::MatchConstellation;
  // The observer's sky: UMA is coloured and its Dipper drawn where they
  // stand, but the view stays on the zenith.
  setZenithView(p);
  const Next next = matchConstellation(p);
  // Matching may have moved the view to the constellation, so the zenith is put back before the
  // plot. Other answers pass through untouched.
  if (next == Next::ReplotChart) setZenithView(p);
  return next;
}

}  // namespace

Next newField(Program& p) {
  ViewState& v = p.view;
  if (v.mode.firstPass != 1) {
    showBanner(p);
    beginFieldPrompt(p, 0);
    return fieldEntry(p);
  }
  if (roundHalfEven(p.names.dataLoaded) != -1) {
    switch (loadDataFiles(p)) {
      case Loading::Done:
        break;
      case Loading::Waiting:
        // dataLoaded is not yet -1 at this point, so the next turn comes back to the loader.
        return Next::NewField;
      case Loading::FileMissing:
        return Next::QuitAfterKey;
      case Loading::InputEnded:
        return Next::Quit;
    }
    // Kept inside the loading branch so that a warm restart does not apply it a second time to the
    // same tables.
    precessCatalogueToDate(p);
    p.screen.clearScreen();
  }
  v.field.centerRa = 11.15f;
  v.field.centerDec = 50.68f;
  v.field.fieldWidth = 120;
  v.field.gridOn = 1;
  return takeNewField(p);
}

Next fieldEntry(Program& p) {
  // Goes round once for each finished answer, so several can be taken in one turn; an unfinished
  // number leaves with FieldEntry and comes back to the same prompt.
  for (;;) {
    float value = 0;
    if (!p.keys.resumeNumberInput(value)) return Next::FieldEntry;
    const int index = p.waits.fieldValue;
    p.view.field.*kFieldPrompts[index].value = value;
    if (p.keys.endOfInput()) return Next::Quit;
    // The index counts from 0, so 2 is the last prompt.
    if (index + 1 == kFieldPromptCount) return takeNewField(p);
    beginFieldPrompt(p, index + 1);
  }
}

Next quitAfterKey(Program& p) {
  p.keys.waitKey();
  // While no key has come, the same continuation is named again and the report stays on the
  // screen.
  return p.keys.waitingForInput() ? Next::QuitAfterKey : Next::Quit;
}
