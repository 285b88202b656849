// The program-wide state: the star and text tables, the view, the screen
// geometry and the machine they are drawn on. Every action is a free function
// over one Program.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/observer.h"
#include "model/star_cells.h"
#include "model/star_index.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/printer.h"
#include "platform/rounding.h"
#include "platform/screen.h"

inline constexpr int kStarCapacity = 1600;
static_assert(kStarCellCapacity == kStarCapacity);
inline constexpr int kStarNameCapacity = 200;
inline constexpr int kConstNameCapacity = 91;
inline constexpr int kFigureCapacity = 90;
inline constexpr int kLegendSlots = 6;
inline constexpr int kCrossUnderSlots = 22;

// Hours to radians for every conversion of the chart (not pi/12).
inline constexpr float kHoursToRadians = 0.261845f;
inline constexpr double kDegreesToRadians = 0.017453292519943295;

inline constexpr const char* kBuiltInFigure = "DIP:ALP-BET-GAM-DEL-EPS-ZET-ETA.";

template <std::size_t N>
constexpr std::array<int16_t, N> filledWith(int16_t value) {
  std::array<int16_t, N> a{};
  a.fill(value);
  return a;
}

// Parallel tables, slots 1..starCount used, slot 0 never filled.
struct StarTable {
  std::array<float, kStarCapacity + 1> starRa{};        // radians
  std::array<float, kStarCapacity + 1> starDec{};       // radians
  std::array<int16_t, kStarCapacity + 1> starMag{};     // magnitude x 10
  std::array<std::string, kStarCapacity + 1> starId{};  // 6 characters
  std::array<int16_t, kStarCapacity + 1> starColor{};   // 9..15
  // Pixel position of the last plot; -1 until a plot has placed the star.
  std::array<int16_t, kStarCapacity + 1> starX = filledWith<kStarCapacity + 1>(-1);
  std::array<int16_t, kStarCapacity + 1> starY = filledWith<kStarCapacity + 1>(-1);
  int starCount = 0;
  // Built by indexIdentifiers once the identifiers are loaded; a table filled
  // otherwise (or grown since) is searched instead. It knows the table only by
  // its count: whoever changes identifiers after loading calls it again.
  StarIdIndex idIndex;

  void indexIdentifiers() { idIndex.build(starId, starCount); }

  // The first star, in catalogue order, whose identifier is `id`; 0 for none.
  int indexOf(std::string_view id) const {
    if (idIndex.covers(starCount)) return idIndex.first(starId, id);
    for (int i = 1; i <= starCount; ++i) {
      if (starId[i] == id) return i;
    }
    return 0;
  }

  // The stars whose identifier has `abbrev` in characters 4 to 6, in
  // catalogue order.
  std::vector<int> constellationMembers(std::string_view abbrev) const {
    if (idIndex.covers(starCount)) return idIndex.constellation(abbrev);
    std::vector<int> members;
    for (int i = 1; i <= starCount; ++i) {
      if (starId[i].size() >= 6 && starId[i].compare(3, 3, abbrev) == 0) members.push_back(i);
    }
    return members;
  }
};

// Each star's direction, kept by the plot: the sine and cosine of its
// declination and its unit vector (x towards 0 h, z towards the north pole).
// A star's position does not change after loading, so each is computed once:
// slots 1..known hold the directions of the RA and declination in `ra` and
// `dec`.
struct StarDirections {
  std::array<float, kStarCapacity + 1> ra{};
  std::array<float, kStarCapacity + 1> dec{};
  std::array<float, kStarCapacity + 1> sinDec{};
  std::array<float, kStarCapacity + 1> cosDec{};
  std::array<float, kStarCapacity + 1> x{}, y{}, z{};
  int known = 0;
  std::array<int16_t, kStarCapacity> reachable{};  // the stars the last plot projected
  StarCells cells;  // stars 1..cells.starCount by where they lie, made from x, y, z
};

struct TextTables {
  std::array<std::string, kStarNameCapacity + 1> starNames{};
  std::array<std::string, kConstNameCapacity + 1> constNames{};
  std::array<std::string, kFigureCapacity + 1> constLines{};
  int starNameCount = 0;
  int constNameCount = 0;
  int figureCount = 0;  // one more than the last filled slot of constLines
  std::array<std::string, kLegendSlots + 1> legendAbbrev{};  // "   " when free
};

struct ScreenGeometry {
  float mapWidth = 640;
  float mapHeight = 470;
  float statusBand = 10;
  float aspectRatio = 1;
  int16_t scaleDegrees = 45;
  float mapCenterX = 320;
  float mapCenterY = 235;
  int16_t statusRow = 60;
};

// The view and the modes, grouped by what they are for. Flags toggled by
// negation hold 1 and -1; other flags 1 and 0.
struct ViewState {
  // The field the next plot draws, the home view Home returns to, and what
  // the last plot used.
  struct Field {
    float centerRa = 0;    // hours
    float centerDec = 0;   // degrees
    float fieldWidth = 0;  // degrees
    float homeRa = 0, homeDec = 0, homeWidth = 0;
    int16_t magLimit = 60;  // magnitude x 10
    int16_t gridOn = 1;
    float plotRa = 0, plotDec = 0;  // centre of the last plot
    int16_t plottedCount = 0;       // stars placed by the last plot
  } field;

  struct Modes {
    int16_t navMode = 1;            // 1 CURSOR, -1 PAN
    int16_t mouseOn = 0;            // 1 mouse mode
    int16_t mouseCursorState = -1;  // -1 no driver, 0 hidden, 1 shown
    int16_t drawMode = 1;           // DRAW mode, 1 on, -1 off
    int16_t firstPass = 1;          // 1 until the first chart of a start or restart
  } mode;

  // The drawn cross (or the pointer in mouse mode) and the pixels under it.
  struct Crosshair {
    int16_t crossX = 320, crossY = 235;
    int16_t homeX = 320, homeY = 235;
    int16_t crossShown = 0;
    std::array<int16_t, kCrossUnderSlots + 1> crossUnder{};
  } cross;

  // The previous DRAW point, the start of the next segment; -1: pen up.
  struct Pen {
    int16_t drawLastX = -1, drawLastY = -1;
  } pen;

  // The constellation colouring in progress and the legend cycle.
  struct Colouring {
    int16_t legendSlot = 0;  // slot the next colouring uses, 0 a fresh legend
    int16_t colourOnly = 0;  // 1 colour without re-centring (F7)
    std::string constAbbrev;
    int16_t listIndex = 1;       // next line of constNames the list screen shows
    int16_t fromListScreen = 0;  // 1 once the list screen has been drawn
  } colouring;

  // What an action leaves for the next turn of the command loop or redraw.
  struct Pending {
    int16_t showIdentPending = 0;  // name foundStar at the next turn
    int16_t constNameShown = 0;    // show constNames[this] at the next turn
    int16_t figurePending = 0;     // draw constAbbrev's figure after the next redraw
    // With an observer: the next plot is the zenith view (the horizon, its
    // compass points and the date, time and place).
    int16_t zenithPending = 0;
  } pending;

  int16_t foundStar = 0;  // star last identified or looked up, 0 none
  int16_t foundBody = 0;  // body last identified or looked up (bodies slot), 0 none
};

// Where the waits that span turns of the trampoline have got to.
struct WaitProgress {
  std::string starId;                  // the identifier typed so far at "Enter STAR NAME: "
  int fieldValue = 0;                  // 0 RA, 1 DEC, 2 WIDTH: the new-field prompt answered next
  int helpPolls = 0;                   // polls since the help page's prompt last changed
  unsigned long long helpCounted = 0;  // Keyboard::pollsElapsed() when last counted
  int helpColour = 4;                  // the colour the prompt is written in next
  // The star file: open and being read, and paused after a format error.
  bool readingStars = false;
  bool starsPaused = false;
  int starSlot = 1, starLine = 0, starsLeftOut = 0;
};

// What the map shows beyond the stars, the grid and the legend, kept for the
// vector page (which cannot read lines back from pixels): the figure and DRAW
// segments drawn since the map was last cleared, and whether the horizon is
// on it. Nothing the screen shows depends on these.
struct ChartMarks {
  struct Segment {
    int16_t x1, y1, x2, y2;
  };
  std::vector<Segment> segments;
  bool horizon = false;
  void clear() {
    segments.clear();
    horizon = false;
  }
};

// Texts and names fixed at start-up.
struct StartupTexts {
  std::string programName;
  std::string versionText;
  std::string creditLine1;
  std::string creditLine2;
  std::string systemText;
  std::string dataDir;
  std::string starFile, nameFile, constNameFile, constLineFile;
  float dataLoaded = 0;  // -1 once the star catalogue has been read
};

// The machine the program runs on, owned in one place.
struct Machine {
  explicit Machine(Host& h, std::filesystem::path base = ".")
      : host(h), mouse(h), keys(h, screen, mouse), files(std::move(base)) {
    // The loading page is written without a key poll: shown as it grows.
    screen.setLineListener([this](const Screen& s) { host.refresh(s); });
    // A window stays answered (and closable) while a print command runs.
    printer.setWaitHandler([this] { return host.stillWanted(screen); });
  }
  Machine(const Machine&) = delete;
  Host& host;
  Screen screen;
  MouseDriver mouse;
  Keyboard keys;
  Files files;
  Printer printer{files.base()};  // where P sends the job; --printer chooses
};

struct Program {
  explicit Program(Machine& m)
      : machine(m), screen(m.screen), keys(m.keys), files(m.files), host(m.host) {}
  Machine& machine;
  Screen& screen;
  Keyboard& keys;
  Files& files;
  Host& host;

  StarTable stars;
  StarDirections directions;
  TextTables text;
  ViewState view;
  ScreenGeometry geo;
  ChartMarks marks;
  StartupTexts names;
  WaitProgress waits;
  Observer observer;   // a place and a time, or none
  BodyTable bodies;    // the Sun, Moon and planets for the observer's time
  int exitStatus = 0;  // 1 after a fatal loading error
};
