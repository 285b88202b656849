// skydraft --atlas: the data loaded without a window and the whole-sky atlas
// written as one PDF.
#pragma once

#include <string>

// Loads the four data files named by the command-line tail (as the chart
// does) and writes the atlas to `file` on `paper` ("a4", "letter", "a3", or
// empty for the system's default). A progress line goes to stderr when it
// is a terminal. Returns the exit status: 0 when written, 1 when the data or
// the file failed (with a message on stderr).
int runAtlas(const std::string& file, const std::string& paper, const std::string& commandLineTail);
