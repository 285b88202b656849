// Star lookup (F8): a six-character identifier typed on the status row.
#pragma once

#include "model/next.h"

struct Program;

// "Enter STAR NAME: " and the entry; the sixth character starts an exact
// search. Found: the star turns light green and becomes the centre of a new
// chart at least 90 degrees wide (replotChart), named at the next turn.
// Esc or Enter cancels ("Cancelled ..."); an unknown identifier gives
// "No star: " and a beep; both continue in the command loop.
Next lookupStar(Program& p);
// The entry itself, resumed where it was left (the identifier so far is in
// p.waits.starId).
Next starIdEntry(Program& p);
