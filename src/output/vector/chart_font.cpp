// chartFontFace: DejaVu Sans through FreeType, or cairo's sans-serif face.
#include "output/vector/chart_font.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

cairo_font_face_t* chartFontFace() {
  static cairo_font_face_t* const face = [] {
    FT_Library library = nullptr;
    FT_Face ft = nullptr;
    if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, kChartFontFile, 0, &ft) == 0) {
      // The FreeType face and library live as long as the program: cairo
      // keeps using the face for as long as any page holds the font.
      return cairo_ft_font_face_create_for_ft_face(ft, 0);
    }
    return cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                      CAIRO_FONT_WEIGHT_NORMAL);
  }();
  return face;
}
