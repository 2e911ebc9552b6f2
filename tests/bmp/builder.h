// Builds small BMP files byte by byte for the codec tests.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct BmpBuilder {
    uint32_t headerSize = 40;  // 12 writes the OS/2 1.x layout (16-bit sizes, 3-byte palette entries)
    int32_t width = 1;
    int32_t height = 1;
    uint16_t planes = 1;
    uint16_t bitCount = 24;
    uint32_t compression = 0;
    uint32_t imageSize = 0;
    uint32_t clrUsed = 0;
    std::vector<uint32_t> palette;  // 0x00RRGGBB
    std::vector<uint32_t> masks;    // after a 40-byte header, or inside a longer one
    std::vector<uint8_t> data;      // pixel data as stored
    std::optional<uint32_t> offBits;

    std::vector<uint8_t> bytes() const {
        auto p16 = [](std::vector<uint8_t>& to, uint32_t x) {
            to.push_back(static_cast<uint8_t>(x));
            to.push_back(static_cast<uint8_t>(x >> 8));
        };
        auto p32 = [&](std::vector<uint8_t>& to, uint32_t x) {
            p16(to, x & 0xFFFF);
            p16(to, x >> 16);
        };
        const bool core = headerSize == 12;
        const size_t entry = core ? 3 : 4;
        const bool masksInHeader = headerSize >= 52;
        const size_t afterHeader = 14 + headerSize + (masksInHeader ? 0 : masks.size() * 4);
        const uint32_t off = offBits.value_or(static_cast<uint32_t>(afterHeader + palette.size() * entry));

        std::vector<uint8_t> h;  // the info header after its size field
        if (core) {
            p16(h, static_cast<uint32_t>(width));
            p16(h, static_cast<uint32_t>(height));
            p16(h, planes);
            p16(h, bitCount);
        } else {
            p32(h, static_cast<uint32_t>(width));
            p32(h, static_cast<uint32_t>(height));
            p16(h, planes);
            p16(h, bitCount);
            p32(h, compression);
            p32(h, imageSize);
            p32(h, 2835);
            p32(h, 2835);
            p32(h, clrUsed);
            p32(h, 0);
            if (masksInHeader)
                for (uint32_t m : masks) p32(h, m);
            h.resize(headerSize - 4, 0);  // shorter headers are cut, longer ones padded with zeros
        }

        std::vector<uint8_t> v = {'B', 'M'};
        p32(v, 0);  // file size: readers must not rely on it
        p32(v, 0);
        p32(v, off);
        p32(v, headerSize);
        v.insert(v.end(), h.begin(), h.end());
        if (!masksInHeader)
            for (uint32_t m : masks) p32(v, m);
        for (uint32_t c : palette) {
            v.push_back(static_cast<uint8_t>(c));
            v.push_back(static_cast<uint8_t>(c >> 8));
            v.push_back(static_cast<uint8_t>(c >> 16));
            if (!core) v.push_back(0);
        }
        if (v.size() < off) v.resize(off, 0xEE);  // a gap before the pixels
        v.insert(v.end(), data.begin(), data.end());
        return v;
    }
};
