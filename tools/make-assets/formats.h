// The two file formats the generator writes: 8-bit mono PCM WAVE and RGBA PNG.
// Plain C++ with no library: the PNG holds its image in stored (uncompressed) deflate blocks,
// or for the large pictures in a compressed block of our own deflate (deflate.h); DecodePng
// reads back both forms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

using Bytes = std::vector<uint8_t>;

// An image with straight (non-premultiplied) alpha: 0xAARRGGBB, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Image() = default;
    Image(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
    uint32_t& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

constexpr uint32_t Argb(int a, int r, int g, int b) {
    return (uint32_t(a & 0xFF) << 24) | (uint32_t(r & 0xFF) << 16) | (uint32_t(g & 0xFF) << 8) | uint32_t(b & 0xFF);
}
constexpr int AlphaOf(uint32_t c) { return int(c >> 24); }

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, size_t size);

// A complete RIFF WAVE file: PCM, one channel, 8 bits unsigned, 128 is silence.
Bytes EncodeWave(const Bytes& samples, uint32_t rate);

// A complete PNG file, colour type 6 (RGBA), 8 bits per channel, no interlace.
Bytes EncodePng(const Image& image);

// A complete PNG file, colour type 2 (RGB, no alpha), each row with the filter that suits it,
// compressed: for the pictures too large to keep uncompressed.
Bytes EncodePngCompressed(const Image& image);

// Reads a PNG as the two encoders write it (8-bit RGBA or RGB, any filter, stored or fixed-code
// deflate blocks). Answers false, with the reason in *error, for anything else or a damaged file.
bool DecodePng(const Bytes& file, Image& out, std::string* error = nullptr);

// Every pixel repeated `factor` times in both directions, over a grey checkerboard
// where the image is transparent, so that the edges of pixel art can be judged.
Image Enlarge(const Image& image, int factor);

}  // namespace assetgen
