// Our own BMP codec: reads every common BMP variant into a Picture, writes 24-bit BMP.
// Plain C++, bounds-checked on every read; the toolkit decodes embedded PNG/JPEG.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/raster/surface.h"

enum class BmpStatus {
    Ok,
    NotBmp,       // no "BM" signature (an OS/2 bitmap array "BA" included)
    Unsupported,  // a valid variant we do not decode: Huffman 1D, RLE24, 64-bit, CMYK, ...
    Corrupt,      // inconsistent header, impossible values, or pixel data cut short
    TooLarge,     // dimensions beyond the limits; refused before anything is allocated
    Embedded,     // the pixel data is a whole PNG or JPEG file: see BmpInfo::embedded*
};
const char* BmpStatusName(BmpStatus s);

// Pictures beyond these are refused as unreadable: the limits keep one decoded picture (and the
// surface it is copied into) within 400 MB each. On a 1024 x 768 screen no zoom of 5 % or more
// brings a picture wider than 18618 or taller than 13963 within the working image's limits, so
// the game refuses those there anyway.
struct BmpLimits {
    int maxSide = 16384;
    int64_t maxPixels = 100'000'000;
};

enum class BmpEmbedded { None, Jpeg, Png };

struct BmpInfo {
    int headerSize = 0;  // size of the info header: 12 (OS/2 1.x), 16..64 (OS/2 2.x), 40, 52, 56, 108, 124
    int width = 0;       // known whenever the status is Ok, TooLarge or Embedded
    int height = 0;      // always positive; topDown tells the row order
    bool topDown = false;
    int bitCount = 0;
    uint32_t compression = 0;  // as stored in the header
    int paletteSize = 0;       // entries actually read (declared count cut to what the file holds)
    BmpEmbedded embedded = BmpEmbedded::None;
    size_t embeddedOffset = 0;  // with status Embedded: where the PNG/JPEG bytes lie in the buffer
    size_t embeddedLength = 0;
};

// Reads the headers only. Fills info.width and info.height as soon as they are known, so
// that a TooLarge picture still tells its size.
BmpStatus ReadBmpHeader(const uint8_t* data, size_t size, BmpInfo& info, const BmpLimits& limits = {});

// Decodes a whole BMP file image. On Ok, out holds width x height opaque pixels; on any
// other status out is left empty. Rules for damaged or unusual files:
// - palette entries the file does not hold (a short palette, an index past its end) are black;
// - in RLE data, pixels the stream skips (deltas, early line or picture ends, a cut stream)
//   take palette index 0, and runs past the right edge are clipped;
// - uncompressed data cut short is Corrupt (a missing padding after the last row is accepted);
// - bit-field channels of any width are scaled to 8 bits as v * 255 / max, rounded; alpha is ignored.
BmpStatus DecodeBmp(const uint8_t* data, size_t size, Picture& out, BmpInfo* info = nullptr,
                    const BmpLimits& limits = {});

// Uncompressed BMP data read row by row, where it lies in the file, so that a large picture
// need not be read whole. The same pixels as DecodeBmp, row for row.
class BmpRowDecoder {
public:
    BmpRowDecoder();
    ~BmpRowDecoder();
    // From the start of the file (enough of it to hold the headers and the palette) and the
    // file's size. Ok when the rows can be read one by one; Unsupported for RLE data (read it
    // whole with DecodeBmp), Corrupt for a file too short for its rows; the other statuses as
    // ReadBmpHeader gives them.
    BmpStatus Open(const uint8_t* headers, size_t size, uint64_t fileSize, const BmpLimits& limits = {});
    const BmpInfo& Info() const;
    uint64_t RowOffset(int y) const;  // where row y of the picture (0 the top) lies in the file
    size_t RowBytes() const;          // the bytes of a row, without its padding
    void DecodeRow(const uint8_t* row, uint32_t* out) const;  // Info().width pixels

private:
    struct Rows;
    std::unique_ptr<Rows> rows_;
};

// RLE data row by row, from the whole file in memory: `row(y, pixels)` once for each row of the
// picture (y from the top, Info().width pixels), bottom row first; the same pixels as DecodeBmp
// without the whole picture. Ok; Unsupported for a file that is not RLE; the other statuses as
// ReadBmpHeader gives them.
BmpStatus DecodeBmpRleRows(const uint8_t* data, size_t size, const std::function<void(int, const uint32_t*)>& row,
                           BmpInfo* info = nullptr, const BmpLimits& limits = {});

// A 24-bit bottom-up BMP with a 40-byte header, rows padded to 4 bytes, 2835 pixels per metre.
// Empty for an empty picture or one whose file would not fit the format's 32-bit sizes.
std::vector<uint8_t> EncodeBmp(const Picture& p);
