// The observer's view and the keys that exist only with an observer: the
// zenith view, Home back to it, and the time of the sky.
#pragma once

#include "model/next.h"

struct Program;

// The observer's sky: the centre at the zenith (RA = local apparent sidereal
// time, DEC = latitude), 250 degrees wide so that the whole horizon circle
// lies on the map, saved as the home view; the next plot draws the horizon.
void setZenithView(Program& p);

Next zenithHomeKey(Program& p, char);   // Home: the zenith view
Next hourLaterKey(Program& p, char);    // +
Next hourEarlierKey(Program& p, char);  // -
Next dayLaterKey(Program& p, char);     // >
Next dayEarlierKey(Program& p, char);   // <
Next backToStartKey(Program& p, char);  // N: now, or the time of --at
