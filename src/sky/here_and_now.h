// The observer's sky in the program: the catalogue turned to the date, and the
// sidereal time and the bodies for the time shown.
#pragma once

struct Program;
struct Instant;

// The catalogue's J2000 places precessed and nutated to the date of the
// observer's time, set by setSkyTime (once, after loading; the time keys move
// it by days at most, which moves a star by well under a pixel).
void precessCatalogueToDate(Program& p);

// Makes `t` the time of the sky shown: the local apparent sidereal time and
// the body table. False, and nothing changed, outside the range the planets
// can be computed for.
bool setSkyTime(Program& p, const Instant& t);
