// The observer's sky in the program: the catalogue turned to the date, and the
// sidereal time and the bodies for the time shown.
#pragma once

struct Program;
struct Instant;

// The catalogue's J2000 places precessed and nutated to the date with the
// rotation setSkyTime last made. It runs once, after loading, for the
// start-up time; the time keys call setSkyTime only, so the stars keep the
// start-up date's places while the sidereal time and the bodies follow the
// time shown (a year of steps would move a star by about a minute of arc).
void precessCatalogueToDate(Program& p);

// Makes `t` the time of the sky shown: the local apparent sidereal time and
// the body table. False, and nothing changed, outside the range the planets
// can be computed for.
bool setSkyTime(Program& p, const Instant& t);
