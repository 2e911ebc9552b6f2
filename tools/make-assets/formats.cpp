// WAVE and PNG writers, and the PNG reader for files of our own making.
#include "tools/make-assets/formats.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "tools/make-assets/deflate.h"

namespace assetgen {
namespace {

// Low byte first, as WAVE fields and the lengths of stored deflate blocks need it; PNG's own
// numbers go through Put32BigEndian.
void Put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void Put32BigEndian(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v >> 24));
    b.push_back(uint8_t(v >> 16));
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
}
void PutText(Bytes& b, const char* text) {
    for (; *text; ++text) b.push_back(uint8_t(*text));
}
// The caller must make sure that four bytes exist at `at`.
uint32_t Get32BigEndian(const Bytes& b, size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | uint32_t(b[at + 3]);
}

const std::array<uint32_t, 256>& CrcTable() {
    // Built once, on the first call. Entry n is what remains after the eight bits of n are shifted
    // out one by one, which lets Crc32 take a whole byte per step.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// A PNG chunk: length, type, data, and the CRC over type and data.
void PutChunk(Bytes& png, const char* type, const Bytes& data) {
    // The length counts the data alone, while the CRC also covers the type. The start is kept as
    // an index because appending can move the buffer.
    Put32BigEndian(png, uint32_t(data.size()));
    const size_t typeAt = png.size();
    PutText(png, type);
    png.insert(png.end(), data.begin(), data.end());
    Put32BigEndian(png, Crc32(png.data() + typeAt, png.size() - typeAt));
}

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kStoredBlockMax = 65535;

bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

}  // namespace

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    const auto& table = CrcTable();
    // Inverting on entry undoes the inversion on exit, so passing an earlier result as `crc`
    // continues it over the next piece of data.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t Adler32(const uint8_t* data, size_t size) {
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < size; ++i) {
        // `a` sums the bytes and `b` the successive values of `a`, so the order of the bytes
        // counts as well. No bytes give 1; a single byte 97 gives 0x00620062.
        a = (a + data[i]) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

Bytes EncodeWave(const Bytes& samples, uint32_t rate) {
    Bytes w;
    const uint32_t dataSize = uint32_t(samples.size());
    const uint32_t pad = dataSize & 1;  // RIFF chunks are word-aligned
    PutText(w, "RIFF");
    // Everything after this field: the WAVE tag, the fmt chunk, and the data chunk with its
    // padding. Three samples give 4 + 24 + 12 = 40, in a file of 48 bytes.
    Put32(w, 4 + (8 + 16) + (8 + dataSize + pad));
    PutText(w, "WAVE");
    PutText(w, "fmt ");
    Put32(w, 16);
    Put16(w, 1);     // PCM
    Put16(w, 1);     // mono
    Put32(w, rate);  // samples per second
    Put32(w, rate);  // bytes per second: one byte a sample
    Put16(w, 1);     // block align
    Put16(w, 8);     // bits per sample
    PutText(w, "data");
    // The padding byte is left out here, though the RIFF size above includes it.
    Put32(w, dataSize);
    w.insert(w.end(), samples.begin(), samples.end());
    // Padded at the silence level, not with 0, which would be the lowest sample value.
    if (pad) w.push_back(0x80);
    return w;
}

Bytes EncodePng(const Image& image) {
    Bytes png(std::begin(kPngSignature), std::end(kPngSignature));

    Bytes header;
    Put32BigEndian(header, uint32_t(image.width));
    Put32BigEndian(header, uint32_t(image.height));
    header.push_back(8);  // bits per channel
    header.push_back(6);  // RGBA
    header.push_back(0);  // deflate
    header.push_back(0);  // adaptive filtering (every row uses filter 0, none)
    header.push_back(0);  // no interlace
    PutChunk(png, "IHDR", header);

    Bytes raw;
    raw.reserve(size_t(image.height) * (1 + 4 * size_t(image.width)));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < image.width; ++x) {
            const uint32_t c = image.At(x, y);
            // Pixels are kept as ARGB, so alpha moves from the top byte to the end.
            raw.push_back(uint8_t(c >> 16));
            raw.push_back(uint8_t(c >> 8));
            raw.push_back(uint8_t(c));
            raw.push_back(uint8_t(c >> 24));
        }
    }

    Bytes zlib = {0x78, 0x01};  // deflate, 32 KB window, no dictionary; 0x7801 % 31 == 0
    size_t at = 0;
    // Stored blocks hold at most 65535 bytes: 70000 bytes become blocks of 65535 and 4465, only
    // the second marked final. Each block starts on a byte boundary, so its three header bits can
    // go out as a whole byte. The loop tests at the end so that a final block is written even
    // without data.
    do {
        const size_t n = std::min(kStoredBlockMax, raw.size() - at);
        const bool last = at + n == raw.size();
        zlib.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00 (stored)
        Put16(zlib, uint32_t(n));
        Put16(zlib, uint32_t(~n & 0xFFFF));
        zlib.insert(zlib.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + n));
        at += n;
    } while (at < raw.size());
    Put32BigEndian(zlib, Adler32(raw.data(), raw.size()));
    PutChunk(png, "IDAT", zlib);

    PutChunk(png, "IEND", {});
    return png;
}

namespace {

int Paeth(int a, int b, int c) {
    // Picks the neighbour closest to a + b - c, ties going to a, then b. With a = 10, b = 20, c =
    // 12 the estimate is 18, the differences are 8, 2 and 6, and b is taken.
    const int p = a + b - c, pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The predictor of filter 1..4 for byte i of a row, from the bytes left (a), above (b) and
// above-left (c).
int Predict(int filter, int a, int b, int c) {
    // Shared by encoder and decoder, which must predict exactly alike. The average is taken in
    // int, so a + b does not wrap at 256. Filter 0 reaches the default and predicts nothing.
    switch (filter) {
        case 1: return a;
        case 2: return b;
        case 3: return (a + b) / 2;
        case 4: return Paeth(a, b, c);
        default: return 0;
    }
}

}  // namespace

Bytes EncodePngCompressed(const Image& image) {
    Bytes png(std::begin(kPngSignature), std::end(kPngSignature));
    Bytes header;
    Put32BigEndian(header, uint32_t(image.width));
    Put32BigEndian(header, uint32_t(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits per channel, RGB, deflate, adaptive filters, no interlace
    PutChunk(png, "IHDR", header);

    const size_t stride = 3 * size_t(image.width);
    // The row above the first counts as zeros, and DecodePng starts the same way.
    Bytes raw, row(stride), above(stride, 0), filtered(stride);
    raw.reserve(size_t(image.height) * (1 + stride));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint32_t c = image.At(x, y);
            row[3 * size_t(x)] = uint8_t(c >> 16);
            row[3 * size_t(x) + 1] = uint8_t(c >> 8);
            row[3 * size_t(x) + 2] = uint8_t(c);
        }
        // The filter whose residuals, read as signed bytes, are smallest in sum.
        int best = 0;
        // Negative means that no filter has been tried yet.
        long bestSum = -1;
        Bytes bestRow;
        for (int filter = 0; filter <= 4; ++filter) {
            long sum = 0;
            for (size_t i = 0; i < stride; ++i) {
                // Three bytes back is the same channel of the pixel to the left; the first pixel
                // has zeros there.
                const int a = i >= 3 ? row[i - 3] : 0, c = i >= 3 ? above[i - 3] : 0;
                // The difference wraps modulo 256 and the decoder's addition wraps it back. A
                // residual of -1 is stored as 255 and adds 1 to the sum.
                filtered[i] = uint8_t(row[i] - Predict(filter, a, above[i], c));
                sum += filtered[i] < 128 ? filtered[i] : 256 - filtered[i];
            }
            // On equal sums the lower filter number stays. The row is copied because `filtered` is
            // overwritten by the next filter.
            if (bestSum < 0 || sum < bestSum) {
                best = filter;
                bestSum = sum;
                bestRow = filtered;
            }
        }
        raw.push_back(uint8_t(best));
        raw.insert(raw.end(), bestRow.begin(), bestRow.end());
        // The unfiltered bytes, since the decoder predicts from rows it has already restored.
        above = row;
    }

    Bytes zlib = {0x78, 0x01};
    const Bytes stream = Deflate(raw);
    zlib.insert(zlib.end(), stream.begin(), stream.end());
    // Taken over the filtered rows before compression, which is what the decoder has after
    // Inflate.
    Put32BigEndian(zlib, Adler32(raw.data(), raw.size()));
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", {});
    return png;
}

// `out` is assigned only after every check has passed, so a failure leaves the caller's image as
// it was.
bool DecodePng(const Bytes& file, Image& out, std::string* error) {
    if (file.size() < 8 || !std::equal(std::begin(kPngSignature), std::end(kPngSignature), file.begin()))
        return Fail(error, "no PNG signature");

    int width = 0, height = 0, channels = 4;
    Bytes zlib;
    bool ended = false;
    for (size_t at = 8; !ended;) {
        // A chunk takes 12 bytes besides its data: length, type and CRC. With this test passed,
        // the subtraction below cannot wrap, and the length is compared without an addition that
        // could overflow.
        if (at + 12 > file.size()) return Fail(error, "truncated chunk");
        const uint32_t length = Get32BigEndian(file, at);
        if (length > file.size() - at - 12) return Fail(error, "chunk longer than the file");
        const std::string type(file.begin() + std::ptrdiff_t(at + 4), file.begin() + std::ptrdiff_t(at + 8));
        const uint8_t* data = file.data() + at + 8;
        if (Crc32(file.data() + at + 4, length + 4) != Get32BigEndian(file, at + 8 + length))
            return Fail(error, "bad chunk CRC");
        if (type == "IHDR") {
            if (length != 13) return Fail(error, "bad IHDR");
            width = int(Get32BigEndian(file, at + 8));
            height = int(Get32BigEndian(file, at + 12));
            if (data[8] != 8 || (data[9] != 6 && data[9] != 2) || data[10] != 0 || data[11] != 0 || data[12] != 0)
                return Fail(error, "not 8-bit RGB or RGBA without interlace");
            channels = data[9] == 6 ? 4 : 3;
            // A size too large for int turns negative and is refused here too. The limit of 4096
            // also bounds the memory for the image.
            if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return Fail(error, "bad size");
        } else if (type == "IDAT") {
            // Several IDAT chunks form one zlib stream, so they are joined before anything is
            // decoded.
            zlib.insert(zlib.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    // IHDR accepts only positive sizes, so a width of 0 means that none was read.
    if (width == 0) return Fail(error, "no IHDR");

    // zlib header, deflate blocks, Adler-32.
    if (zlib.size() < 6 || (zlib[0] & 0x0F) != 8 || ((zlib[0] << 8) | zlib[1]) % 31 != 0)
        return Fail(error, "bad zlib header");
    Bytes raw;
    size_t at = 2;
    if (!Inflate(zlib, at, raw)) return Fail(error, "bad deflate data");
    // Inflate leaves `at` just behind the deflate data, where exactly the four checksum bytes must
    // remain.
    if (at + 4 != zlib.size() || Get32BigEndian(zlib, at) != Adler32(raw.data(), raw.size()))
        return Fail(error, "bad Adler-32");

    const size_t bytes = size_t(channels) * size_t(width);
    const size_t stride = 1 + bytes;
    // This check lets the loops below read each row without testing bounds again.
    if (raw.size() != stride * size_t(height)) return Fail(error, "wrong amount of image data");
    Image img(width, height);
    Bytes row(bytes), above(bytes, 0);
    for (int y = 0; y < height; ++y) {
        const uint8_t* line = raw.data() + size_t(y) * stride;
        const int filter = line[0];
        if (filter > 4) return Fail(error, "unknown filter");
        for (size_t i = 0; i < bytes; ++i) {
            const size_t n = size_t(channels);
            const int a = i >= n ? row[i - n] : 0, c = i >= n ? above[i - n] : 0;
            // Runs from left to right because the prediction uses bytes of this row that are
            // already restored.
            row[i] = uint8_t(line[1 + i] + Predict(filter, a, above[i], c));
        }
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = row.data() + size_t(channels) * size_t(x);
            img.At(x, y) = Argb(channels == 4 ? p[3] : 255, p[0], p[1], p[2]);
        }
        above = row;
    }
    out = std::move(img);
    return true;
}

Image Enlarge(const Image& image, int factor) {
    Image big(image.width * factor, image.height * factor);
    for (int y = 0; y < big.height; ++y) {
        for (int x = 0; x < big.width; ++x) {
            const uint32_t c = image.At(x / factor, y / factor);
            // The squares are 8 pixels of the enlarged picture, whatever the factor.
            const int back = ((x / 8 + y / 8) & 1) ? 0x99 : 0xCC;
            const int a = AlphaOf(c);
            // The 127 rounds to the nearest value: channel 200 at alpha 128 over 204 gives 51635 /
            // 255 = 202. Full alpha returns the channel unchanged.
            auto mix = [&](int channel) { return (channel * a + back * (255 - a) + 127) / 255; };
            big.At(x, y) = Argb(255, mix(int(c >> 16) & 0xFF), mix(int(c >> 8) & 0xFF), mix(int(c) & 0xFF));
        }
    }
    return big;
}

}  // namespace assetgen
