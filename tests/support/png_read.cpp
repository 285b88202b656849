// Indexed PNG files decoded through libpng, for tests.
#include "support/png_read.h"

#include <png.h>

#include <cstdio>

namespace {

// Opens and checks an indexed PNG; the caller destroys png/info and closes the file.
struct PngReader {
  // All three start null and are filled in one by one, so the destructor can clean up after a
  // return at any step.
  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngReader() {
    if (png != nullptr) png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    if (file != nullptr) std::fclose(file);
  }
};

}  // namespace

std::optional<std::vector<uint8_t>> readPngIndices(const std::filesystem::path& path, int* width,
                                                   int* height) {
  PngReader r;
  r.file = std::fopen(path.c_str(), "rb");
  if (r.file == nullptr) return std::nullopt;
  unsigned char signature[8];
  // These eight bytes are consumed here, so libpng must be told below that the signature has
  // already been read, or it would look for it in the wrong place.
  if (std::fread(signature, 1, 8, r.file) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    return std::nullopt;
  }
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (r.png == nullptr) return std::nullopt;
  r.info = png_create_info_struct(r.png);
  if (r.info == nullptr) return std::nullopt;
  std::vector<uint8_t> pixels;
  // With no error handler given, libpng reports a fatal error by jumping back to this point. The
  // return then lets the destructor of `r` free its structs and close the file.
  if (setjmp(png_jmpbuf(r.png))) return std::nullopt;
  png_init_io(r.png, r.file);
  png_set_sig_bytes(r.png, 8);
  png_read_info(r.png, r.info);
  if (png_get_color_type(r.png, r.info) != PNG_COLOR_TYPE_PALETTE ||
      (png_get_bit_depth(r.png, r.info) != 8 && png_get_bit_depth(r.png, r.info) != 4) ||
      png_get_interlace_type(r.png, r.info) != PNG_INTERLACE_NONE) {
    return std::nullopt;
  }
  const png_uint_32 w = png_get_image_width(r.png, r.info);
  const png_uint_32 h = png_get_image_height(r.png, r.info);
  // The limits keep w * h at 67,108,864 or less, so the row offsets below fit in 32 bits.
  if (w == 0 || h == 0 || w > 8192 || h > 8192) return std::nullopt;
  png_set_packing(r.png);  // 4-bit indices unpacked to one byte each
  // Applies the unpacking to the row layout, so it must come before the first row is read. A 4-bit
  // row of 640 pixels then fills 640 bytes instead of 320.
  png_read_update_info(r.png, r.info);
  pixels.resize(static_cast<size_t>(w) * h);
  for (png_uint_32 y = 0; y < h; ++y) png_read_row(r.png, pixels.data() + y * w, nullptr);
  // Reads on to the end chunk, so a file cut off after its last row also gives nullopt.
  png_read_end(r.png, nullptr);
  if (width != nullptr) *width = static_cast<int>(w);
  if (height != nullptr) *height = static_cast<int>(h);
  return pixels;
}

std::vector<uint32_t> readPngPalette(const std::filesystem::path& path) {
  PngReader r;
  r.file = std::fopen(path.c_str(), "rb");
  if (r.file == nullptr) return {};
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (r.png == nullptr) return {};
  r.info = png_create_info_struct(r.png);
  if (r.info == nullptr) return {};
  std::vector<uint32_t> result;
  if (setjmp(png_jmpbuf(r.png))) return {};
  png_init_io(r.png, r.file);
  // There is no separate signature check here: libpng does it in this call and jumps back above
  // when the file is not a PNG.
  png_read_info(r.png, r.info);
  png_colorp colours = nullptr;
  int count = 0;
  if (png_get_PLTE(r.png, r.info, &colours, &count) == 0) return {};
  for (int i = 0; i < count; ++i) {
    // Red 0x12, green 0x34 and blue 0x56 become 0x123456. The result has as many entries as the
    // file stores, which may be fewer than 256.
    result.push_back((uint32_t{colours[i].red} << 16) | (uint32_t{colours[i].green} << 8) |
                     colours[i].blue);
  }
  return result;
}

std::optional<std::vector<uint32_t>> readPngArgb(const std::filesystem::path& path, int* width,
                                                 int* height) {
  PngReader r;
  r.file = std::fopen(path.c_str(), "rb");
  if (r.file == nullptr) return std::nullopt;
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (r.png == nullptr) return std::nullopt;
  r.info = png_create_info_struct(r.png);
  if (r.info == nullptr) return std::nullopt;
  std::vector<uint32_t> pixels;
  if (setjmp(png_jmpbuf(r.png))) return std::nullopt;
  png_init_io(r.png, r.file);
  png_read_info(r.png, r.info);
  // Whatever the format: 8-bit RGBA, transparency as alpha.
  png_set_expand(r.png);
  png_set_strip_16(r.png);
  png_set_gray_to_rgb(r.png);
  // Adds an opaque alpha byte only where the image has none; transparency already expanded to
  // alpha stays as it is.
  png_set_add_alpha(r.png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(r.png, r.info);
  const png_uint_32 w = png_get_image_width(r.png, r.info);
  const png_uint_32 h = png_get_image_height(r.png, r.info);
  // The row size confirms that the conversions gave four bytes per pixel, which the row buffer and
  // the indexing below rely on.
  if (w == 0 || h == 0 || w > 8192 || h > 8192 || png_get_rowbytes(r.png, r.info) != w * 4) {
    return std::nullopt;
  }
  std::vector<png_byte> row(w * 4);
  for (png_uint_32 y = 0; y < h; ++y) {
    png_read_row(r.png, row.data(), nullptr);
    for (png_uint_32 x = 0; x < w; ++x) {
      const png_byte* p = &row[x * 4];
      // libpng delivers R, G, B, A in that order: the bytes 10 20 30 FF (hex) become 0xFF102030.
      pixels.push_back((uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) |
                       p[2]);
    }
  }
  png_read_end(r.png, nullptr);
  if (width != nullptr) *width = static_cast<int>(w);
  if (height != nullptr) *height = static_cast<int>(h);
  return pixels;
}
