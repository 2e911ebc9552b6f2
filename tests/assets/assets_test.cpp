// The committed sounds, cursors and icons: their formats, their limits, and that they
// are exactly what the generator makes today (pictures_test.cpp checks the other pictures).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tools/make-assets/assetgen.h"
#include "tests/assets/carpeta.h"
#include "tests/support/tempfolder.h"
#include "tools/make-assets/formats.h"
#include "tools/make-assets/pictures.h"
#include "tools/make-assets/sounds.h"

namespace fs = std::filesystem;
using assetgen::Bytes;
using assetgen::Image;

namespace {

// A file that cannot be opened reads as empty bytes and raises no error here, so a missing asset
// shows up later as a wrong size or a failed decode.
Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Little-endian, low byte first: the bytes 0x11 0x2B give 0x2B11, which is 11025. No bounds are
// checked in these readers, so a caller must first know that the buffer reaches past the field.
uint32_t Le16(const Bytes& b, size_t at) { return b[at] | (uint32_t(b[at + 1]) << 8); }
uint32_t Le32(const Bytes& b, size_t at) { return Le16(b, at) | (Le16(b, at + 2) << 16); }
std::string Tag(const Bytes& b, size_t at) { return std::string(b.begin() + long(at), b.begin() + long(at + 4)); }

// The check is an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
// After a failed decode the caller still gets an image, so tests check its size before they index
// its pixels.
Image ReadPicture(const std::string& relative) {
    Image img;
    std::string error;
    EXPECT_TRUE(assetgen::DecodePng(ReadFile(AssetsFolder() / relative), img, &error)) << relative << ": " << error;
    return img;
}

// ---- Sounds ----

struct SoundCase {
    int number;
    uint32_t rate;
    uint32_t samples;  // the length in the table times the rate, to the nearest sample
};

class SoundFile : public testing::TestWithParam<SoundCase> {};

// The fixed offsets hold for the plainest layout only: a 12-byte RIFF header, a 24-byte format
// chunk and an 8-byte data chunk header, 44 bytes before the first sample.
TEST_P(SoundFile, IsEightBitMonoPcmOfItsExactLength) {
    const SoundCase c = GetParam();
    const Bytes w = ReadFile(AssetsFolder() / "sounds" / (std::to_string(c.number) + ".wav"));
    ASSERT_GE(w.size(), 44u);
    EXPECT_EQ(Tag(w, 0), "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes, but counts the pad byte: 2315
    // samples make a file of 44 + 2315 + 1 = 2360 bytes and a RIFF size of 2352.
    EXPECT_EQ(Le32(w, 4), w.size() - 8);
    EXPECT_EQ(Tag(w, 8), "WAVE");
    EXPECT_EQ(Tag(w, 12), "fmt ");
    EXPECT_EQ(Le32(w, 16), 16u);
    EXPECT_EQ(Le16(w, 20), 1u) << "PCM";
    EXPECT_EQ(Le16(w, 22), 1u) << "mono";
    EXPECT_EQ(Le32(w, 24), c.rate);
    // Equal to the sample rate because a mono 8-bit sample is one byte.
    EXPECT_EQ(Le32(w, 28), c.rate) << "bytes per second";
    EXPECT_EQ(Le16(w, 32), 1u) << "block align";
    EXPECT_EQ(Le16(w, 34), 8u) << "bits per sample";
    EXPECT_EQ(Tag(w, 36), "data");
    // The chunk size counts the samples alone; the pad that keeps chunks at even offsets is not
    // included.
    EXPECT_EQ(Le32(w, 40), c.samples);
    EXPECT_EQ(w.size(), 44 + c.samples + (c.samples & 1)) << "data and its pad byte end the file";
}

TEST_P(SoundFile, StaysWithinThePeakAndStartsAndEndsInSilence) {
    const SoundCase c = GetParam();
    const Bytes w = ReadFile(AssetsFolder() / "sounds" / (std::to_string(c.number) + ".wav"));
    // Fatal, since the slice below and the division by its length rely on the file holding exactly
    // these samples.
    ASSERT_EQ(w.size(), 44 + c.samples + (c.samples & 1));
    const Bytes s(w.begin() + 44, w.begin() + 44 + long(c.samples));

    // 8-bit PCM is unsigned with silence at 128, so the loudness of a sample is its distance from
    // 128.
    int largest = 0;
    long sum = 0;
    for (uint8_t v : s) {
        largest = std::max(largest, std::abs(int(v) - 128));
        sum += int(v) - 128;
    }
    // A peak of 100 keeps the samples between 28 and 228, clear of clipping at 0 and 255.
    EXPECT_LE(largest, 100);
    EXPECT_GE(largest, 40) << "the sound is audible";
    // The length is cast to long because dividing a negative sum by an unsigned size would give a
    // huge number. The division drops the fraction, so an average offset passes as long as it is
    // under 3 either way.
    EXPECT_LE(std::abs(sum / long(s.size())), 2) << "no offset from silence";

    EXPECT_LE(std::abs(int(s.front()) - 128), 2) << "starts at silence";
    // The last 8 samples are taken from the slice, which leaves out the pad byte. The shortest
    // sound has 342 samples, so the start index cannot wrap below zero.
    for (size_t i = s.size() - 8; i < s.size(); ++i) EXPECT_LE(std::abs(int(s[i]) - 128), 2) << "ends at silence";
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundFile,
                         testing::Values(SoundCase{1, 11025, 2315}, SoundCase{2, 11025, 992},
                                         SoundCase{3, 11025, 2536}, SoundCase{4, 11025, 1323},
                                         SoundCase{5, 11025, 1654}, SoundCase{6, 11025, 882},
                                         SoundCase{7, 11025, 662},  // 661.5 goes to the even neighbour
                                         SoundCase{8, 11025, 57661}, SoundCase{9, 8000, 15200},
                                         SoundCase{10, 11025, 342}, SoundCase{11, 11025, 342},
                                         SoundCase{12, 11025, 342}),
                         [](const testing::TestParamInfo<SoundCase>& info) {
                             // Test names may hold only letters, digits and underscores, and this
                             // gives names such as Sound7.
                             return "Sound" + std::to_string(info.param.number);
                         });

TEST(Sounds, TenElevenAndTwelveAreTheSameClick) {
    const Bytes ten = ReadFile(AssetsFolder() / "sounds/10.wav");
    // Without this, three missing files would all read as empty and compare equal.
    ASSERT_FALSE(ten.empty());
    EXPECT_TRUE(ReadFile(AssetsFolder() / "sounds/11.wav") == ten);
    EXPECT_TRUE(ReadFile(AssetsFolder() / "sounds/12.wav") == ten);
}

// ---- Cursors ----

class CursorFile : public testing::TestWithParam<std::string> {};

TEST_P(CursorFile, IsAThirtyTwoPixelHandWithItsFingertipAtTheHotSpot) {
    const Image img = ReadPicture("cursors/" + GetParam() + ".png");
    ASSERT_EQ(img.width, 32);
    ASSERT_EQ(img.height, 32);

    // The set holds whole ARGB values, so the transparent background takes up at least one of the
    // 16 places.
    std::set<uint32_t> colours(img.pixels.begin(), img.pixels.end());
    EXPECT_LE(colours.size(), 16u);
    // Only fully transparent or fully opaque pixels are allowed; a half-transparent edge fails.
    for (uint32_t c : colours) EXPECT_TRUE(assetgen::AlphaOf(c) == 0 || assetgen::AlphaOf(c) == 255) << std::hex << c;

    EXPECT_EQ(assetgen::AlphaOf(img.At(12, 1)), 255) << "the hot spot is on the hand";
    for (int x = 0; x < 32; ++x) EXPECT_EQ(assetgen::AlphaOf(img.At(x, 0)), 0) << "nothing above the fingertip";
    for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}})
        EXPECT_EQ(assetgen::AlphaOf(img.At(x, y)), 0) << "transparent background at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Cursors, CursorFile, testing::Values("manoindice", "manoblanca", "manoverde", "manoroja"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(Cursors, TheOpenHandsDifferOnlyInColour) {
    const Image white = ReadPicture("cursors/manoblanca.png");
    const Image green = ReadPicture("cursors/manoverde.png");
    const Image red = ReadPicture("cursors/manoroja.png");
    // The loop indexes all three images by the white one's length, so unequal sizes must stop the
    // test here.
    ASSERT_EQ(white.pixels.size(), green.pixels.size());
    ASSERT_EQ(white.pixels.size(), red.pixels.size());
    int differ = 0;
    for (size_t i = 0; i < white.pixels.size(); ++i) {
        EXPECT_EQ(assetgen::AlphaOf(green.pixels[i]), assetgen::AlphaOf(white.pixels[i]));
        EXPECT_EQ(assetgen::AlphaOf(red.pixels[i]), assetgen::AlphaOf(white.pixels[i]));
        // Adds 1 for each pixel where green and red differ; the alpha checks above make sure that
        // such a difference is not one of shape.
        differ += green.pixels[i] != red.pixels[i];
    }
    EXPECT_GT(differ, 100) << "green and red hands are told apart by their colour";
}

// Each hand at scales 2 to 4: the same hand with finer pixels, its hot spot still on the fingertip.
struct ScaledCursor {
    std::string name;
    int scale;
};

class ScaledCursorFile : public testing::TestWithParam<ScaledCursor> {};

TEST_P(ScaledCursorFile, IsTheHandDrawnAtItsSizeWithTheFingertipAtTheHotSpot) {
    const auto [name, n] = GetParam();
    const Image one = ReadPicture(assetgen::CursorFile(name, 1));
    const Image img = ReadPicture(assetgen::CursorFile(name, n));
    ASSERT_EQ(img.width, 32 * n);
    ASSERT_EQ(img.height, 32 * n);
    ASSERT_EQ(one.width, 32);

    // Every pixel of the larger hand must come from the small hand's own colours, which rules out
    // blended shades from smooth scaling.
    const std::set<uint32_t> palette(one.pixels.begin(), one.pixels.end());
    int differ = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const uint32_t p = img.At(x, y);
            EXPECT_TRUE(palette.count(p)) << "a colour of the hand, at " << x << "," << y;
            // Compares with the small pixel that covers this one: at scale 3, (37, 5) falls on
            // (12, 1). A plain enlargement would leave the count at 0.
            differ += p != one.At(x / n, y / n);
        }
    }
    // Not each pixel of the small hand made an n × n block, yet the same hand.
    EXPECT_GT(differ, 8 * n * n) << "drawn at its size, not multiplied";
    // Together with the lower bound, at scale 2 more than 32 and fewer than 409 of the 4096 pixels
    // may differ.
    EXPECT_LT(differ, img.width * img.height / 10) << "the same hand";

    // The hot spot (12, 1) scales with the picture: at scale 3 it is (36, 3).
    EXPECT_EQ(assetgen::AlphaOf(img.At(12 * n, n)), 255) << "the hot spot is on the fingertip";
    EXPECT_EQ(img.At(12 * n, n), assetgen::Argb(255, 0, 0, 0)) << "on its outline";
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < img.width; ++x)
            EXPECT_EQ(assetgen::AlphaOf(img.At(x, y)), 0) << "nothing above the fingertip, at " << x << "," << y;
    // Three small-hand pixels to either side of the hot spot: columns 18 and 30 at scale 2.
    for (int x : {12 * n - 3 * n, 12 * n + 3 * n})
        EXPECT_EQ(assetgen::AlphaOf(img.At(x, n)), 0) << "transparent beside the fingertip, at " << x;
}

// Pairs each cursor name with each scale above 1; scale 1 is the reference the others are compared
// with.
std::vector<ScaledCursor> ScaledCursors() {
    std::vector<ScaledCursor> cases;
    for (const std::string& name : assetgen::CursorNames())
        for (int n : assetgen::kCursorScales)
            if (n > 1) cases.push_back({name, n});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cursors, ScaledCursorFile, testing::ValuesIn(ScaledCursors()),
                         [](const testing::TestParamInfo<ScaledCursor>& info) {
                             return info.param.name + "_at_" + std::to_string(info.param.scale);
                         });

// ---- Icons ----

TEST(Icons, NinePiecesOfDifferentColoursInThreeRows) {
    // The 32-pixel size is checked twice, once under each file name.
    std::vector<std::pair<std::string, int>> icons{{"pictures/icono.png", 32}};
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icons.push_back({"pictures/teselora-" + std::to_string(size) + ".png", size});
    for (auto [file, size] : icons) {
        SCOPED_TRACE(file);
        const Image img = ReadPicture(file);
        // A wrong size ends the whole test, so the icons after it in the list are not looked at.
        ASSERT_EQ(img.width, size);
        ASSERT_EQ(img.height, size);
        EXPECT_EQ(assetgen::AlphaOf(img.At(0, 0)), 0);
        // Sample points are laid out on a 32-pixel grid at 4, 14 and 24, then scaled, multiplying
        // before dividing so that small sizes keep their precision: 2, 7 and 12 at size 16, and
        // 32, 112 and 192 at size 256.
        std::set<uint32_t> centres;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                // The middle of each cell, a little off the knobs.
                const uint32_t p = img.At((c * 10 + 4) * size / 32, (r * 10 + 4) * size / 32);
                EXPECT_EQ(assetgen::AlphaOf(p), 255);
                centres.insert(p);
            }
        }
        // A set drops duplicates, so nine entries mean that no two pieces share a colour.
        EXPECT_EQ(centres.size(), 9u);
    }
}

// ---- The committed files are the generator's ----

TEST(Generator, CommittedFilesAreWhatItMakesNow) {
    const TempFolder folder;
    const fs::path temp = folder.path();
    const std::vector<assetgen::AssetFile> assets = assetgen::MakeAssets();
    std::string error;
    ASSERT_TRUE(assetgen::WriteAssets(assets, temp.string(), &error)) << error;

    // Paths are kept as the generator spells them, folder and file name joined by a forward slash.
    // The search for strays below builds the same form, so a path spelt otherwise would be
    // reported as stray.
    std::set<std::string> made;
    for (const assetgen::AssetFile& a : assets) {
        made.insert(a.path);
        // Two comparisons tell the causes apart: the first fails when writing changes the bytes,
        // the second when the committed file is out of date.
        const Bytes written = ReadFile(temp / a.path);
        EXPECT_TRUE(written == a.bytes) << a.path << " was written as made";
        EXPECT_TRUE(ReadFile(AssetsFolder() / a.path) == written)
            << a.path << " differs from the generator's: run teselora-make-assets assets/ and commit";
    }

    // No stray sound, cursor, picture or font that the generator does not make.
    for (const char* folder : {"sounds", "cursors", "pictures", "fonts"})
        for (const auto& entry : fs::directory_iterator(AssetsFolder() / folder))
            EXPECT_TRUE(made.count(std::string(folder) + "/" + entry.path().filename().string()))
                << entry.path() << " is not made by the generator";
}

// ---- The formats ----

TEST(Formats, ChecksumsMatchTheirCheckValues) {
    // Known check values are needed because a round trip would also pass if encoder and decoder
    // shared the same wrong checksum.
    const std::string digits = "123456789";
    EXPECT_EQ(assetgen::Crc32(reinterpret_cast<const uint8_t*>(digits.data()), digits.size()), 0xCBF43926u);
    const std::string word = "Wikipedia";
    EXPECT_EQ(assetgen::Adler32(reinterpret_cast<const uint8_t*>(word.data()), word.size()), 0x11E60398u);
}

TEST(Formats, PngRoundTripsAcrossSeveralStoredBlocks) {
    // 150 × 120 RGBA rows take more than one 65535-byte stored block.
    Image img(150, 120);
    // Alpha varies with x and is 0 in the first column, so the test also requires that the colour
    // under a fully transparent pixel survives.
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) img.At(x, y) = assetgen::Argb((x * 7) & 0xFF, x, y, x ^ y);
    Image back;
    std::string error;
    ASSERT_TRUE(assetgen::DecodePng(assetgen::EncodePng(img), back, &error)) << error;
    EXPECT_EQ(back.width, img.width);
    EXPECT_EQ(back.height, img.height);
    EXPECT_EQ(back.pixels, img.pixels);
}

// The compressed form: every filter and long matches, and data that does not repeat at all.
TEST(Formats, CompressedPngRoundTrips) {
    Image img(300, 90);
    uint32_t noise = 12345;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            noise = noise * 1103515245u + 12345u;
            // Three bands of 30 rows: one flat colour, a horizontal ramp, and noise. The shift
            // drops the generator's low bits, which repeat after short periods and could be
            // compressed.
            const uint32_t flat = y < 30 ? 0x336699u : y < 60 ? uint32_t(x * 0x010203) : noise >> 8;
            // The mask is needed by the ramp, which outgrows 24 bits from x = 255 on.
            img.At(x, y) = 0xFF000000u | (flat & 0xFFFFFF);
        }
    }
    const Bytes png = assetgen::EncodePngCompressed(img);
    Image back;
    std::string error;
    ASSERT_TRUE(assetgen::DecodePng(png, back, &error)) << error;
    EXPECT_EQ(back.width, img.width);
    EXPECT_EQ(back.height, img.height);
    EXPECT_EQ(back.pixels, img.pixels);
    // The limit is 54000 of 81000 raw bytes at three per pixel. The noise band alone needs about
    // 27000, so the other two bands must shrink to roughly half or less.
    EXPECT_LT(png.size(), size_t(img.width) * img.height * 3 * 2 / 3) << "the flat rows compress";
}

TEST(Formats, DamagedPngIsRefused) {
    Bytes png = assetgen::EncodePng(Image(4, 4, assetgen::Argb(255, 1, 2, 3)));
    Image out;
    Bytes badData = png;
    badData[60] ^= 0x40;  // inside the image data: the IDAT CRC no longer matches
    EXPECT_FALSE(assetgen::DecodePng(badData, out));
    // The cut removes the 12-byte IEND chunk and the last 8 bytes of the chunk before it, so both
    // the end marker and that chunk's CRC are gone.
    Bytes truncated(png.begin(), png.end() - 20);
    EXPECT_FALSE(assetgen::DecodePng(truncated, out));
}

}  // namespace
