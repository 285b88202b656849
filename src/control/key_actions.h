// The actions of the command loop's keys that belong to no feature folder,
// and the calls into the features, each as a KeyAction.
#pragma once

#include "model/next.h"

struct Program;

Next repaintKey(Program& p, char);                 // Enter
Next showLegendKey(Program& p, char);              // Space
Next showPageZero(Program& p, char);               // 1
Next showPageOne(Program& p, char);                // 2
Next horizonKey(Program& p, char);                 // H
Next printKey(Program& p, char);                   // P
Next quitKey(Program& p, char);                    // Q
Next replotKey(Program& p, char);                  // R
Next findStarKey(Program& p, char);                // S, PgUp/PgDn in CURSOR mode
Next widthPrompt(Program& p, char);                // W
Next widthEntry(Program& p);                       // W's prompt, resumed
Next clearColours(Program& p, char);               // Z
Next helpKey(Program& p, char);                    // F1
Next toggleNavMode(Program& p, char);              // F2
Next coordinatesKey(Program& p, char);             // F3
Next toggleGrid(Program& p, char);                 // F4
Next newFieldKey(Program& p, char);                // F5
Next toggleDrawMode(Program& p, char);             // F6
Next colourOnlyKey(Program& p, char);              // F7
Next lookupStarKey(Program& p, char);              // F8
Next colourAndCentreKey(Program& p, char);         // F9
Next freshLegendKey(Program& p, char);             // F10
Next homeKey(Program& p, char);                    // Home
Next lowerMagLimit(Program& p, char);              // Del
Next switchMouseMode(Program& p, char);            // Alt-F2
Next warmRestartKey(Program& p, char);             // Alt-F1
Next panOrZoomKey(Program& p, char scanCode);      // arrows, PgUp, PgDn in PAN or mouse mode
Next moveCrosshairKey(Program& p, char scanCode);  // arrows in CURSOR mode
