// Header parsing: which files the codec accepts, refuses, or hands on as embedded PNG/JPEG.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>

#include "bmp/builder.h"
#include "platform/bmp/bmp.h"

namespace {

// A 2 x 2 24-bit picture: two rows of 6 bytes padded to 8.
BmpBuilder Rgb24() {
    // Feeds hand-built BMP files to ReadBmpHeader and DecodeBmp and checks the status that comes
    // back. Most cases start from the valid picture made here and spoil or vary one property
    // through With, so that the status can be traced to that change. The table runs through both
    // functions, which must agree; the separate tests look at what the parser reports in BmpInfo
    // and at the size limits, both the built-in ones and those a caller passes.
    BmpBuilder b;
    b.width = 2;
    b.height = 2;
    b.data.assign(16, 0x40);
    return b;
}

struct HeaderCase {
    const char* name;
    // A function rather than the bytes, so that a file is built when its test runs and not while
    // the table is initialised.
    std::function<std::vector<uint8_t>()> file;
    // Expected from the header parser and from the full decoder alike.
    BmpStatus status;
};

// Applies change to a fresh valid picture before the bytes are laid out, so offsets and header
// layout follow the changed fields. Cases that must contradict the layout edit the finished bytes
// instead.
std::vector<uint8_t> With(std::function<void(BmpBuilder&)> change) {
    BmpBuilder b = Rgb24();
    change(b);
    return b.bytes();
}

// The byte edits hit fixed, little-endian fields: v[10] starts the pixel offset and v[14] the
// header size. Writing 0x88, 0x13 gives the offset 0x1388 = 5000, past the end of a file of 54 +
// 16 = 70 bytes; 0xFF, 0xFF gives a header size of 65535. A cut at 17 bytes falls inside the
// header size field, one at 40 inside the info header, which ends at 54. Both still begin with BM,
// so they are Corrupt and not NotBmp.
const HeaderCase kHeaderCases[] = {
    {"empty", [] { return std::vector<uint8_t>{}; }, BmpStatus::NotBmp},
    {"one byte", [] { return std::vector<uint8_t>{'B'}; }, BmpStatus::NotBmp},
    {"bitmap array", [] { auto v = Rgb24().bytes(); v[1] = 'A'; return v; }, BmpStatus::NotBmp},
    {"png signature", [] { return std::vector<uint8_t>{0x89, 'P', 'N', 'G', 13, 10, 26, 10}; }, BmpStatus::NotBmp},
    {"cut in the file header", [] { auto v = Rgb24().bytes(); v.resize(17); return v; }, BmpStatus::Corrupt},
    {"cut in the info header", [] { auto v = Rgb24().bytes(); v.resize(40); return v; }, BmpStatus::Corrupt},
    {"plain 40-byte header", [] { return Rgb24().bytes(); }, BmpStatus::Ok},
    {"OS/2 1.x header", [] { return With([](BmpBuilder& b) { b.headerSize = 12; }); }, BmpStatus::Ok},
    {"OS/2 2.x 16-byte header", [] { return With([](BmpBuilder& b) { b.headerSize = 16; }); }, BmpStatus::Ok},
    {"OS/2 2.x 64-byte header", [] { return With([](BmpBuilder& b) { b.headerSize = 64; }); }, BmpStatus::Ok},
    {"V4 header", [] { return With([](BmpBuilder& b) { b.headerSize = 108; }); }, BmpStatus::Ok},
    {"V5 header", [] { return With([](BmpBuilder& b) { b.headerSize = 124; }); }, BmpStatus::Ok},
    {"header size 66", [] { return With([](BmpBuilder& b) { b.headerSize = 66; }); }, BmpStatus::Corrupt},
    {"header size 8", [] { return With([](BmpBuilder& b) { b.headerSize = 8; }); }, BmpStatus::Corrupt},
    {"header longer than the file",
     [] { auto v = Rgb24().bytes(); v[14] = 0xFF; v[15] = 0xFF; return v; }, BmpStatus::Corrupt},
    {"zero width", [] { return With([](BmpBuilder& b) { b.width = 0; }); }, BmpStatus::Corrupt},
    {"negative width", [] { return With([](BmpBuilder& b) { b.width = -2; }); }, BmpStatus::Corrupt},
    {"zero height", [] { return With([](BmpBuilder& b) { b.height = 0; }); }, BmpStatus::Corrupt},
    {"two planes", [] { return With([](BmpBuilder& b) { b.planes = 2; }); }, BmpStatus::Corrupt},
    {"3 bits per pixel", [] { return With([](BmpBuilder& b) { b.bitCount = 3; }); }, BmpStatus::Corrupt},
    {"64 bits per pixel", [] { return With([](BmpBuilder& b) { b.bitCount = 64; }); }, BmpStatus::Unsupported},
    {"OS/2 Huffman 1D",
     [] { return With([](BmpBuilder& b) { b.headerSize = 64, b.bitCount = 1, b.compression = 3; }); },
     BmpStatus::Unsupported},
    {"OS/2 RLE24", [] { return With([](BmpBuilder& b) { b.headerSize = 64, b.compression = 4; }); },
     BmpStatus::Unsupported},
    {"CMYK", [] { return With([](BmpBuilder& b) { b.compression = 11; }); }, BmpStatus::Unsupported},
    {"bit fields on 24 bits", [] { return With([](BmpBuilder& b) { b.compression = 3, b.masks = {0xFF0000, 0xFF00, 0xFF}; }); },
     BmpStatus::Unsupported},
    {"bit fields on 8 bits", [] { return With([](BmpBuilder& b) { b.bitCount = 8, b.compression = 3, b.masks = {0xE0, 0x1C, 0x3}; }); },
     BmpStatus::Corrupt},
    {"RLE8 on 4 bits", [] { return With([](BmpBuilder& b) { b.bitCount = 4, b.compression = 1; }); }, BmpStatus::Corrupt},
    {"RLE4 on 8 bits", [] { return With([](BmpBuilder& b) { b.bitCount = 8, b.compression = 2; }); }, BmpStatus::Corrupt},
    {"top-down RLE", [] { return With([](BmpBuilder& b) { b.bitCount = 8, b.compression = 1, b.height = -2; }); },
     BmpStatus::Corrupt},
    {"pixels past the end", [] { auto v = Rgb24().bytes(); v[10] = 0x88, v[11] = 0x13; return v; }, BmpStatus::Corrupt},
    {"pixels inside the header", [] { return With([](BmpBuilder& b) { b.offBits = 30; }); }, BmpStatus::Corrupt},
    {"embedded JPEG", [] { return With([](BmpBuilder& b) { b.headerSize = 124, b.bitCount = 0, b.compression = 4; }); },
     BmpStatus::Embedded},
    {"embedded PNG", [] { return With([](BmpBuilder& b) { b.headerSize = 124, b.bitCount = 0, b.compression = 5; }); },
     BmpStatus::Embedded},
};

class HeaderTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderTest, StatusOfHeaderAndDecodeAgree) {
    const auto file = GetParam().file();
    BmpInfo info;
    EXPECT_EQ(ReadBmpHeader(file.data(), file.size(), info), GetParam().status);
    Picture pic;
    EXPECT_EQ(DecodeBmp(file.data(), file.size(), pic), GetParam().status);
    // The picture stays empty for an embedded PNG or JPEG too, since the decoder hands those on
    // without decoding them.
    EXPECT_EQ(pic.empty(), GetParam().status != BmpStatus::Ok);
    if (GetParam().status == BmpStatus::Ok) {
        EXPECT_EQ(pic.width, 2);
        EXPECT_EQ(pic.height, 2);
        EXPECT_EQ(pic.pixels.size(), 4u);
    }
}

INSTANTIATE_TEST_SUITE_P(Bmp, HeaderTest, testing::ValuesIn(kHeaderCases), [](const auto& p) {
    std::string n;
    // GoogleTest takes letters, digits and underscores in names, so "OS/2 RLE24" becomes
    // OS_2_RLE24. Case names must still differ after this. The cast is needed because isalnum is
    // undefined for negative char values.
    for (const char* c = p.param.name; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return n;
});

TEST(BmpHeader, NegativeHeightMeansTopDown) {
    BmpBuilder b = Rgb24();
    b.height = -2;
    const auto file = b.bytes();
    BmpInfo info;
    ASSERT_EQ(ReadBmpHeader(file.data(), file.size(), info), BmpStatus::Ok);
    EXPECT_TRUE(info.topDown);
    // The sign is moved into topDown; height itself is reported as positive.
    EXPECT_EQ(info.height, 2);
}

TEST(BmpHeader, EmbeddedDataUsesTheDeclaredSizeWhenItFits) {
    BmpBuilder b;
    b.headerSize = 124;
    b.bitCount = 0;
    b.compression = 5;
    b.data.assign(100, 0x55);
    // A declared size of 0 or one beyond the file falls back to the bytes that are really there,
    // 100. 60 is taken as it stands, although more data follows.
    for (uint32_t declared : {0u, 60u, 100u, 5000u}) {
        b.imageSize = declared;
        const auto file = b.bytes();
        BmpInfo info;
        ASSERT_EQ(ReadBmpHeader(file.data(), file.size(), info), BmpStatus::Embedded);
        EXPECT_EQ(info.embedded, BmpEmbedded::Png);
        EXPECT_EQ(info.embeddedOffset, 14u + 124u);
        EXPECT_EQ(info.embeddedLength, declared == 60 ? 60u : 100u) << "declared " << declared;
    }
}

// Oversized dimensions are refused from the header alone: these files hold no pixel data at
// all, so a decoder that allocated or looked at the data first would answer Corrupt.
TEST(BmpLimits, OversizeRefusedBeforeTheData) {
    struct Case {
        int32_t w, h;
        BmpStatus status;
    };
    // Two limits meet here, one on the side and one on the pixel count. 16385 x 1 fails by its
    // side alone. 10001 x 10000 is 100,010,000 pixels and too many, while 16384 x 6103 is
    // 99,991,552 and passes. The product of 3000000 and 2000000 does not fit in 32 bits and must
    // still be refused.
    const Case cases[] = {
        {16385, 1, BmpStatus::TooLarge},     {1, 16385, BmpStatus::TooLarge},
        {10001, 10000, BmpStatus::TooLarge}, {3000000, 2000000, BmpStatus::TooLarge},
        {16384, 6103, BmpStatus::Corrupt},   // within the limits: refused only for the missing data
        {16384, -16385, BmpStatus::TooLarge},
    };
    for (const Case& c : cases) {
        BmpBuilder b;
        b.width = c.w;
        b.height = c.h;
        const auto file = b.bytes();
        Picture pic;
        BmpInfo info;
        EXPECT_EQ(DecodeBmp(file.data(), file.size(), pic, &info), c.status) << c.w << " x " << c.h;
        EXPECT_EQ(info.width, c.w);  // the size is known even when refused
        EXPECT_EQ(info.height, std::abs(c.h));
        EXPECT_TRUE(pic.pixels.empty());
    }
}

TEST(BmpLimits, CallerLimitsApply) {
    BmpBuilder b = Rgb24();
    const auto file = b.bytes();
    Picture pic;
    // The first number limits the side, the second the pixel count. The 2 x 2 picture breaks the
    // side limit here and the count next, 4 pixels against 3; the last call shows that both limits
    // are inclusive.
    EXPECT_EQ(DecodeBmp(file.data(), file.size(), pic, nullptr, BmpLimits{1, 100}), BmpStatus::TooLarge);
    EXPECT_EQ(DecodeBmp(file.data(), file.size(), pic, nullptr, BmpLimits{100, 3}), BmpStatus::TooLarge);
    EXPECT_EQ(DecodeBmp(file.data(), file.size(), pic, nullptr, BmpLimits{2, 4}), BmpStatus::Ok);
}

}  // namespace
