// BMP reading and writing. Every read of the input goes through a bounds check first.
#include "platform/bmp/bmp.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// Added to header offsets throughout: the info header starts here, so offset 14 of the file is its
// size field and `h` in ParseHeaders points at it.
constexpr size_t kFileHeaderSize = 14;

// Compression values of the Windows headers; the OS/2 2.x header gives 3 and 4 other meanings.
constexpr uint32_t kRgb = 0;
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitfields = 3;
constexpr uint32_t kJpeg = 4;
constexpr uint32_t kPng = 5;
constexpr uint32_t kAlphaBitfields = 6;

// Little-endian and byte by byte, so `p` needs no alignment. U16 reads 2 bytes and U32 4; neither
// checks bounds, so the caller must have done so.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened to uint32_t before its shift: a plain int shifted left by 24 could reach
// the sign bit.
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
int32_t S32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

// Writes the low 16 bits, low byte first, and drops higher ones; Put32 relies on this order by
// passing its low half first.
void Put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

// Pixels are 0xAARRGGBB with alpha forced to 255. Each argument must already fit 8 bits, or it
// would spill into its neighbour.
uint32_t Opaque(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | (r << 16) | (g << 8) | b; }

// One colour channel of a bit-field pixel, scaled from its own width to 8 bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint64_t max = 0;

    // `shift` is the number of zero bits below the mask and `max` the largest value left after it.
    // 0x7C00 gives shift 10 and max 31. A zero mask leaves max 0, which the call operator tests
    // before dividing.
    explicit Channel(uint32_t m = 0) : mask(m) {
        if (m == 0) return;
        shift = std::countr_zero(m);
        max = m >> shift;  // a mask with holes still gives values 0..max
    }
    uint32_t operator()(uint32_t v) const {
        if (max == 0) return 0;
        // 64 bits because a mask may span all 32 bits, and multiplying by 255 would then overflow.
        // Adding max / 2 rounds to nearest: with max 31, 16 becomes (4080 + 15) / 31 = 132 and 31
        // becomes 255.
        const uint64_t x = (v & mask) >> shift;
        return static_cast<uint32_t>((x * 255 + max / 2) / max);
    }
};

// Everything the pixel decoders need, gathered from the headers.
struct Layout {
    BmpInfo info;
    uint32_t redMask = 0, greenMask = 0, blueMask = 0;
    size_t dataOffset = 0;
    std::array<uint32_t, 256> palette{};  // entries the file does not hold stay black
};

// Fills `L` step by step and stops at the first failure, so `L.info` may be partly filled when the
// status is not Ok. On Ok, the palette or masks are ready and dataOffset lies inside the file;
// whether enough pixel data follows is left to DecodeBmp and the RLE decoder.
BmpStatus ParseHeaders(const uint8_t* d, size_t size, Layout& L, const BmpLimits& limits) {
    BmpInfo& info = L.info;
    if (size < 2 || d[0] != 'B' || d[1] != 'M') return BmpStatus::NotBmp;
    // The 4 extra bytes are the header's own size field, read just below.
    if (size < kFileHeaderSize + 4) return BmpStatus::Corrupt;
    const uint32_t offBits = U32(d + 10);
    const uint32_t hs = U32(d + 14);
    const bool core = hs == 12;
    // The header's size is the only mark of its kind. Sizes 40, 52 and 56 also fall in the OS/2
    // range, so the Windows test comes first; 13 to 15 and the rest of 65 to 107 belong to no kind
    // and are refused.
    const bool windows = hs == 40 || hs == 52 || hs == 56 || hs >= 108;
    const bool os2v2 = hs >= 16 && hs <= 64 && !windows;
    if (!core && !windows && !os2v2) return BmpStatus::Corrupt;
    // From here on, each field within the first `hs` bytes of `h` can be read without another size
    // check.
    if (hs > size - kFileHeaderSize) return BmpStatus::Corrupt;
    info.headerSize = static_cast<int>(hs);
    const uint8_t* h = d + kFileHeaderSize;

    // 64 bits so that a height of -2147483648 can be negated and the area computed without
    // overflow.
    int64_t width, height;
    uint32_t planes, compression = kRgb, clrUsed = 0;
    if (core) {
        width = U16(h + 4);
        height = U16(h + 6);
        planes = U16(h + 8);
        info.bitCount = U16(h + 10);
    } else {
        width = S32(h + 4);
        height = S32(h + 8);
        planes = U16(h + 12);
        info.bitCount = U16(h + 14);
        // Short OS/2 2.x headers end early; the fields they lack are zero.
        if (hs >= 20) compression = U32(h + 16);
        if (hs >= 36) clrUsed = U32(h + 32);
    }
    info.compression = compression;
    if (width <= 0 || height == 0) return BmpStatus::Corrupt;
    // Taken before the sign is dropped; a negative height means the first stored row is the top
    // one.
    info.topDown = height < 0;
    if (height < 0) height = -height;
    if (planes != 1) return BmpStatus::Corrupt;
    info.width = static_cast<int>(width);
    info.height = static_cast<int>(height);

    const int bits = info.bitCount;
    size_t paletteStart = kFileHeaderSize + hs;
    if (os2v2 && (compression == 3 || compression == 4)) return BmpStatus::Unsupported;  // Huffman 1D, RLE24
    switch (compression) {
        case kRgb:
            if (bits == 64) return BmpStatus::Unsupported;
            if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
                return BmpStatus::Corrupt;
            break;
        case kRle8:
        case kRle4:
            if (bits != (compression == kRle8 ? 8 : 4)) return BmpStatus::Corrupt;
            if (info.topDown) return BmpStatus::Corrupt;  // RLE data is bottom-up by definition
            break;
        case kBitfields:
        case kAlphaBitfields: {
            if (bits != 16 && bits != 32) return bits == 24 ? BmpStatus::Unsupported : BmpStatus::Corrupt;
            // The masks follow a 40-byte header; longer headers carry them inside.
            const size_t masks = hs == 40 ? (compression == kAlphaBitfields ? 16 : 12) : 0;
            // Refuses header sizes such as 44, which neither contain the three masks nor are
            // followed by them.
            if (hs < 52 && masks == 0) return BmpStatus::Corrupt;
            if (kFileHeaderSize + 40 + 12 > size) return BmpStatus::Corrupt;
            // One set of offsets serves both layouts: 54 is 14 + 40, the first byte after a
            // 40-byte header and also where the longer ones hold their red mask. An alpha mask is
            // stepped over but not read, so the picture comes out opaque.
            L.redMask = U32(d + 54);
            L.greenMask = U32(d + 58);
            L.blueMask = U32(d + 62);
            paletteStart += masks;
            break;
        }
        case kJpeg:
        case kPng:
            info.embedded = compression == kJpeg ? BmpEmbedded::Jpeg : BmpEmbedded::Png;
            break;
        default:
            return BmpStatus::Unsupported;  // CMYK and other rarities
    }
    if (compression == kRgb && bits == 16) {
        // The fixed layouts of uncompressed pixels: 5 bits a channel at 16 bits, 8 a channel at
        // 32, the top bits ignored.
        L.redMask = 0x7C00, L.greenMask = 0x03E0, L.blueMask = 0x001F;
    } else if (compression == kRgb && bits == 32) {
        L.redMask = 0xFF0000, L.greenMask = 0xFF00, L.blueMask = 0xFF;
    }

    // Dimensions are judged before the data, so that a huge header alone is enough to refuse.
    if (info.embedded == BmpEmbedded::None &&
        (width > limits.maxSide || height > limits.maxSide || width * height > limits.maxPixels))
        return BmpStatus::TooLarge;

    // Pixel data may not overlap the headers or masks. This also keeps the palette's subtraction
    // below from wrapping, and leaves at least one byte of data.
    if (offBits < paletteStart || offBits >= size) return BmpStatus::Corrupt;
    L.dataOffset = offBits;

    if (info.embedded != BmpEmbedded::None) {
        // The image size field ends at byte 24 of the header. A size that is absent, zero or
        // longer than the file gives way to everything up to the end of the file.
        const uint32_t declared = hs >= 24 ? U32(h + 20) : 0;
        const size_t rest = size - offBits;
        info.embeddedOffset = offBits;
        info.embeddedLength = declared != 0 && declared <= rest ? declared : rest;
        return BmpStatus::Embedded;
    }

    if (bits <= 8) {
        // The declared count is cut to 256 and to what lies between the headers and the pixels.
        const size_t entry = core ? 3 : 4;
        // With no declared count the depth decides: 4 bits give 16 entries. The last limit counts
        // whole entries: a 12-byte header has its palette at 26, so pixels at 56 leave room for 30
        // / 3 = 10.
        size_t count = clrUsed != 0 ? clrUsed : size_t{1} << bits;
        count = std::min({count, size_t{256}, (offBits - paletteStart) / entry});
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* e = d + paletteStart + i * entry;
            // Entries are stored blue, green, red; the fourth byte of the longer form is ignored.
            L.palette[i] = Opaque(e[2], e[1], e[0]);
        }
        // The array starts as zeros, which would be transparent; this makes the unused entries
        // opaque black, so an index beyond the count is still valid.
        for (size_t i = count; i < 256; ++i) L.palette[i] = 0xFF000000u;
        info.paletteSize = static_cast<int>(count);
    }
    return BmpStatus::Ok;
}

// One stored row of uncompressed data into `dst`, `w` pixels.
void DecodeRow(const Layout& L, const uint8_t* row, uint32_t* dst) {
    const int w = L.info.width, bits = L.info.bitCount;
    const Channel red(L.redMask), green(L.greenMask), blue(L.blueMask);
    const bool plain32 = L.redMask == 0xFF0000 && L.greenMask == 0xFF00 && L.blueMask == 0xFF;
    switch (bits) {
        case 1:
        case 2:
        case 4:
        case 8: {
            const int perByte = 8 / bits;
            const unsigned mask = (1u << bits) - 1;
            for (int x = 0; x < w; ++x) {
                const int shift = 8 - bits * (x % perByte + 1);
                dst[x] = L.palette[(row[x / perByte] >> shift) & mask];
            }
            break;
        }
        case 16:
            for (int x = 0; x < w; ++x) {
                const uint32_t v = U16(row + 2 * x);
                dst[x] = Opaque(red(v), green(v), blue(v));
            }
            break;
        case 24:
            for (int x = 0; x < w; ++x) dst[x] = Opaque(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            break;
        case 32:
            for (int x = 0; x < w; ++x) {
                const uint32_t v = U32(row + 4 * x);
                dst[x] = plain32 ? (0xFF000000u | (v & 0xFFFFFF)) : Opaque(red(v), green(v), blue(v));
            }
            break;
    }
}

size_t Stride(const BmpInfo& info) { return (static_cast<size_t>(info.width) * info.bitCount + 31) / 32 * 4; }

void DecodeRows(const uint8_t* d, const Layout& L, Picture& out) {
    const BmpInfo& info = L.info;
    const int w = info.width, h = info.height;
    const size_t stride = Stride(info);
    for (int r = 0; r < h; ++r) {
        DecodeRow(L, d + L.dataOffset + static_cast<size_t>(r) * stride,
                  out.pixels.data() + static_cast<size_t>(info.topDown ? r : h - 1 - r) * w);
    }
}

// The bytes uncompressed data needs: the last row may lack its padding.
size_t NeededBytes(const BmpInfo& info) {
    const size_t w = info.width, bits = info.bitCount;
    return Stride(info) * (info.height - 1) + (w * bits + 7) / 8;
}

// RLE8 and RLE4, row by row: `emit(y, pixels)` once for every row of the picture (y from the
// top), in the stream's bottom-up order. The rows start as palette index 0, which is what every
// pixel the stream skips or never reaches keeps; a row is handed over when the stream leaves it.
template <class Emit>
void DecodeRleRows(const uint8_t* d, size_t size, const Layout& L, Emit emit) {
    const int w = L.info.width, h = L.info.height;
    const bool four = L.info.compression == kRle4;
    std::vector<uint32_t> row(static_cast<size_t>(w), L.palette[0]);
    int64_t done = 0;  // stored rows handed over so far
    auto leave = [&](int64_t upTo) {  // hands over the stored rows below upTo (at most h)
        for (; done < std::min<int64_t>(upTo, h); ++done) {
            emit(static_cast<int>(h - 1 - done), row.data());
            std::fill(row.begin(), row.end(), L.palette[0]);
        }
    };
    auto put = [&](int64_t x, int64_t y, unsigned index) {
        if (x < w && y < h) row[static_cast<size_t>(x)] = L.palette[index];
    };
    // Positions are clamped to the picture's edges so that no run of commands can overflow them.
    int64_t x = 0, y = 0;
    size_t p = L.dataOffset;
    while (y < h && size - p >= 2) {
        const unsigned a = d[p], b = d[p + 1];
        p += 2;
        if (a > 0) {  // a run of `a` pixels
            for (unsigned i = 0; i < a && x < w; ++i, ++x)
                put(x, y, four ? (i % 2 == 0 ? b >> 4 : b & 0xF) : b);
            continue;
        }
        if (b == 0) {  // end of line
            x = 0;
            ++y;
            leave(y);
        } else if (b == 1) {  // end of picture
            break;
        } else if (b == 2) {  // delta
            if (size - p < 2) break;
            x = std::min<int64_t>(x + d[p], w);
            y = std::min<int64_t>(y + d[p + 1], h);
            leave(y);
            p += 2;
        } else {  // `b` literal indices, padded to a 16-bit boundary
            const size_t bytes = four ? (b + 1) / 2 : b;
            const size_t padded = (bytes + 1) & ~size_t{1};
            const size_t avail = std::min(bytes, size - p);
            for (unsigned i = 0; i < b && x < w; ++i, ++x) {
                const size_t at = four ? i / 2 : i;
                if (at >= avail) break;
                put(x, y, four ? (i % 2 == 0 ? d[p + at] >> 4 : d[p + at] & 0xF) : d[p + at]);
            }
            if (size - p < padded) break;
            p += padded;
        }
    }
    leave(h);
}

void DecodeRle(const uint8_t* d, size_t size, const Layout& L, Picture& out) {
    const size_t w = static_cast<size_t>(L.info.width);
    DecodeRleRows(d, size, L, [&](int y, const uint32_t* row) {
        std::memcpy(out.pixels.data() + static_cast<size_t>(y) * w, row, w * sizeof(uint32_t));
    });
}

}  // namespace

const char* BmpStatusName(BmpStatus s) {
    switch (s) {
        case BmpStatus::Ok: return "Ok";
        case BmpStatus::NotBmp: return "NotBmp";
        case BmpStatus::Unsupported: return "Unsupported";
        case BmpStatus::Corrupt: return "Corrupt";
        case BmpStatus::TooLarge: return "TooLarge";
        case BmpStatus::Embedded: return "Embedded";
    }
    return "?";
}

BmpStatus ReadBmpHeader(const uint8_t* data, size_t size, BmpInfo& info, const BmpLimits& limits) {
    Layout L;
    const BmpStatus s = ParseHeaders(data, size, L, limits);
    // Copied whatever the status, so a caller refused with TooLarge can still see the dimensions.
    info = L.info;
    return s;
}

BmpStatus DecodeBmp(const uint8_t* data, size_t size, Picture& out, BmpInfo* info, const BmpLimits& limits) {
    out = Picture{};
    Layout L;
    BmpStatus s = ParseHeaders(data, size, L, limits);
    if (s == BmpStatus::Ok && L.info.compression != kRle8 && L.info.compression != kRle4) {
        // Anything shorter than the rows need is a cut file.
        if (size - L.dataOffset < NeededBytes(L.info)) s = BmpStatus::Corrupt;
    }
    if (info) *info = L.info;
    if (s != BmpStatus::Ok) return s;

    out.width = L.info.width;
    out.height = L.info.height;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    if (L.info.compression == kRle8 || L.info.compression == kRle4)
        DecodeRle(data, size, L, out);
    else
        DecodeRows(data, L, out);
    return BmpStatus::Ok;
}

struct BmpRowDecoder::Rows : Layout {};

BmpRowDecoder::BmpRowDecoder() = default;
BmpRowDecoder::~BmpRowDecoder() = default;

BmpStatus BmpRowDecoder::Open(const uint8_t* headers, size_t size, uint64_t fileSize, const BmpLimits& limits) {
    rows_ = std::make_unique<Rows>();
    BmpStatus s = ParseHeaders(headers, size, *rows_, limits);
    if (s == BmpStatus::Ok && (rows_->info.compression == kRle8 || rows_->info.compression == kRle4))
        return BmpStatus::Unsupported;
    if (s == BmpStatus::Ok && (fileSize < rows_->dataOffset || fileSize - rows_->dataOffset < NeededBytes(rows_->info)))
        s = BmpStatus::Corrupt;
    return s;
}

const BmpInfo& BmpRowDecoder::Info() const { return rows_->info; }

uint64_t BmpRowDecoder::RowOffset(int y) const {
    const BmpInfo& info = rows_->info;
    const uint64_t stored = info.topDown ? y : info.height - 1 - y;
    return rows_->dataOffset + stored * Stride(info);
}

size_t BmpRowDecoder::RowBytes() const {
    return (static_cast<size_t>(rows_->info.width) * rows_->info.bitCount + 7) / 8;
}

void BmpRowDecoder::DecodeRow(const uint8_t* row, uint32_t* out) const { ::DecodeRow(*rows_, row, out); }

BmpStatus DecodeBmpRleRows(const uint8_t* data, size_t size, const std::function<void(int, const uint32_t*)>& row,
                           BmpInfo* info, const BmpLimits& limits) {
    Layout L;
    BmpStatus s = ParseHeaders(data, size, L, limits);
    if (s == BmpStatus::Ok && L.info.compression != kRle8 && L.info.compression != kRle4) s = BmpStatus::Unsupported;
    if (info) *info = L.info;
    if (s == BmpStatus::Ok) DecodeRleRows(data, size, L, row);
    return s;
}

// Writes 24-bit uncompressed rows behind a 40-byte header, dropping alpha. An empty vector means
// the picture is empty, has fewer pixels than its sides call for, or is too large for the format's
// 32-bit size fields.
std::vector<uint8_t> EncodeBmp(const Picture& p) {
    if (p.empty() || p.pixels.size() < static_cast<size_t>(p.width) * p.height) return {};
    const uint64_t stride = (static_cast<uint64_t>(p.width) * 3 + 3) / 4 * 4;
    const uint64_t imageSize = stride * p.height;
    const uint64_t fileSize = 54 + imageSize;
    if (fileSize > std::numeric_limits<uint32_t>::max() || p.width > std::numeric_limits<int32_t>::max() ||
        p.height > std::numeric_limits<int32_t>::max())
        return {};

    std::vector<uint8_t> v;
    v.reserve(static_cast<size_t>(fileSize));
    v.push_back('B');
    v.push_back('M');
    Put32(v, static_cast<uint32_t>(fileSize));
    Put32(v, 0);
    Put32(v, 54);
    Put32(v, 40);
    Put32(v, static_cast<uint32_t>(p.width));
    Put32(v, static_cast<uint32_t>(p.height));  // positive: bottom-up
    Put16(v, 1);
    Put16(v, 24);
    Put32(v, kRgb);
    Put32(v, static_cast<uint32_t>(imageSize));
    Put32(v, 2835);  // 72 dpi
    Put32(v, 2835);
    Put32(v, 0);
    Put32(v, 0);
    // The rows are written in place, their padding left 0: a push per byte costs several times more.
    v.resize(static_cast<size_t>(fileSize), 0);
    uint8_t* out = v.data() + 54;
    // The bottom row goes first, as the positive height promises; `out` advances by the whole
    // stride, stepping over the padding.
    for (int y = p.height - 1; y >= 0; --y, out += stride) {
        const uint32_t* row = p.pixels.data() + static_cast<size_t>(y) * p.width;
        for (int x = 0; x < p.width; ++x) {
            out[3 * x] = static_cast<uint8_t>(row[x]);
            out[3 * x + 1] = static_cast<uint8_t>(row[x] >> 8);
            out[3 * x + 2] = static_cast<uint8_t>(row[x] >> 16);
        }
    }
    return v;
}
