// Picture files through the toolkit: formats, error numbers, header-only sizes, saving.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "platform/bmp/bmp.h"
#include "platform/toolkit/pictures.h"
#include "platform/toolkit/pictures_png.h"
#include "tests/support/fifo.h"
#include "tests/support/imagenes.h"
#include "tests/support/png.h"
#include "tests/support/tempfolder.h"

namespace fs = std::filesystem;
using testpng::BlackPng;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A private folder for each test, removed afterwards.
class PicturesTest : public testing::Test {
protected:
    std::string Path(const std::string& name) const { return dir / name; }

    // The bytes of `p` as a PNG file, written by the toolkit.
    std::string Png(const Picture& p) const {
        EXPECT_EQ(SavePicturePng(p, Path("made.png")), 0);
        return ReadAll(Path("made.png"));
    }

    TempFolder dir;
};

time_t ModifiedSeconds(const std::string& path) {  // the file's modification time
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_mtim.tv_sec : 0;
}

Picture Random(int w, int h) { return ImagenAlAzar(w, h, static_cast<unsigned>(w * 31 + h)); }

std::string Bmp(const Picture& p) {
    const auto v = EncodeBmp(p);
    return {v.begin(), v.end()};
}

// A 1 x 1 BMP whose pixel data is a whole PNG file (compression 5).
std::string PngInBmp(const std::string& png) {
    std::string b = Bmp(Random(1, 1)).substr(0, 54);
    b[30] = 5;
    for (int i = 0; i < 4; ++i) b[34 + i] = static_cast<char>(png.size() >> (8 * i));
    return b + png;
}

// A baseline JPEG of w x h pixels in flat 8 x 8 blocks, block (bx, by) of colour(bx, by)
// (0xRRGGBB). Only each block's DC coefficient is coded, with a quantisation of 1, so that a
// decoder gives every colour back within the rounding of the conversion to YCbCr and back.
std::string BlockJpeg(int w, int h, const std::function<uint32_t(int, int)>& colour) {
    auto be16 = [](size_t v) { return std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}; };
    auto segment = [&](char marker, const std::string& body) {
        return std::string{'\xFF', marker} + be16(body.size() + 2) + body;
    };
    std::string dcTable{0x00, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // 12 codes of 4 bits:
    for (char category = 0; category < 12; ++category) dcTable += category;     // code = category
    const std::string acTable{0x10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00};  // end of block: 0
    std::string out = "\xFF\xD8";
    out += segment('\xDB', std::string(1, 0) + std::string(64, 1));
    out += segment('\xC0', std::string{8} + be16(h) + be16(w) + std::string{3, 1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0});
    out += segment('\xC4', dcTable) + segment('\xC4', acTable);
    out += segment('\xDA', std::string{3, 1, 0, 2, 0, 3, 0, 0, 63, 0});

    uint32_t bits = 0;
    int count = 0;
    auto put = [&](uint32_t value, int n) {  // most significant bit first; a 0xFF byte is stuffed
        for (int i = n - 1; i >= 0; --i) {
            bits = (bits << 1) | ((value >> i) & 1);
            if (++count == 8) {
                out += static_cast<char>(bits);
                if (bits == 0xFF) out += '\0';
                bits = 0;
                count = 0;
            }
        }
    };
    int previous[3] = {0, 0, 0};
    for (int by = 0; by < (h + 7) / 8; ++by) {
        for (int bx = 0; bx < (w + 7) / 8; ++bx) {
            const uint32_t c = colour(bx, by);
            const double r = c >> 16, g = (c >> 8) & 0xFF, b = c & 0xFF;
            const double ycc[3] = {0.299 * r + 0.587 * g + 0.114 * b, -0.168736 * r - 0.331264 * g + 0.5 * b + 128,
                                   0.5 * r - 0.418688 * g - 0.081312 * b + 128};
            for (int k = 0; k < 3; ++k) {
                const int dc = static_cast<int>(std::lround(8 * (ycc[k] - 128)));
                const int diff = dc - previous[k];
                previous[k] = dc;
                int category = 0;
                for (int a = std::abs(diff); a != 0; a >>= 1) ++category;
                put(static_cast<uint32_t>(category), 4);
                if (category > 0) put(static_cast<uint32_t>(diff >= 0 ? diff : diff + (1 << category) - 1), category);
                put(0, 1);  // end of block: no other coefficient
            }
        }
    }
    if (count > 0) put((1u << (8 - count)) - 1, 8 - count);  // padded with ones
    return out + "\xFF\xD9";
}

// A BMP that claims w x h 24-bit pixels and holds only one of them.
std::string CutBmp(int32_t w, int32_t h) {
    std::string b = Bmp(Random(1, 1));
    for (int i = 0; i < 4; ++i) {
        b[18 + i] = static_cast<char>(w >> (8 * i));
        b[22 + i] = static_cast<char>(h >> (8 * i));
    }
    return b;
}

TEST_F(PicturesTest, ErrorNumbersOfPathsAndContents) {
    WriteAll(Path("garbage.bmp"), "this is no picture at all");
    WriteAll(Path("empty.bmp"), "");
    WriteAll(Path("cut.bmp"), Bmp(Random(5, 5)).substr(0, 80));
    WriteAll(Path("huge.bmp"), CutBmp(20000, 15000));
    std::string badrle = Bmp(Random(2, 2));
    badrle[30] = 1;  // RLE8 on 24 bits
    WriteAll(Path("badrle.bmp"), badrle);
    fs::create_directory(Path("folder.bmp"));
    struct Case {
        std::string path;
        int error;
    };
    const Case cases[] = {
        {Path("missing.bmp"), ERR_FILE_NOT_FOUND},
        {Path("no-such-folder/missing.bmp"), ERR_PATH_NOT_FOUND},
        {Path("garbage.bmp/inside.bmp"), ERR_PATH_NOT_FOUND},  // a file used as a folder
        {Path("folder.bmp"), ERR_PATH_FILE_ACCESS},
        {Path("garbage.bmp"), ERR_INVALID_PICTURE},
        {Path("empty.bmp"), ERR_INVALID_PICTURE},
        {Path("cut.bmp"), ERR_INVALID_PICTURE},
        {Path("badrle.bmp"), ERR_INVALID_PICTURE},
        {Path("huge.bmp"), ERR_OUT_OF_MEMORY},
        {" ", ERR_FILE_NOT_FOUND},  // the session file's "no image" value, relative to the current folder
    };
    for (const Case& c : cases) {
        Picture p = Random(2, 2);
        EXPECT_EQ(LoadPicture(c.path, p), c.error) << c.path;
        EXPECT_TRUE(p.empty()) << c.path;
    }
}

// Only regular files are opened, and nothing waits on a FIFO: one as the picture, or a device,
// is refused at once, by its size as by its pixels.
TEST_F(PicturesTest, WhatIsNotARegularFileIsRefusedAtOnce) {
    WatchedFifo fifo(Path("fifo.bmp"));
    ASSERT_TRUE(fifo.Made());
    fs::create_symlink(fifo.path(), Path("link.bmp"));
    for (const std::string& path : {fifo.path(), Path("link.bmp"), std::string("/dev/zero")}) {
        Picture p;
        int w = -1, h = -1;
        EXPECT_EQ(LoadPicture(path, p), ERR_PATH_FILE_ACCESS) << path;
        EXPECT_EQ(PictureFileSize(path, w, h), ERR_PATH_FILE_ACCESS) << path;
        EXPECT_EQ(w, -1) << path;
    }
    EXPECT_FALSE(fifo.Blocked()) << "a picture's open waited on the FIFO";
}

TEST_F(PicturesTest, EmptyPathGivesTheEmptyPicture) {
    Picture p = Random(2, 2);
    EXPECT_EQ(LoadPicture("", p), 0);
    EXPECT_TRUE(p.empty());
    EXPECT_TRUE(LoadPicture().empty());
}

TEST_F(PicturesTest, PngAndJpegLoadByTheirContents) {
    // A PNG, also under a BMP name: the contents decide.
    const Picture picture = Random(127, 64);
    const std::string png = Png(picture);
    ASSERT_FALSE(png.empty());
    for (const char* name : {"picture.png", "picture.bmp", "picture"}) {
        WriteAll(Path(name), png);
        Picture p;
        ASSERT_EQ(LoadPicture(Path(name), p), 0) << name;
        EXPECT_EQ(p.pixels, picture.pixels) << name;
    }
    // A JPEG whose blocks tell their place in every channel.
    auto colour = [](int bx, int by) { return uint32_t(bx * 16) << 16 | uint32_t(by * 32) << 8 | uint32_t(255 - bx * 16); };
    WriteAll(Path("photo.jpg"), BlockJpeg(127, 64, colour));
    Picture jpeg;
    ASSERT_EQ(LoadPicture(Path("photo.jpg"), jpeg), 0);
    ASSERT_EQ(jpeg.width, 127);
    ASSERT_EQ(jpeg.height, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 127; ++x) {
            const uint32_t got = jpeg.pixels[static_cast<size_t>(y) * 127 + x], want = colour(x / 8, y / 8);
            ASSERT_EQ(got >> 24, 0xFFu);
            for (int shift : {0, 8, 16})
                ASSERT_LE(std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)), 3) << x << ", " << y;
        }
    }
}

TEST_F(PicturesTest, SizeFromTheHeaderAlone) {
    WriteAll(Path("huge.bmp"), CutBmp(20000, 15000));
    WriteAll(Path("top-down.bmp"), CutBmp(640, -480));
    WriteAll(Path("picture.png"), Png(Random(125, 62)));
    WriteAll(Path("wrapped.bmp"), PngInBmp(Png(Random(127, 64))));
    WriteAll(Path("garbage.bmp"), "BM and nothing more");
    WriteAll(Path("padded.png"), BlackPng(4, 4, 9000, 7000));
    fs::resize_file(Path("padded.png"), uint64_t{2} << 30);  // larger than any picture we load
    struct Case {
        std::string name;
        int error, width, height;
    };
    const Case cases[] = {
        {"huge.bmp", 0, 20000, 15000},  // too large to load, but its size is known
        {"top-down.bmp", 0, 640, 480},  // cut short: the size comes from the header alone
        {"picture.png", 0, 125, 62},
        {"wrapped.bmp", 0, 127, 64},  // the embedded PNG's own header
        {"padded.png", 0, 9000, 7000},  // only the header is read
        {"garbage.bmp", ERR_INVALID_PICTURE, -1, -1},
        {"missing.bmp", ERR_FILE_NOT_FOUND, -1, -1},
    };
    for (const Case& c : cases) {
        int w = -1, h = -1;
        EXPECT_EQ(PictureFileSize(Path(c.name), w, h), c.error) << c.name;
        EXPECT_EQ(w, c.width) << c.name;
        EXPECT_EQ(h, c.height) << c.name;
    }
}

TEST_F(PicturesTest, SaveThenLoadGivesThePictureBack) {
    for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {640, 480}, {321, 241}}) {
        const Picture p = Random(w, h);
        ASSERT_EQ(SavePicture(p, Path("saved.bmp")), 0);
        Picture back;
        ASSERT_EQ(LoadPicture(Path("saved.bmp"), back), 0);
        EXPECT_EQ(back.width, w);
        EXPECT_EQ(back.height, h);
        EXPECT_EQ(back.pixels, p.pixels) << w << " x " << h;
        // The file is replaced, not overwritten in place: its size is that of the new picture.
        EXPECT_EQ(fs::file_size(Path("saved.bmp")), EncodeBmp(p).size());
    }
}

// A shared load gives the picture still held from the last shared load of the same unchanged
// file; a file changed in any way (its pixels in place, replaced by another, gone) is read anew.
TEST_F(PicturesTest, SharedLoadReadsAgainOnlyAChangedFile) {
    const std::string ruta = Path("actual.bmp");
    const Picture a = Random(64, 48), b = Random(48, 64);
    Picture c = a;
    c.pixels[0] ^= 0xFFFFFF;  // the same size and format: the same file size
    ASSERT_EQ(SavePicture(a, ruta), 0);
    std::shared_ptr<const Picture> first, again;
    ASSERT_EQ(LoadSharedPicture(ruta, first), 0);
    ASSERT_EQ(LoadSharedPicture(ruta, again), 0);
    EXPECT_EQ(again, first) << "held and unchanged: the same picture";
    EXPECT_EQ(first->pixels, a.pixels);

    // Rewritten in place, with a later modification time as any later write has.
    ASSERT_EQ(SavePicture(c, ruta), 0);
    const timespec later[2] = {{0, UTIME_OMIT}, {ModifiedSeconds(ruta) + 10, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, ruta.c_str(), later, 0), 0);
    ASSERT_EQ(LoadSharedPicture(ruta, again), 0);
    EXPECT_EQ(again->pixels, c.pixels);

    // Replaced by another file with the very same times.
    struct stat st {};
    ASSERT_EQ(stat(ruta.c_str(), &st), 0);
    ASSERT_EQ(SavePicture(a, Path("otra.bmp")), 0);
    const timespec same[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, Path("otra.bmp").c_str(), same, 0), 0);
    fs::rename(Path("otra.bmp"), ruta);
    ASSERT_EQ(LoadSharedPicture(ruta, first), 0);
    EXPECT_EQ(first->pixels, a.pixels);

    // No longer held: read again, the same pixels.
    first.reset();
    again.reset();
    ASSERT_EQ(LoadSharedPicture(ruta, again), 0);
    EXPECT_EQ(again->pixels, a.pixels);

    ASSERT_EQ(SavePicture(b, ruta), 0);
    ASSERT_EQ(LoadSharedPicture(ruta, first), 0);
    EXPECT_EQ(first->width, 48) << "another size";
    fs::remove(ruta);
    EXPECT_EQ(LoadSharedPicture(ruta, first), ERR_FILE_NOT_FOUND);
    EXPECT_TRUE(first->empty());
}

TEST_F(PicturesTest, SaveFailures) {
    fs::create_directory(Path("folder.bmp"));
    EXPECT_EQ(SavePicture(Random(2, 2), Path("no-such-folder/x.bmp")), ERR_PATH_NOT_FOUND);
    EXPECT_EQ(SavePicture(Random(2, 2), Path("folder.bmp")), ERR_PATH_FILE_ACCESS);
    {
        WatchedFifo fifo(Path("fifo.bmp"));  // no reader: opening it to write would wait for one
        EXPECT_EQ(SavePicture(Random(2, 2), fifo.path()), ERR_PATH_FILE_ACCESS);
        EXPECT_FALSE(fifo.Blocked()) << "the save waited on the FIFO";
    }
    EXPECT_EQ(SavePicture(Picture{}, Path("empty.bmp")), ERR_INVALID_PICTURE);
    EXPECT_FALSE(fs::exists(Path("empty.bmp")));
    // A folder we may not write into: for a user, one without write permission; root writes
    // there, but not into the kernel's folder of attributes.
    const std::string locked = geteuid() == 0 ? "/sys/devices/system/cpu" : Path("locked");
    if (geteuid() != 0) {
        fs::create_directory(locked);
        chmod(locked.c_str(), 0500);
    }
    EXPECT_EQ(SavePicture(Random(2, 2), locked + "/x.bmp"), ERR_PATH_FILE_ACCESS);
    if (geteuid() != 0) chmod(locked.c_str(), 0700);
}

TEST_F(PicturesTest, DecodeFromMemory) {
    const Picture p = Random(7, 3);
    Picture back;
    EXPECT_EQ(DecodePicture(Bmp(p), back), 0);
    EXPECT_EQ(back.pixels, p.pixels);
    EXPECT_EQ(DecodePicture(Png(p), back), 0);
    EXPECT_EQ(back.pixels, p.pixels);
    EXPECT_EQ(DecodePicture("nothing", back), ERR_INVALID_PICTURE);
    EXPECT_TRUE(back.empty());
}

// Decoded it needs 144 MB, more than Qt's image reader allows by default.
TEST_F(PicturesTest, LargePngWithinOurLimitsLoads) {
    WriteAll(Path("large.png"), BlackPng(6000, 6000));
    int w = 0, h = 0;
    ASSERT_EQ(PictureFileSize(Path("large.png"), w, h), 0);
    EXPECT_EQ(w, 6000);
    EXPECT_EQ(h, 6000);
    Picture p;
    ASSERT_EQ(LoadPicture(Path("large.png"), p), 0);
    ASSERT_EQ(p.pixels.size(), 6000u * 6000u);
    EXPECT_EQ(p.pixels.front(), 0xFF000000u);
    EXPECT_EQ(p.pixels.back(), 0xFF000000u);
}

TEST_F(PicturesTest, PngBeyondOurLimitsIsRefusedFromItsHeader) {
    // The header claims 20000 x 20000; the data would not even be there.
    WriteAll(Path("huge.png"), BlackPng(4, 4, 20000, 20000));
    Picture p;
    EXPECT_EQ(LoadPicture(Path("huge.png"), p), ERR_OUT_OF_MEMORY);
    int w = 0, h = 0;
    EXPECT_EQ(PictureFileSize(Path("huge.png"), w, h), 0);
    EXPECT_EQ(w, 20000);
}

}  // namespace
