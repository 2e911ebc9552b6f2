// Pixel decoding: palettes, bit masks, row order and padding, RLE streams, cut files.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "bmp/builder.h"
#include "platform/bmp/bmp.h"

namespace {

// Decodes small BMP files whose stored bytes are written out by hand and compares the resulting
// pixels with expected 0xAARRGGBB values. A test fills a BmpBuilder, Decode turns it into a
// Picture and checks the status, and Rows splits the pixels where a table lists them by row.
// Expected colours of indexed pictures go through P, so the tables can speak of palette indices.
// Stored rows run bottom first unless the height is negative, while expected rows run top first.
constexpr uint32_t kBlack = 0xFF000000;

// A wrong status is reported but does not stop the test; the picture is returned in either case.
Picture Decode(const BmpBuilder& b, BmpStatus expected = BmpStatus::Ok) {
    const auto file = b.bytes();
    Picture pic;
    EXPECT_EQ(DecodeBmp(file.data(), file.size(), pic), expected);
    return pic;
}

// Rows of a picture as strings of hex colours, top row first, for readable failures.
std::vector<std::vector<uint32_t>> Rows(const Picture& p) {
    // Slices the flat pixel vector at multiples of the width, which relies on decoded rows lying
    // top first with no padding between them.
    std::vector<std::vector<uint32_t>> rows;
    for (int y = 0; y < p.height; ++y)
        rows.emplace_back(p.pixels.begin() + y * p.width, p.pixels.begin() + (y + 1) * p.width);
    return rows;
}

const std::vector<uint32_t> kPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x808080,
                                        0x123456, 0xABCDEF, 0x111111, 0x222222, 0x333333, 0x444444,
                                        0x555555, 0x666666, 0x777777, 0x888888};
// Palette entries carry no alpha, decoded pixels do. There is no bounds check: i must be 0 to 15.
uint32_t P(int i) { return 0xFF000000 | kPalette[i]; }

TEST(BmpPalette, IndexedDepthsBottomUpWithPadding) {
    struct Case {
        uint16_t bits;
        std::vector<uint8_t> data;  // 2 rows of 5 pixels, bottom row first, padded to 4 bytes
    };
    // Bottom row: 1 0 1 0 1; top row: 0 1 1 0 0 (for 1 bit). Deeper pictures use other indices.
    const Case cases[] = {
        {1, {0xA8, 0, 0, 0, 0x60, 0, 0, 0}},
        {2, {0x12, 0xC0, 0, 0, 0x03, 0x80, 0, 0}},       // bottom 0 1 0 2 3, top 0 0 0 3 2
        {4, {0x1F, 0x2E, 0x30, 0, 0x45, 0x67, 0x80, 0}},  // bottom 1 15 2 14 3, top 4 5 6 7 8
        {8, {1, 15, 2, 14, 3, 0, 0, 0, 4, 5, 6, 7, 8, 0, 0, 0}},
    };
    // Listed top row first, the reverse of the data. The leftmost pixel sits in the highest bits:
    // 0x12, 0xC0 at 2 bits is 00 01 00 10, 11, so the bottom row is 0 1 0 2 3.
    const std::vector<std::vector<int>> expected[] = {
        {{0, 1, 1, 0, 0}, {1, 0, 1, 0, 1}},
        {{0, 0, 0, 3, 2}, {0, 1, 0, 2, 3}},
        {{4, 5, 6, 7, 8}, {1, 15, 2, 14, 3}},
        {{4, 5, 6, 7, 8}, {1, 15, 2, 14, 3}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        BmpBuilder b;
        b.width = 5;
        b.height = 2;
        b.bitCount = cases[i].bits;
        // Gives 2, 4, 16 and 16 entries. At 8 bits that is fewer than the 256 possible, which is
        // enough because the data uses indices up to 15.
        b.palette.assign(kPalette.begin(), kPalette.begin() + (1 << std::min<int>(cases[i].bits, 4)));
        b.data = cases[i].data;
        const Picture pic = Decode(b);
        std::vector<std::vector<uint32_t>> want;
        for (const auto& row : expected[i]) {
            want.emplace_back();
            for (int idx : row) want.back().push_back(P(idx));
        }
        EXPECT_EQ(Rows(pic), want) << cases[i].bits << " bits";
    }
}

TEST(BmpPalette, TopDownRowsComeFirst) {
    BmpBuilder b;
    b.width = 1;
    b.height = -3;
    b.bitCount = 8;
    b.palette = kPalette;
    b.data = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
    EXPECT_EQ(Decode(b).pixels, (std::vector<uint32_t>{P(1), P(2), P(3)}));
}

TEST(BmpPalette, Os2CoreHeaderHasThreeByteEntries) {
    BmpBuilder b;
    b.headerSize = 12;
    b.width = 2;
    b.height = 1;
    b.bitCount = 4;
    b.palette.assign(kPalette.begin(), kPalette.end());
    // The high nibble is the left pixel. Reading the 3-byte entries as 4-byte ones would shift the
    // colours of 6 and 7.
    b.data = {0x67, 0, 0, 0};
    EXPECT_EQ(Decode(b).pixels, (std::vector<uint32_t>{P(6), P(7)}));
}

// Entries the file does not hold are black: a palette cut by the pixel offset, a declared
// count shorter than the indices used, and a declared count far beyond 256.
TEST(BmpPalette, MissingEntriesAreBlack) {
    BmpBuilder b;
    b.width = 4;
    b.height = 1;
    b.bitCount = 8;
    b.data = {0, 1, 2, 3};

    b.palette = {0x0000FF, 0x00FF00, 0xFF0000};
    // Three entries are stored but two declared, so index 2 must be black although its colour is
    // in the file.
    b.clrUsed = 2;
    EXPECT_EQ(Decode(b).pixels, (std::vector<uint32_t>{0xFF0000FF, 0xFF00FF00, kBlack, kBlack}));

    b.clrUsed = 0;  // 256 declared, 3 present before the pixels
    EXPECT_EQ(Decode(b).pixels, (std::vector<uint32_t>{0xFF0000FF, 0xFF00FF00, 0xFFFF0000, kBlack}));

    // Must give the same as a count of 0: the entries present before the pixels bound what is
    // read.
    b.clrUsed = 305402420;
    EXPECT_EQ(Decode(b).pixels, (std::vector<uint32_t>{0xFF0000FF, 0xFF00FF00, 0xFFFF0000, kBlack}));

    b.palette.clear();  // no palette at all
    EXPECT_EQ(Decode(b).pixels, (std::vector<uint32_t>(4, kBlack)));
}

TEST(BmpPalette, GapBeforeThePixelsIsNotPalette) {
    BmpBuilder b;
    b.width = 2;
    b.height = 1;
    b.bitCount = 8;
    b.palette = {0x112233, 0x445566};
    b.clrUsed = 2;
    b.offBits = 54 + 8 + 40;  // the builder fills the gap with 0xEE
    // Index 2 lies in the gap just behind the palette; taken as an entry it would come out as
    // 0xFFEEEEEE instead of black.
    b.data = {1, 2, 0, 0};
    EXPECT_EQ(Decode(b).pixels, (std::vector<uint32_t>{0xFF445566, kBlack}));
}

struct MaskCase {
    const char* name;
    uint16_t bits;
    std::vector<uint32_t> masks;  // empty: the defaults of an uncompressed picture
    uint32_t value;
    uint32_t expected;
};

// Channels of any width are scaled as v * 255 / max, rounded.
const MaskCase kMaskCases[] = {
    {"555 default white", 16, {}, 0x7FFF, 0xFFFFFFFF},
    {"555 default red", 16, {}, 0x7C00, 0xFFFF0000},
    {"555 top bit ignored", 16, {}, 0x8000, kBlack},
    {"555 half rounds up", 16, {}, 16 << 10, 0xFF840000},  // 16 * 255 / 31 = 131.6
    {"565 green", 16, {0xF800, 0x07E0, 0x001F}, 0x07E0, 0xFF00FF00},
    {"565 mid", 16, {0xF800, 0x07E0, 0x001F}, (1 << 11) | (1 << 5) | 1, 0xFF080408},
    {"231", 16, {0x0030, 0x000E, 0x0001}, 0x0010 | 0x0006 | 1, 0xFF556DFF},  // 1/3, 3/7, 1/1
    {"4444 ignores alpha", 16, {0x0F00, 0x00F0, 0x000F}, 0xF8C3, 0xFF88CC33},
    {"880 no blue", 16, {0xFF00, 0x00FF, 0}, 0x1234, 0xFF123400},
    {"32 default", 32, {}, 0xAA123456, 0xFF123456},
    {"32 xbgr", 32, {0x000000FF, 0x0000FF00, 0x00FF0000}, 0x00123456, 0xFF563412},
    {"10-bit channels", 32, {0x3FF00000, 0x000FFC00, 0x000003FF}, (1023u << 20) | (512u << 10) | 1u, 0xFFFF8000},
    {"11-11-10", 32, {0xFFE00000, 0x001FFC00, 0x000003FF}, (2047u << 21) | (0u << 10) | 1023u, 0xFFFF00FF},
    {"mask with a hole", 32, {0x00FF00FF, 0x0000FF00, 0}, 0x00FF00FF, 0xFFFF0000},
};

class MaskTest : public testing::TestWithParam<MaskCase> {};

// In the "565 mid" case red is 1 of 31, 255 / 31 = 8.2, so 8; green is 1 of 63, 4.05, so 4; blue
// is 8 again, which gives 0xFF080408.
TEST_P(MaskTest, ChannelScaledToEightBits) {
    const MaskCase& c = GetParam();
    // The builder puts masks behind the 40-byte header but inside the 56- and 124-byte ones. The
    // pixel must come out the same from both places.
    for (uint32_t headerSize : {40u, 56u, 124u}) {
        BmpBuilder b;
        b.headerSize = headerSize;
        b.width = 1;
        b.height = 1;
        b.bitCount = c.bits;
        if (!c.masks.empty()) {
            b.compression = 3;
            b.masks = c.masks;
            if (headerSize >= 56) b.masks.push_back(0);  // the alpha mask slot
        }
        // Little-endian, low byte first. A 16-bit pixel uses the first two bytes, and the other
        // two serve as the row's padding.
        for (int i = 0; i < 4; ++i) b.data.push_back(static_cast<uint8_t>(c.value >> (8 * i)));
        const Picture pic = Decode(b);
        ASSERT_EQ(pic.pixels.size(), 1u);
        EXPECT_EQ(pic.pixels[0], c.expected) << std::hex << pic.pixels[0] << " header " << std::dec << headerSize;
    }
}

INSTANTIATE_TEST_SUITE_P(Bmp, MaskTest, testing::ValuesIn(kMaskCases), [](const auto& p) {
    std::string n;
    for (const char* c = p.param.name; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return n;
});

TEST(BmpMasks, AlphaBitfieldsCarryFourMasks) {
    BmpBuilder b;
    b.width = 1;
    b.height = 1;
    b.bitCount = 32;
    b.compression = 6;
    b.masks = {0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF};
    // Read as 0x33221180, so the masks pick red 0x11, green 0x22 and blue 0x33. The alpha of 0x80
    // is dropped and the pixel is opaque.
    b.data = {0x80, 0x11, 0x22, 0x33};
    EXPECT_EQ(Decode(b).pixels, (std::vector<uint32_t>{0xFF112233}));
}

TEST(BmpDirect, Rgb24RowsArePaddedAndBottomUp) {
    BmpBuilder b;
    b.width = 1;
    b.height = 2;
    b.data = {0x01, 0x02, 0x03, 0, 0x0A, 0x0B, 0x0C, 0};
    EXPECT_EQ(Decode(b).pixels, (std::vector<uint32_t>{0xFF0C0B0A, 0xFF030201}));
}

TEST(BmpTruncation, LastRowMayLackItsPaddingButNoPixel) {
    BmpBuilder b;
    b.width = 1;
    b.height = 2;
    b.data = {0x01, 0x02, 0x03, 0, 0x0A, 0x0B, 0x0C};
    EXPECT_EQ(Decode(b).pixels, (std::vector<uint32_t>{0xFF0C0B0A, 0xFF030201}));
    // Removes the red byte of the top row's pixel, where the missing byte before was just padding.
    b.data.pop_back();
    Decode(b, BmpStatus::Corrupt);
}

// RLE: the picture starts at index 0; every pixel the stream skips or never reaches keeps it.
struct RleCase {
    const char* name;
    uint16_t bits;
    int width, height;
    std::vector<uint8_t> stream;
    std::vector<std::vector<int>> rows;  // palette indices, top row first
};

// A pair is a count and a value. After a zero, 0 ends the line, 1 ends the picture, 2 moves by the
// next two bytes, and 3 or more starts that many literal pixels, padded to an even number of
// bytes. In "delta skips pixels", 1 1 draws at x 0 of the bottom row, 0 2 2 1 moves from x 1 to x
// 3 one row up, and 1 3 draws there.
const RleCase kRleCases[] = {
    {"runs and line ends", 8, 4, 2, {2, 1, 2, 2, 0, 0, 4, 3, 0, 1}, {{3, 3, 3, 3}, {1, 1, 2, 2}}},
    {"run past the edge is clipped", 8, 3, 2, {5, 1, 0, 0, 1, 2, 0, 1}, {{2, 0, 0}, {1, 1, 1}}},
    {"delta skips pixels", 8, 4, 3, {1, 1, 0, 2, 2, 1, 1, 3, 0, 1}, {{0, 0, 0, 0}, {0, 0, 0, 3}, {1, 0, 0, 0}}},
    {"delta beyond the picture ends it", 8, 2, 2, {1, 1, 0, 2, 0, 9, 1, 2, 0, 1}, {{0, 0}, {1, 0}}},
    {"literal with padding", 8, 4, 1, {0, 3, 4, 5, 6, 0, 1, 7, 0, 1}, {{4, 5, 6, 7}}},
    {"no end of picture", 8, 2, 2, {2, 5}, {{0, 0}, {5, 5}}},
    {"stream cut inside a literal", 8, 4, 1, {0, 4, 6, 7}, {{6, 7, 0, 0}}},
    {"stream cut inside a delta", 8, 2, 1, {1, 3, 0, 2, 1}, {{3, 0}}},
    {"odd last byte", 8, 2, 1, {1, 3, 0}, {{3, 0}}},
    {"end of picture stops early", 8, 2, 2, {2, 4, 0, 1, 2, 5}, {{0, 0}, {4, 4}}},
    {"rle4 runs alternate nibbles", 4, 5, 1, {5, 0x12, 0, 1}, {{1, 2, 1, 2, 1}}},
    {"rle4 odd literal is padded", 4, 5, 2, {0, 5, 0x34, 0x56, 0x70, 0, 0, 0, 2, 0x66, 0, 1},
     {{6, 6, 0, 0, 0}, {3, 4, 5, 6, 7}}},
    {"rle4 literal past the edge", 4, 2, 1, {0, 4, 0x78, 0x9A}, {{7, 8}}},
};

class RleTest : public testing::TestWithParam<RleCase> {};

TEST_P(RleTest, Decodes) {
    const RleCase& c = GetParam();
    BmpBuilder b;
    b.width = c.width;
    b.height = c.height;
    b.bitCount = c.bits;
    b.compression = c.bits == 8 ? 1 : 2;
    b.palette = kPalette;
    if (c.bits == 4) b.palette.resize(16);
    b.data = c.stream;
    std::vector<std::vector<uint32_t>> want;
    for (const auto& row : c.rows) {
        want.emplace_back();
        for (int idx : row) want.back().push_back(P(idx));
    }
    // Decode expects Ok here even for the cut streams, unlike uncompressed data, where a missing
    // pixel makes the file Corrupt.
    EXPECT_EQ(Rows(Decode(b)), want);
}

INSTANTIATE_TEST_SUITE_P(Bmp, RleTest, testing::ValuesIn(kRleCases), [](const auto& p) {
    std::string n;
    for (const char* c = p.param.name; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return n;
});

// Index 0 fills what the stream never reaches, even when index 0 is not black.
TEST(BmpRle, SkippedPixelsTakePaletteIndexZero) {
    BmpBuilder b;
    b.width = 3;
    b.height = 1;
    b.bitCount = 8;
    b.compression = 1;
    b.palette = {0x00FF00, 0xFF0000};
    // One pixel of index 1, then the end of the picture; the other two are never written.
    b.data = {1, 1, 0, 1};
    EXPECT_EQ(Decode(b).pixels, (std::vector<uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF00FF00}));
}

}  // namespace
