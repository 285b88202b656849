// Indexed PNG files of the screen through libpng: a deterministic writer and a reader for tests.
#include "platform/headless/png_file.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/palette.h"
#include "platform/screen.h"

namespace {

// Encodes the rows into an open file; false on a libpng or write error.
bool encode(std::FILE* file, const uint8_t* indices, int width, int height) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color colours[16];
  for (int i = 0; i < 16; ++i) {
    colours[i].red = kPalette[i].r;
    colours[i].green = kPalette[i].g;
    colours[i].blue = kPalette[i].b;
  }
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    png_write_row(png, const_cast<png_bytep>(indices + static_cast<size_t>(y) * width));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

mode_t creationMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool writePngIndices(const std::filesystem::path& path, const uint8_t* indices, int width,
                     int height, std::string& error) {
  for (int i = 0; i < width * height; ++i) {
    if (indices[i] > 15) {
      error = "pixel value out of the 16-colour range";
      return false;
    }
  }
  std::filesystem::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  std::string temp = (dir / ("." + path.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    error = path.string() + ": " + std::strerror(errno);
    return false;
  }
  fchmod(fd, creationMode());
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    error = path.string() + ": " + std::strerror(errno);
    close(fd);
    unlink(temp.c_str());
    return false;
  }
  bool ok = encode(file, indices, width, height);
  ok = (std::fflush(file) == 0) && ok;
  ok = (std::fclose(file) == 0) && ok;
  if (!ok) {
    error = path.string() + ": cannot write the PNG data";
    unlink(temp.c_str());
    return false;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    error = path.string() + ": " + std::strerror(errno);
    unlink(temp.c_str());
    return false;
  }
  return true;
}

bool writePng(const std::filesystem::path& path, const Screen& screen, std::string& error) {
  return writePngIndices(path, screen.pixels().data(), Screen::kWidth, Screen::kHeight, error);
}

namespace {

// Opens and checks an 8-bit indexed PNG; the caller destroys png/info and closes the file.
struct PngReader {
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
  if (std::fread(signature, 1, 8, r.file) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    return std::nullopt;
  }
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (r.png == nullptr) return std::nullopt;
  r.info = png_create_info_struct(r.png);
  if (r.info == nullptr) return std::nullopt;
  std::vector<uint8_t> pixels;
  if (setjmp(png_jmpbuf(r.png))) return std::nullopt;
  png_init_io(r.png, r.file);
  png_set_sig_bytes(r.png, 8);
  png_read_info(r.png, r.info);
  if (png_get_color_type(r.png, r.info) != PNG_COLOR_TYPE_PALETTE ||
      png_get_bit_depth(r.png, r.info) != 8 ||
      png_get_interlace_type(r.png, r.info) != PNG_INTERLACE_NONE) {
    return std::nullopt;
  }
  const png_uint_32 w = png_get_image_width(r.png, r.info);
  const png_uint_32 h = png_get_image_height(r.png, r.info);
  if (w == 0 || h == 0 || w > 8192 || h > 8192) return std::nullopt;
  pixels.resize(static_cast<size_t>(w) * h);
  for (png_uint_32 y = 0; y < h; ++y) png_read_row(r.png, pixels.data() + y * w, nullptr);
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
  png_read_info(r.png, r.info);
  png_colorp colours = nullptr;
  int count = 0;
  if (png_get_PLTE(r.png, r.info, &colours, &count) == 0) return {};
  for (int i = 0; i < count; ++i) {
    result.push_back((uint32_t{colours[i].red} << 16) | (uint32_t{colours[i].green} << 8) |
                     colours[i].blue);
  }
  return result;
}
