// Where the program continues after an action: every action ends by naming
// its continuation instead of returning up a call chain. The ones that wait
// for the user (the prompts, the help page, the loader's pauses) keep their
// progress in the Program, so that a host that cannot wait (the browser) can
// leave them and come back.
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
  FieldEntry,    // the RA, DEC and WIDTH prompts of a new field
  WidthEntry,    // W's width prompt
  StarIdEntry,   // F8's identifier
  HelpPage,      // the help page waiting for its key
  QuitAfterKey,  // a data file could not be opened: the report waits for a key
  Quit,
};
