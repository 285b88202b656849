// Where the program continues after an action: every action ends by naming
// its continuation instead of returning up a call chain.
#pragma once

enum class Next {
  CommandLoop,
  ReplotChart,
  RepaintChart,
  RecolourChart,
  NewField,
  WarmRestart,
  MatchConstellation,
  ConstellationEntry,
  Quit,
};
