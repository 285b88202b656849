// The trampoline: no action returns up a call chain; each names where the
// program goes on, and this loop goes there.
#include "control/continuations.h"

#include "control/command_loop.h"
#include "control/key_actions.h"
#include "control/startup.h"
#include "lookup/constellation_entry.h"
#include "lookup/match_constellation.h"
#include "lookup/star_lookup.h"
#include "model/program.h"
#include "output/help.h"
#include "render/plot_chart.h"
#include "render/repaint.h"

// Each continuation is a plain call made from here that hands back the name of its successor, so
// the stack stays flat however long a session lasts. An action that needs more input returns its
// own name and is called again on the next turn. What must last between turns lives in Program,
// since only the Next value is passed along.
Next step(Program& p, Next next) {
  switch (next) {
    case Next::CommandLoop:
      return commandLoop(p);
    case Next::ReplotChart:
      return replotChart(p);
    case Next::RepaintChart:
      return repaintChart(p);
    case Next::RecolourChart:
      return recolourChart(p);
    case Next::NewField:
      return newField(p);
    case Next::WarmRestart:
      return warmRestart(p);
    case Next::MatchConstellation:
      return matchConstellation(p);
    case Next::ConstellationEntry:
      return constellationEntry(p);
    case Next::FieldEntry:
      return fieldEntry(p);
    case Next::WidthEntry:
      return widthEntry(p);
    case Next::StarIdEntry:
      return starIdEntry(p);
    case Next::HelpPage:
      return helpPage(p);
    case Next::QuitAfterKey:
      return quitAfterKey(p);
    case Next::Quit:
      return Next::Quit;
  }
  // Every listed case returns, so only a value outside them gets here, and it ends the program.
  return Next::Quit;
}

void run(Program& p, const std::string& commandLineTail) {
  for (Next n = startUp(p, commandLineTail); n != Next::Quit; n = step(p, n)) {
  }
}
