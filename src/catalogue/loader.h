// loadDataFiles: the loading page and the four data files read into the
// star table and the text tables.
#pragma once

struct Program;

// Reads starFile, nameFile, constNameFile and constLineFile. Returns false
// when the program must end: a file could not be opened (p.exitStatus is then
// 1 and the message has been shown) or input ended during a pause.
bool loadDataFiles(Program& p);

// The mouse test at the start of loading: sets mouseOn and mouseCursorState
// and writes its message centred on row 7.
void detectMouse(Program& p);
