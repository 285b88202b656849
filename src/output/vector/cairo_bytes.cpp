// Memory streams for cairo's PDF and SVG surfaces.
#include "output/vector/cairo_bytes.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

namespace {

// The closure is the address of the caller's string, so that string must stay alive and in place
// until finishSurface has run.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

cairo_surface_t* pdfSurfaceInto(std::string& out, double width, double height) {
  cairo_surface_t* s = cairo_pdf_surface_create_for_stream(appendBytes, &out, width, height);
  cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_CREATOR, "SKYDRAFT");
  return s;
}

cairo_surface_t* svgSurfaceInto(std::string& out, double width, double height) {
  return cairo_svg_surface_create_for_stream(appendBytes, &out, width, height);
}

bool finishSurface(cairo_surface_t* surface, std::string& error) {
  // Finishing pushes the rest of the document through appendBytes, so an error can still arise
  // here. The status is read after that and before the destroy, which may free the surface.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status == CAIRO_STATUS_SUCCESS) return true;
  error = cairo_status_to_string(status);
  return false;
}
