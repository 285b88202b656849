// cairo surfaces that write their document into memory.
#pragma once

#include <string>

typedef struct _cairo_surface cairo_surface_t;

// A PDF or SVG surface of the given size in points whose document is
// appended to `out` as cairo writes it (the last of it when it is finished).
cairo_surface_t* pdfSurfaceInto(std::string& out, double width, double height);
cairo_surface_t* svgSurfaceInto(std::string& out, double width, double height);

// Finishes and releases the surface; false, with `error` set, when cairo
// failed anywhere on the way.
bool finishSurface(cairo_surface_t* surface, std::string& error);
