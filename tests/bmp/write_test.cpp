// Writing 24-bit BMP and reading it back.
#include <gtest/gtest.h>

#include <vector>

#include "platform/bmp/bmp.h"
#include "tests/support/imagenes.h"

namespace {

uint32_t Le32(const std::vector<uint8_t>& v, size_t at) {
    return v[at] | (v[at + 1] << 8) | (v[at + 2] << 16) | (static_cast<uint32_t>(v[at + 3]) << 24);
}

TEST(BmpWrite, RoundTripKeepsEveryPixel) {
    // Widths 1 to 4 give every amount of row padding.
    for (int w : {1, 2, 3, 4, 5, 127}) {
        const Picture p = ImagenAlAzar(w, 3, static_cast<unsigned>(w));
        const auto file = EncodeBmp(p);
        Picture back;
        ASSERT_EQ(DecodeBmp(file.data(), file.size(), back), BmpStatus::Ok) << w;
        EXPECT_EQ(back.width, w);
        EXPECT_EQ(back.height, 3);
        EXPECT_EQ(back.pixels, p.pixels) << w;
    }
}

TEST(BmpWrite, HeaderIsPlain24BitBottomUp) {
    Picture p;
    p.width = 3;
    p.height = 2;
    p.pixels = {0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C, 0xFF0D0E0F, 0xFF101112};
    const auto f = EncodeBmp(p);
    const size_t stride = 12;  // 9 bytes padded to 4
    ASSERT_EQ(f.size(), 54 + 2 * stride);
    EXPECT_EQ(f[0], 'B');
    EXPECT_EQ(f[1], 'M');
    EXPECT_EQ(Le32(f, 2), f.size());
    EXPECT_EQ(Le32(f, 10), 54u);
    EXPECT_EQ(Le32(f, 14), 40u);
    EXPECT_EQ(Le32(f, 18), 3u);
    EXPECT_EQ(Le32(f, 22), 2u);  // positive height: bottom-up
    EXPECT_EQ(f[26] | (f[27] << 8), 1);
    EXPECT_EQ(f[28] | (f[29] << 8), 24);
    EXPECT_EQ(Le32(f, 30), 0u);
    EXPECT_EQ(Le32(f, 34), 2 * stride);
    EXPECT_EQ(Le32(f, 38), 2835u);
    // The first stored row is the bottom one, blue first; padding bytes are zero.
    const std::vector<uint8_t> firstRow(f.begin() + 54, f.begin() + 54 + stride);
    EXPECT_EQ(firstRow, (std::vector<uint8_t>{0x0C, 0x0B, 0x0A, 0x0F, 0x0E, 0x0D, 0x12, 0x11, 0x10, 0, 0, 0}));
}

TEST(BmpWrite, EmptyOrInconsistentPictureWritesNothing) {
    EXPECT_TRUE(EncodeBmp(Picture{}).empty());
    Picture p;
    p.width = 2;
    p.height = 2;
    p.pixels.assign(3, 0);  // one pixel short
    EXPECT_TRUE(EncodeBmp(p).empty());
}

}  // namespace
