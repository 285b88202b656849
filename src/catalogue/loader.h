// loadDataFiles: the loading page and the four data files read into the
// star table and the text tables.
#pragma once

struct Program;

enum class Loading {
  Done,
  Waiting,      // paused after a format error on a host that yielded: call again
  FileMissing,  // a file could not be opened: p.exitStatus is 1, the report shown
  InputEnded,   // the input ended during a pause
};

// Reads starFile, nameFile, constNameFile and constLineFile, going on from
// where it was left when it last returned Waiting.
Loading loadDataFiles(Program& p);

// The mouse test at the start of loading: sets mouseOn and mouseCursorState
// and writes its message centred on row 7.
void detectMouse(Program& p);
