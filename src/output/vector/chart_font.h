// The one typeface of the vector pages: DejaVu Sans, loaded from its file
// with FreeType so that the font embedded in a page is exactly that one.
#pragma once

typedef struct _cairo_font_face cairo_font_face_t;

// The file the face is read from.
inline constexpr const char* kChartFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The face, loaded once and kept for the life of the program; when the file
// cannot be read, cairo's own sans-serif face (found through fontconfig).
cairo_font_face_t* chartFontFace();
