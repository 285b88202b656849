// What a vector chart shows for an observer: the horizon of the place and
// time with its compass points, the Sun, the Moon and the planets, and the
// place and time for the title.
#pragma once

#include <string>
#include <vector>

#include "output/vector/chart_frame.h"
#include "output/vector/label_space.h"

typedef struct _cairo cairo_t;
struct Observer;
struct Program;

// Where the observer sees azimuth `azimuth` (degrees from north through
// east) at altitude `altitude` (degrees): the RA (radians as the chart
// counts them) and declination (radians) of the date.
void skyAbove(const Observer& o, double azimuth, double altitude, double& ra, double& dec);

// The horizon of the observer's place and time, all round, wherever the
// chart is centred.
void drawObserverHorizon(cairo_t* cr, const SkyChart& c, const Observer& o);
// N, E, S and W just above the horizon, where `space` has room.
void drawCompassPoints(cairo_t* cr, const SkyChart& c, const Observer& o, LabelSpace& space);

// The bodies the last plot placed, each where the screen placed it (to the
// projection's own precision), with its name beside it where there is room;
// returns the boxes they take (taken in `space` too).
std::vector<Rect> drawBodies(cairo_t* cr, const Program& p, const SkyChart& c, LabelSpace& space);

// "52.50N 13.40E    2026-12-24 23:00+01:00"
std::string observerText(const Observer& o);
