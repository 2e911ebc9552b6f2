// Fuzzes the BMP decoder: any input is decoded or refused, never read out of bounds; a decoded
// picture is whole and opaque, and survives writing and reading back unchanged; read row by row
// it is the same picture, every row once.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/bmp/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Smaller limits than the game's keep every run fast (a few bytes of RLE can claim the
    // whole limit, and every pixel is decoded twice); the decoder's paths are the same.
    const BmpLimits limits{4096, 1 << 18};
    BmpInfo header;
    const BmpStatus headerStatus = ReadBmpHeader(data, size, header, limits);
    Picture pic;
    BmpInfo info;
    const BmpStatus status = DecodeBmp(data, size, pic, &info, limits);

    // The headers alone decide every answer but one: uncompressed pixels cut short.
    if (status != headerStatus && !(headerStatus == BmpStatus::Ok && status == BmpStatus::Corrupt)) abort();
    if (status == BmpStatus::Embedded && info.embeddedOffset + info.embeddedLength > size) abort();
    if (status != BmpStatus::Ok) {
        if (!pic.pixels.empty()) abort();
        return 0;
    }
    if (pic.width != info.width || pic.height != info.height || pic.width <= 0 || pic.height <= 0) abort();
    if (pic.pixels.size() != static_cast<size_t>(pic.width) * pic.height) abort();
    for (uint32_t p : pic.pixels)
        if ((p >> 24) != 0xFF) abort();

    // Row by row, from the same bytes: the same answer for uncompressed data, the same rows.
    BmpRowDecoder rows;
    const BmpStatus rowStatus = rows.Open(data, size, size, limits);
    const bool rle = info.compression == 1 || info.compression == 2;
    if (rle ? rowStatus != BmpStatus::Unsupported : rowStatus != BmpStatus::Ok) abort();
    if (rle) {
        std::vector<bool> seen(static_cast<size_t>(pic.height), false);
        if (DecodeBmpRleRows(
                data, size,
                [&](int y, const uint32_t* row) {
                    if (y < 0 || y >= pic.height || seen[static_cast<size_t>(y)]) abort();
                    seen[static_cast<size_t>(y)] = true;
                    if (std::memcmp(row, pic.pixels.data() + static_cast<size_t>(y) * pic.width,
                                    static_cast<size_t>(pic.width) * 4) != 0)
                        abort();
                },
                nullptr, limits) != BmpStatus::Ok)
            abort();
        for (bool s : seen)
            if (!s) abort();
    } else {
        std::vector<uint32_t> row(static_cast<size_t>(pic.width));
        for (int y = 0; y < pic.height; ++y) {
            if (rows.RowOffset(y) + rows.RowBytes() > size) abort();
            rows.DecodeRow(data + rows.RowOffset(y), row.data());
            if (std::memcmp(row.data(), pic.pixels.data() + static_cast<size_t>(y) * pic.width, row.size() * 4) != 0)
                abort();
        }
    }

    const std::vector<uint8_t> file = EncodeBmp(pic);
    Picture back;
    if (DecodeBmp(file.data(), file.size(), back, nullptr, limits) != BmpStatus::Ok || back.pixels != pic.pixels)
        abort();
    return 0;
}
