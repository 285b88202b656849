// PNG files encoded here: the image data compressed by libdeflate (linked
// statically), so the headless program loads no image or compression
// library.
#include "platform/png_encoder.h"

#include <libdeflate.h>

#include <memory>
#include <new>

namespace {

// Level 1: in a whole run (a fresh process, bench/first_chart.sh) the
// fastest, as its compressor is a third the size of level 2's and touches
// fewer new pages; the file is under 1 % larger.
constexpr int kCompressionLevel = 1;

// Compresses `raw` as a zlib stream and appends it to `out`.
void appendZlib(std::string& out, std::string_view raw) {
  const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
      libdeflate_alloc_compressor(kCompressionLevel), &libdeflate_free_compressor);
  if (!compressor) throw std::bad_alloc();
  // Room for the worst case, left uninitialised: only the pages the stream
  // fills are ever touched.
  const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), raw.size());
  const std::unique_ptr<char[]> stream(new char[bound]);
  const std::size_t size =
      libdeflate_zlib_compress(compressor.get(), raw.data(), raw.size(), stream.get(), bound);
  out.append(stream.get(), size);  // never empty: the buffer holds the bound
}

void putBigEndian(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// Appends one chunk: length, type, data, CRC of type and data.
void putChunk(std::string& out, const char* type, std::string_view data) {
  putBigEndian(out, static_cast<uint32_t>(data.size()));
  const size_t crcFrom = out.size();
  out.append(type, 4);
  out += data;
  putBigEndian(out, libdeflate_crc32(0, out.data() + crcFrom, out.size() - crcFrom));
}

// The IDAT chunk: the image data compressed straight after the chunk's
// type; its length is filled in once the stream's size is known.
void putImageData(std::string& out, std::string_view scanlines) {
  const size_t lengthAt = out.size();
  putBigEndian(out, 0);
  out.append("IDAT", 4);
  appendZlib(out, scanlines);
  const auto length = static_cast<uint32_t>(out.size() - lengthAt - 8);
  for (int i = 0; i < 4; ++i) out[lengthAt + i] = static_cast<char>(length >> (24 - 8 * i));
  putBigEndian(out, libdeflate_crc32(0, out.data() + lengthAt + 4, out.size() - lengthAt - 4));
}

}  // namespace

std::size_t pngRowBytes(const PngFormat& format) {
  return (static_cast<size_t>(format.width) * format.bitDepth + 7) / 8;
}

std::string encodePng(const PngFormat& format, const std::function<const uint8_t*(int)>& row) {
  const size_t rowBytes = pngRowBytes(format);
  std::string raw;
  raw.reserve((rowBytes + 1) * static_cast<size_t>(format.height));
  for (int y = 0; y < format.height; ++y) {
    raw.push_back(0);  // each scanline: its filter type (none), then its bytes
    raw.append(reinterpret_cast<const char*>(row(y)), rowBytes);
  }
  return encodePngScanlines(format, raw);
}

std::string encodePngScanlines(const PngFormat& format, std::string_view scanlines) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  putBigEndian(header, static_cast<uint32_t>(format.width));
  putBigEndian(header, static_cast<uint32_t>(format.height));
  const char colourType = format.palette.empty() ? 0 : 3;  // greyscale or indexed
  header.push_back(static_cast<char>(format.bitDepth));
  header.push_back(colourType);
  header += std::string("\x00\x00\x00", 3);  // deflate, no filter, no interlace
  putChunk(png, "IHDR", header);
  if (!format.palette.empty()) {
    std::string palette;
    for (const PaletteColour& c : format.palette) {
      palette.push_back(static_cast<char>(c.r));
      palette.push_back(static_cast<char>(c.g));
      palette.push_back(static_cast<char>(c.b));
    }
    putChunk(png, "PLTE", palette);
    if (!format.alpha.empty()) {
      putChunk(png, "tRNS", std::string(format.alpha.begin(), format.alpha.end()));
    }
  }
  if (format.dotsPerMetre > 0) {
    std::string phys;
    putBigEndian(phys, format.dotsPerMetre);
    putBigEndian(phys, format.dotsPerMetre);
    phys.push_back(1);  // the unit is the metre
    putChunk(png, "pHYs", phys);
  }
  putImageData(png, scanlines);
  putChunk(png, "IEND", {});
  return png;
}
