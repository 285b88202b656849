// The glyphs of the Sun, the Moon (lit as its phase) and the planets.
#pragma once

struct Body;
class Screen;

// Draws `b` centred on (x, y): the Sun a filled disc of radius 3 with four
// rays, the Moon a disc of radius 3 whose lit part is the body's colour and
// whose dark part is grey (new, crescent, quarter, gibbous or full, lit on the
// side towards the Sun), a planet a diamond outline of radius 2 around a dot.
void drawBodyGlyph(Screen& screen, const Body& b, int x, int y);
