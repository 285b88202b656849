// The two key tables in the order their rows are tried.
#include "control/key_tables.h"

#include "control/key_actions.h"
#include "control/sky_keys.h"
#include "model/program.h"
#include "platform/key_codes.h"

namespace {

// Binds keys to actions as plain data, with small conditions that read the current modes from
// Program. dispatchKey walks a table from the top and runs the first row whose key and condition
// both match, so a conditional row must stand above a general one for the same key. panning and
// cursorMode are exact opposites, so an arrow key has one row that applies at any moment.
bool keyboardMode(const Program& p) { return p.view.mode.mouseOn == 0; }
// Mouse mode pans with the arrows whatever navMode holds.
bool panning(const Program& p) { return p.view.mode.mouseOn == 1 || p.view.mode.navMode == -1; }
bool cursorMode(const Program& p) { return !panning(p); }
// startUp clears this flag when the sky's time cannot be set, and the rows that depend on it then
// drop out.
bool withObserver(const Program& p) { return p.observer.present; }

// Letters must be capitals here: the typed character is raised before the comparison, so a
// lower-case row would never match.
constexpr SingleKeyBinding kSingleKeys[] = {
    {kKeyEnter, repaintKey},
    {' ', showLegendKey},
    {'1', showPageZero},
    {'2', showPageOne},
    {'H', horizonKey},
    {'P', printKey},
    {'Q', quitKey},
    {'R', replotKey},
    {'S', findStarKey},
    {'W', widthPrompt},
    {'Z', clearColours},
    // With an observer only: the time of the sky, each back to the zenith view.
    {'+', hourLaterKey, withObserver},
    {'-', hourEarlierKey, withObserver},
    {'>', dayLaterKey, withObserver},
    {'<', dayEarlierKey, withObserver},
    {'N', backToStartKey, withObserver},
};

// Home has two rows: with an observer the upper one wins, and homeKey is reached only without one.
// In the other order zenithHomeKey could never run.
constexpr ExtendedKeyBinding kExtendedKeys[] = {
    {kScanF1, always, helpKey},
    {kScanF1 + 1, keyboardMode, toggleNavMode},  // F2
    {kScanF1 + 2, always, coordinatesKey},       // F3
    {kScanF1 + 3, always, toggleGrid},           // F4
    {kScanF1 + 4, always, newFieldKey},          // F5
    {kScanF1 + 5, always, toggleDrawMode},       // F6
    {kScanF1 + 6, always, colourOnlyKey},        // F7
    {kScanF1 + 7, always, lookupStarKey},        // F8
    {kScanF1 + 8, always, colourAndCentreKey},   // F9
    {kScanF10, always, freshLegendKey},
    {kScanHome, withObserver, zenithHomeKey},
    {kScanHome, always, homeKey},
    {kScanDel, always, lowerMagLimit},
    {kScanAltF2, always, switchMouseMode},
    {kScanAltF1, always, warmRestartKey},
    {kScanPgUp, panning, panOrZoomKey},
    {kScanPgDn, panning, panOrZoomKey},
    {kScanUp, panning, panOrZoomKey},
    {kScanDown, panning, panOrZoomKey},
    {kScanLeft, panning, panOrZoomKey},
    {kScanRight, panning, panOrZoomKey},
    {kScanPgUp, cursorMode, findStarKey},
    {kScanPgDn, cursorMode, findStarKey},
    {kScanUp, cursorMode, moveCrosshairKey},
    {kScanDown, cursorMode, moveCrosshairKey},
    {kScanLeft, cursorMode, moveCrosshairKey},
    {kScanRight, cursorMode, moveCrosshairKey},
};

}  // namespace

// The span points into a constant array that lasts as long as the program, so callers may keep it.
std::span<const SingleKeyBinding> singleKeyTable() { return kSingleKeys; }
std::span<const ExtendedKeyBinding> extendedKeyTable() { return kExtendedKeys; }
