// The status row (text row 60): message area, status fields, colour legend,
// constellation name and the coordinate readout.
#pragma once

#include <string_view>

struct Program;

// The message area: columns 1 to 62 of the status row.
inline constexpr int kMessageColumns = 62;

// Cursor to (statusRow, 1); 62 blanks; cursor back to (statusRow, 1); colour 7.
void clearMessageArea(Program& p);
// A refusal or failure: the message area cleared, `text` (cut to the area's
// 62 columns) in colour 12, and a beep. The text colour stays 12.
void showWarning(Program& p, std::string_view text);
// Columns 65-80: plotted count, width, DRAW mark, navigation mode; colour 7 after.
void showStatusFields(Program& p);
// Columns 41-64: the six legend slots in colours 14..9; colour 9 after.
void showLegend(Program& p);
// The constellation name line constNames[constNameShown] (nothing on the
// first pass); constNameShown is 0 afterwards.
void showConstellationName(Program& p);
// "Current coordinates:" and the readout at column 1.
void showCoordinates(Program& p);
// The RA/DEC readout of the field centre at the cursor; colour 6 after. With
// an observer the centre's altitude and azimuth follow (printAltAz).
void printRaDec(Program& p);
// " Alt+45.2\xF8 Az123.7\xF8" (19 columns) for a place of the date, at the
// cursor; colour 6 after.
void printAltAz(Program& p, float raHours, float decDegrees);
// The zenith view's line: the time shown, its zone and the place, from
// column 1 (at most 37 columns, clear of the legend); colour 7 after.
void showObserverLine(Program& p);
