// PNG files written byte by byte for the tests: pictures of millions of black pixels in a few
// kilobytes, and headers that claim a size their data does not hold.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace testpng {

inline uint32_t Crc32(const std::string& s) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char ch : s) c = table[(c ^ ch) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

inline std::string Be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

inline std::string PngChunk(const std::string& type, const std::string& data) {
    return Be32(static_cast<uint32_t>(data.size())) + type + data + Be32(Crc32(type + data));
}

// A PNG of w x h black pixels whose header may claim another size: zlib data of one
// fixed-Huffman block of 258-byte copies, a few kilobytes for millions of pixels.
inline std::string BlackPng(uint32_t w, uint32_t h, uint32_t claimedW = 0, uint32_t claimedH = 0) {
    std::string z = {0x78, 0x01};
    uint64_t bits = 0;
    int nbits = 0;
    auto put = [&](uint32_t value, int count) {  // LSB first
        bits |= uint64_t(value) << nbits;
        nbits += count;
        while (nbits >= 8) {
            z.push_back(static_cast<char>(bits & 0xFF));
            bits >>= 8;
            nbits -= 8;
        }
    };
    auto code = [&](uint32_t c, int len) {  // Huffman codes go most significant bit first
        for (int i = len - 1; i >= 0; --i) put((c >> i) & 1, 1);
    };
    const uint64_t total = uint64_t(h) * (1 + 3 * uint64_t(w));  // a filter byte and RGB per row
    put(1, 1);  // last block
    put(1, 2);  // fixed Huffman codes
    uint64_t literals = 1;
    while ((total - literals) % 258 != 0) ++literals;
    for (uint64_t i = 0; i < literals; ++i) code(0x30, 8);  // literal 0
    for (uint64_t i = 0; i < (total - literals) / 258; ++i) {
        code(0xC5, 8);  // length 258
        code(0, 5);     // distance 1
    }
    code(0, 7);  // end of block
    if (nbits > 0) put(0, 8 - nbits);
    z += Be32((static_cast<uint32_t>(total % 65521) << 16) | 1);  // Adler-32 of zeros

    const std::string header = Be32(claimedW ? claimedW : w) + Be32(claimedH ? claimedH : h) +
                               std::string{8, 2, 0, 0, 0};  // 8-bit RGB
    return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", z) +
           PngChunk("IEND", "");
}

}  // namespace testpng
