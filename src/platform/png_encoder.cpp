// PNG files encoded here without a compression library: one fixed-Huffman
// deflate block of literals and distance-1 runs, so the headless program
// loads no image or compression library.
#include "platform/png_encoder.h"

#include <array>
#include <cstring>

namespace {

// Appends bits least significant first, as deflate packs them, four bytes
// at a time.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}
  void put(uint32_t bits, int count) {
    acc_ |= uint64_t{bits} << used_;
    used_ += count;
    if (used_ >= 32) {
      const char bytes[4] = {static_cast<char>(acc_ & 0xFF), static_cast<char>((acc_ >> 8) & 0xFF),
                             static_cast<char>((acc_ >> 16) & 0xFF),
                             static_cast<char>((acc_ >> 24) & 0xFF)};
      out_.append(bytes, 4);
      acc_ >>= 32;
      used_ -= 32;
    }
  }
  // Appends the last partial bytes.
  void finish() {
    for (; used_ > 0; used_ -= 8, acc_ >>= 8) out_.push_back(static_cast<char>(acc_ & 0xFF));
    used_ = 0;
  }

 private:
  std::string& out_;
  uint64_t acc_ = 0;
  int used_ = 0;
};

constexpr uint32_t reverseBits(uint32_t code, int length) {
  uint32_t r = 0;
  for (int i = 0; i < length; ++i) r |= ((code >> i) & 1u) << (length - 1 - i);
  return r;
}

// A Huffman code ready to write: its bits reversed (deflate sends codes most
// significant bit first into a least-significant-first stream) and length.
struct Code {
  uint32_t bits = 0;
  int length = 0;
};

// The fixed literal/length code of deflate, symbols 0-287.
constexpr std::array<Code, 288> kFixedCodes = [] {
  std::array<Code, 288> codes{};
  for (int v = 0; v < 288; ++v) {
    uint32_t code = 0;
    int length = 0;
    if (v < 144) {
      code = 0x30 + v, length = 8;
    } else if (v < 256) {
      code = 0x190 + (v - 144), length = 9;
    } else if (v < 280) {
      code = v - 256, length = 7;
    } else {
      code = 0xC0 + (v - 280), length = 8;
    }
    codes[v] = {reverseBits(code, length), length};
  }
  return codes;
}();

// A match length 3-258 as its symbol, extra bits and extra value.
struct LengthCode {
  int symbol = 0, extraBits = 0, extra = 0;
};

constexpr std::array<LengthCode, 259> kLengthCodes = [] {
  constexpr int base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
  constexpr int extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  std::array<LengthCode, 259> codes{};
  for (int i = 0; i < 29; ++i) {
    const int last = i == 28 ? 258 : base[i] + (1 << extra[i]) - 1;
    for (int len = base[i]; len <= last && len <= 258; ++len) {
      codes[len] = {257 + i, extra[i], len - base[i]};
    }
  }
  return codes;
}();

constexpr uint32_t kAdlerModulus = 65521;

// The running Adler-32 of the uncompressed data, advanced a byte or a whole
// run at a time.
struct Adler32 {
  uint64_t a = 1, b = 0;
  void add(uint8_t v) {
    a = (a + v) % kAdlerModulus;
    b = (b + a) % kAdlerModulus;
  }
  // `count` bytes of value `v`: b gains count*a + v*count*(count+1)/2.
  void addRun(uint8_t v, uint64_t count) {
    b = (b + count * a + v * (count * (count + 1) / 2 % kAdlerModulus)) % kAdlerModulus;
    a = (a + count * v) % kAdlerModulus;
  }
  uint32_t value() const { return static_cast<uint32_t>((b << 16) | a); }
};

// The bytes from `from` on that equal `v`, up to `limit`.
size_t runLength(const uint8_t* data, size_t from, size_t limit, uint8_t v) {
  size_t i = from;
  uint64_t pattern = 0x0101010101010101ull * v;
  while (i + 8 <= limit) {
    uint64_t word;
    std::memcpy(&word, data + i, 8);
    if (word != pattern) break;
    i += 8;
  }
  while (i < limit && data[i] == v) ++i;
  return i - from;
}

// A zlib stream fed in pieces: header, one final fixed-Huffman block,
// Adler-32. Each byte that differs from the one before is a literal, and the
// repeats that follow it are copies from distance 1, even across pieces, so
// long runs of black cost about two bits per 258 pixels.
class ZlibWriter {
 public:
  ZlibWriter() : bits_(out_) {
    out_.reserve(64 * 1024);
    out_.push_back(0x78);  // deflate, 32 KiB window
    out_.push_back(0x01);  // fastest compression; header check bits
    bits_.put(1, 1);       // final block
    bits_.put(1, 2);       // fixed Huffman codes
  }

  void feed(const uint8_t* data, size_t size) {
    size_t i = 0;
    while (i < size) {
      if (haveLast_ && data[i] == last_) {
        const size_t run = runLength(data, i, size, last_);
        adler_.addRun(last_, run);
        pending_ += run;
        i += run;
        continue;
      }
      flushRun();
      last_ = data[i++];
      haveLast_ = true;
      literal(last_);
      adler_.add(last_);
    }
  }

  std::string finish() {
    flushRun();
    literal(256);  // end of block
    bits_.finish();
    const uint32_t sum = adler_.value();
    for (int shift = 24; shift >= 0; shift -= 8) {
      out_.push_back(static_cast<char>((sum >> shift) & 0xFF));
    }
    return std::move(out_);
  }

 private:
  void literal(int symbol) { bits_.put(kFixedCodes[symbol].bits, kFixedCodes[symbol].length); }

  // The repeats of the last literal so far: copies of 3-258 bytes, and a
  // remainder of one or two as literals.
  void flushRun() {
    while (pending_ >= 3) {
      size_t len = pending_ > 258 ? 258 : pending_;
      if (pending_ - len != 0 && pending_ - len < 3) len = pending_ - 3;  // leave a whole copy
      const LengthCode& lc = kLengthCodes[len];
      literal(lc.symbol);
      if (lc.extraBits > 0) bits_.put(static_cast<uint32_t>(lc.extra), lc.extraBits);
      bits_.put(0, 5);  // distance code 0: distance 1
      pending_ -= len;
    }
    for (; pending_ > 0; --pending_) literal(last_);
  }

  std::string out_;
  BitWriter bits_;
  Adler32 adler_;
  bool haveLast_ = false;
  uint8_t last_ = 0;
  size_t pending_ = 0;
};

constexpr std::array<uint32_t, 256> kCrcTable = [] {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

void putBigEndian(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// Appends one chunk: length, type, data, CRC of type and data.
void putChunk(std::string& out, const char* type, const std::string& data) {
  putBigEndian(out, static_cast<uint32_t>(data.size()));
  const size_t crcFrom = out.size();
  out.append(type, 4);
  out += data;
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = crcFrom; i < out.size(); ++i) {
    crc = kCrcTable[(crc ^ static_cast<uint8_t>(out[i])) & 0xFF] ^ (crc >> 8);
  }
  putBigEndian(out, crc ^ 0xFFFFFFFFu);
}

}  // namespace

std::string encodePng(const PngFormat& format, const std::function<const uint8_t*(int)>& row) {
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
  ZlibWriter idat;
  const size_t rowBytes = (static_cast<size_t>(format.width) * format.bitDepth + 7) / 8;
  const uint8_t filterNone = 0;  // each scanline: its filter type, then its bytes
  for (int y = 0; y < format.height; ++y) {
    idat.feed(&filterNone, 1);
    idat.feed(row(y), rowBytes);
  }
  putChunk(png, "IDAT", idat.finish());
  putChunk(png, "IEND", {});
  return png;
}
