// The BMP test corpus: every good file decodes exactly like its reference rendering, every
// questionable one decodes like its reference or is refused cleanly, every bad one is refused
// or decoded harmlessly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "platform/bmp/bmp.h"
#include "platform/raster/raster.h"
#include "platform/toolkit/pictures.h"

namespace fs = std::filesystem;

namespace {

// TESELORA_BMPSUITE overrides the corpus the build knows of.
std::string Suite() {
    const char* dir = std::getenv("TESELORA_BMPSUITE");
    return dir && *dir ? dir : TESELORA_BMPSUITE_DIR;
}

#define REQUIRE_SUITE()                                                                   \
    do {                                                                                  \
        if (Suite().empty() || !fs::is_directory(Suite() + "/g")) {                       \
            GTEST_SKIP() << "no BMP corpus at " << Suite()                                \
                         << "; cmake -DTESELORA_BMPSUITE_DIR=FOLDER names it";            \
        }                                                                                 \
    } while (false)

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// How far a decoded picture is from a reference rendering, over the pixels the reference
// shows opaque (the alpha of our pictures is ignored: we are 24-bit).
struct Difference {
    bool sameSize = false;
    int maxChannel = 0;  // largest difference of one channel
    int pixels = 0;      // pixels that differ at all
};

Difference Compare(const Picture& got, const Picture& ref) {
    Difference d;
    d.sameSize = got.width == ref.width && got.height == ref.height && got.pixels.size() == ref.pixels.size();
    if (!d.sameSize) return d;
    for (size_t i = 0; i < got.pixels.size(); ++i) {
        if ((ref.pixels[i] >> 24) != 0xFF) continue;
        int worst = 0;
        for (int shift : {0, 8, 16}) {
            const int a = (got.pixels[i] >> shift) & 0xFF, b = (ref.pixels[i] >> shift) & 0xFF;
            worst = std::max(worst, std::abs(a - b));
        }
        d.maxChannel = std::max(d.maxChannel, worst);
        d.pixels += worst > 0;
    }
    return d;
}

Picture Reference(const std::string& name) {
    Picture ref;
    EXPECT_TRUE(LoadPictureFile(Suite() + "/reference/" + name, ref)) << name;
    return ref;
}

Picture DecodeFile(const std::string& path, BmpStatus expected) {
    const auto bytes = ReadFile(path);
    Picture pic;
    EXPECT_EQ(DecodeBmp(bytes.data(), bytes.size(), pic), expected) << path;
    return pic;
}

bool AllOpaque(const Picture& p) {
    for (uint32_t px : p.pixels)
        if ((px >> 24) != 0xFF) return false;
    return true;
}

// g/: the file and the rendering it must match exactly.
const std::map<std::string, std::string> kGood = {
    {"pal1.bmp", "pal1.png"},         {"pal1bg.bmp", "pal1bg.png"},       {"pal1wb.bmp", "pal1.png"},
    {"pal4.bmp", "pal4.png"},         {"pal4gs.bmp", "pal4gs.png"},       {"pal4rle.bmp", "pal4.png"},
    {"pal8-0.bmp", "pal8.png"},       {"pal8.bmp", "pal8.png"},           {"pal8gs.bmp", "pal8gs.png"},
    {"pal8nonsquare.bmp", "pal8nonsquare-e.png"},                         {"pal8os2.bmp", "pal8.png"},
    {"pal8rle.bmp", "pal8.png"},      {"pal8topdown.bmp", "pal8.png"},    {"pal8v4.bmp", "pal8.png"},
    {"pal8v5.bmp", "pal8.png"},       {"pal8w124.bmp", "pal8w124.png"},   {"pal8w125.bmp", "pal8w125.png"},
    {"pal8w126.bmp", "pal8w126.png"}, {"rgb16-565.bmp", "rgb16-565.png"}, {"rgb16-565pal.bmp", "rgb16-565.png"},
    {"rgb16.bmp", "rgb16.png"},       {"rgb16bfdef.bmp", "rgb16.png"},    {"rgb24.bmp", "rgb24.png"},
    {"rgb24pal.bmp", "rgb24.png"},    {"rgb32.bmp", "rgb24.png"},         {"rgb32bf.bmp", "rgb24.png"},
    {"rgb32bfdef.bmp", "rgb24.png"},
};

TEST(BmpSuite, GoodFilesMatchTheirReferenceExactly) {
    REQUIRE_SUITE();
    for (const auto& [file, refName] : kGood) {
        const Picture pic = DecodeFile(Suite() + "/g/" + file, BmpStatus::Ok);
        const Picture ref = Reference(refName);
        const Difference d = Compare(pic, ref);
        EXPECT_TRUE(d.sameSize) << file << ": " << pic.width << " x " << pic.height;
        EXPECT_EQ(d.pixels, 0) << file << " differs from " << refName << " by up to " << d.maxChannel;
        EXPECT_TRUE(AllOpaque(pic)) << file;
        // The toolkit's loader gives the same picture.
        Picture loaded;
        EXPECT_EQ(LoadPicture(Suite() + "/g/" + file, loaded), 0) << file;
        EXPECT_EQ(loaded.pixels, pic.pixels) << file;
    }
}

// q/: what we do with each questionable file. A reference means "decoded, and equal to it
// within `tolerance` per channel on the opaque pixels of the reference". Where the file's
// channels are wider than 8 bits, the reference (16 bits per channel, or the 8-bit original
// widened by another rule) and our v * 255 / max rounding may differ by one.
struct Questionable {
    BmpStatus status;
    std::string reference;  // empty when refused
    int tolerance = 0;
};

const std::map<std::string, Questionable> kQuestionable = {
    {"pal1huffmsb.bmp", {BmpStatus::Unsupported, ""}},
    {"pal1p1.bmp", {BmpStatus::Ok, "pal1p1.png"}},
    {"pal2.bmp", {BmpStatus::Ok, "pal2.png"}},
    {"pal2color.bmp", {BmpStatus::Ok, "pal2color.png"}},
    // Pixels the RLE stream skips take palette index 0.
    {"pal4rlecut.bmp", {BmpStatus::Ok, "pal4rlecut-0.png"}},
    {"pal4rletrns.bmp", {BmpStatus::Ok, "pal4rletrns-0.png"}},
    {"pal8rlecut.bmp", {BmpStatus::Ok, "pal8rlecut-0.png"}},
    {"pal8rletrns.bmp", {BmpStatus::Ok, "pal8rletrns-0.png"}},
    {"pal8offs.bmp", {BmpStatus::Ok, "pal8.png"}},
    {"pal8os2-hs.bmp", {BmpStatus::Ok, "pal8.png"}},
    {"pal8os2-sz.bmp", {BmpStatus::Ok, "pal8.png"}},
    {"pal8os2sp.bmp", {BmpStatus::Ok, "pal8.png"}},
    {"pal8os2v2-16.bmp", {BmpStatus::Ok, "pal8.png"}},
    {"pal8os2v2-40sz.bmp", {BmpStatus::Ok, "pal8.png"}},
    {"pal8os2v2-sz.bmp", {BmpStatus::Ok, "pal8.png"}},
    {"pal8os2v2.bmp", {BmpStatus::Ok, "pal8.png"}},
    {"pal8oversizepal.bmp", {BmpStatus::Ok, "pal8.png"}},
    {"rgb16-231.bmp", {BmpStatus::Ok, "rgb16-231.png"}},
    {"rgb16-3103.bmp", {BmpStatus::Ok, "rgb16-3103.png"}},
    {"rgb16faketrns.bmp", {BmpStatus::Ok, "rgb16.png"}},
    {"rgb24jpeg.bmp", {BmpStatus::Embedded, ""}},
    {"rgb24png.bmp", {BmpStatus::Embedded, ""}},
    {"rgb24largepal.bmp", {BmpStatus::Ok, "rgb24.png"}},
    {"rgb24lprof.bmp", {BmpStatus::Ok, "rgb24.png"}},
    {"rgb24rle24.bmp", {BmpStatus::Unsupported, ""}},
    {"rgb32-111110.bmp", {BmpStatus::Ok, "rgb24.png", 1}},
    {"rgb32-7187.bmp", {BmpStatus::Ok, "rgb32-7187.png", 1}},
    {"rgb32-xbgr.bmp", {BmpStatus::Ok, "rgb24.png"}},
    {"rgb32fakealpha.bmp", {BmpStatus::Ok, "rgb24.png"}},
    {"rgb32h52.bmp", {BmpStatus::Ok, "rgb24.png"}},
    {"rgba16-1924.bmp", {BmpStatus::Ok, "rgba16-1924.png"}},
    {"rgba16-4444.bmp", {BmpStatus::Ok, "rgba16-4444.png"}},
    {"rgba16-5551.bmp", {BmpStatus::Ok, "rgba16-5551.png"}},
    {"rgba32-1.bmp", {BmpStatus::Ok, "rgba32.png"}},
    {"rgba32-1010102.bmp", {BmpStatus::Ok, "rgba32-1010102.png"}},
    {"rgba32-2.bmp", {BmpStatus::Ok, "rgba32.png"}},
    {"rgba32-61754.bmp", {BmpStatus::Ok, "rgba32-61754.png", 1}},
    {"rgba32-81284.bmp", {BmpStatus::Ok, "rgba32-81284.png", 1}},
    {"rgba32abf.bmp", {BmpStatus::Ok, "rgba32.png"}},
    {"rgba32h56.bmp", {BmpStatus::Ok, "rgba32.png"}},
    {"rgba64.bmp", {BmpStatus::Unsupported, ""}},
};

TEST(BmpSuite, QuestionableFilesDecodeLikeTheirReferenceOrAreRefused) {
    REQUIRE_SUITE();
    for (const auto& [file, q] : kQuestionable) {
        const std::string path = Suite() + "/q/" + file;
        const Picture pic = DecodeFile(path, q.status);
        Picture loaded;
        const int e = LoadPicture(path, loaded);
        if (q.status == BmpStatus::Unsupported) {
            EXPECT_EQ(e, ERR_INVALID_PICTURE) << file;
            EXPECT_TRUE(loaded.empty()) << file;
        }
        if (q.reference.empty()) continue;
        const Difference d = Compare(pic, Reference(q.reference));
        EXPECT_TRUE(d.sameSize) << file;
        EXPECT_LE(d.maxChannel, q.tolerance) << file << " differs from " << q.reference << " at " << d.pixels
                                             << " pixels";
        EXPECT_TRUE(AllOpaque(pic)) << file;
        EXPECT_EQ(e, 0) << file;
        EXPECT_EQ(loaded.pixels, pic.pixels) << file;
    }
}

// The codec hands embedded PNG and JPEG on; the toolkit's loader decodes them.
TEST(BmpSuite, EmbeddedPngAndJpegLoadThroughTheToolkit) {
    REQUIRE_SUITE();
    const Picture ref = Reference("rgb24.png");
    Picture png;
    ASSERT_EQ(LoadPicture(Suite() + "/q/rgb24png.bmp", png), 0);
    EXPECT_EQ(Compare(png, ref).maxChannel, 0);
    EXPECT_TRUE(Compare(png, ref).sameSize);

    Picture jpeg;
    ASSERT_EQ(LoadPicture(Suite() + "/q/rgb24jpeg.bmp", jpeg), 0);
    ASSERT_TRUE(Compare(jpeg, ref).sameSize);
    // JPEG is lossy: close on average, not equal.
    double sum = 0;
    for (size_t i = 0; i < ref.pixels.size(); ++i)
        for (int shift : {0, 8, 16})
            sum += std::abs(int((jpeg.pixels[i] >> shift) & 0xFF) - int((ref.pixels[i] >> shift) & 0xFF));
    EXPECT_LT(sum / (3.0 * ref.pixels.size()), 8.0);
    EXPECT_TRUE(AllOpaque(jpeg));
}

// b/: refused with a status, or decoded into fully opaque pixels of the declared size. The
// files named here must be refused; the others may go either way.
const std::map<std::string, BmpStatus> kBadRefused = {
    {"badbitcount.bmp", BmpStatus::Corrupt},   {"badheadersize.bmp", BmpStatus::Corrupt},
    {"badplanes.bmp", BmpStatus::Corrupt},     {"badwidth.bmp", BmpStatus::Corrupt},
    {"reallybig.bmp", BmpStatus::TooLarge},    {"rletopdown.bmp", BmpStatus::Corrupt},
    {"shortfile.bmp", BmpStatus::Corrupt},
};

TEST(BmpSuite, BadFilesAreRefusedOrDecodedHarmlessly) {
    REQUIRE_SUITE();
    int files = 0;
    for (const auto& entry : fs::directory_iterator(Suite() + "/b")) {
        const std::string file = entry.path().filename().string();
        ++files;
        const auto bytes = ReadFile(entry.path().string());
        Picture pic;
        BmpInfo info;
        const BmpStatus s = DecodeBmp(bytes.data(), bytes.size(), pic, &info);
        if (auto it = kBadRefused.find(file); it != kBadRefused.end()) {
            EXPECT_EQ(s, it->second) << file;
        }
        Picture loaded;
        const int e = LoadPicture(entry.path().string(), loaded);
        if (file == "rgb16-880.bmp") {  // the one bad file with a rendering: 8-8-0 bit fields
            EXPECT_EQ(Compare(pic, Reference("rgb16-880.png")).maxChannel, 0);
        }
        if (s == BmpStatus::Ok) {
            EXPECT_EQ(pic.pixels.size(), size_t(info.width) * info.height) << file;
            EXPECT_TRUE(AllOpaque(pic)) << file;
            EXPECT_EQ(e, 0) << file;
        } else {
            EXPECT_TRUE(pic.empty()) << file;
            EXPECT_NE(e, 0) << file;
            EXPECT_TRUE(loaded.empty()) << file;
        }
    }
    EXPECT_EQ(files, 20);
}

TEST(BmpSuite, BitmapArrayIsNotABmp) {
    REQUIRE_SUITE();
    DecodeFile(Suite() + "/x/ba-bm.bmp", BmpStatus::NotBmp);
    Picture loaded;
    EXPECT_EQ(LoadPicture(Suite() + "/x/ba-bm.bmp", loaded), ERR_INVALID_PICTURE);  // never Qt's BMP reader
}

// Every file of the corpus is in one of the tables above, so that none goes untested.
TEST(BmpSuite, TablesCoverTheCorpus) {
    REQUIRE_SUITE();
    std::set<std::string> good, questionable;
    for (const auto& e : fs::directory_iterator(Suite() + "/g")) good.insert(e.path().filename().string());
    for (const auto& e : fs::directory_iterator(Suite() + "/q")) questionable.insert(e.path().filename().string());
    std::set<std::string> goodTable, questionableTable;
    for (const auto& [f, r] : kGood) goodTable.insert(f);
    for (const auto& [f, q] : kQuestionable) questionableTable.insert(f);
    EXPECT_EQ(good, goodTable);
    EXPECT_EQ(questionable, questionableTable);
}

// Every file cut short at many points, and with single bytes of its headers changed, decodes
// or is refused without reading out of bounds (the sanitizer build checks the reads).
TEST(BmpSuite, CutAndAlteredFilesStayHarmless) {
    REQUIRE_SUITE();
    for (const char* folder : {"/g", "/q"}) {
        for (const auto& entry : fs::directory_iterator(Suite() + folder)) {
            const auto bytes = ReadFile(entry.path().string());
            const size_t step = std::max<size_t>(1, bytes.size() / 61);
            for (size_t cut = 0; cut < bytes.size(); cut += cut < 160 ? 1 : step) {
                Picture pic;
                BmpInfo info;
                if (DecodeBmp(bytes.data(), cut, pic, &info) == BmpStatus::Ok) {
                    ASSERT_EQ(pic.pixels.size(), size_t(info.width) * info.height);
                    ASSERT_TRUE(AllOpaque(pic)) << entry.path() << " cut at " << cut;
                }
            }
            for (size_t at = 0; at < std::min<size_t>(bytes.size(), 160); ++at) {
                for (uint8_t value : {0x00, 0x80, 0xFF}) {
                    auto altered = bytes;
                    altered[at] = value;
                    Picture pic;
                    BmpInfo info;
                    if (DecodeBmp(altered.data(), altered.size(), pic, &info) == BmpStatus::Ok) {
                        ASSERT_TRUE(AllOpaque(pic)) << entry.path() << " byte " << at << " = " << int(value);
                    }
                }
            }
        }
    }
}

}  // namespace

namespace {

// Every file of the corpus read row by row into a stretched copy: the whole decode stretched,
// or refused with the same error.
TEST(BmpSuite, RowByRowIsTheWholeDecodeStretched) {
    REQUIRE_SUITE();
    int files = 0;
    for (const char* folder : {"/g", "/q", "/b"}) {
        for (const auto& entry : fs::directory_iterator(Suite() + folder)) {
            if (entry.path().extension() != ".bmp") continue;
            ++files;
            const std::string path = entry.path().string();
            Picture whole;
            const int wholeError = LoadPictureWhole(path, whole);
            const int w = std::max(1, whole.width / 3 + 1), h = std::max(1, whole.height / 2 + 1);
            StretchedCopy copy{w, h, {}}, own{whole.width, whole.height, {}};
            int gotW = 0, gotH = 0;
            const int e = LoadPictureStretched(path, true, {&copy, &own}, gotW, gotH);
            EXPECT_EQ(e, wholeError) << path;
            if (e != 0 || wholeError != 0) continue;
            Surface s(w, h);
            SetStretchBltMode(s, COLORONCOLOR);
            StretchBlt(s, 0, 0, w, h, whole, 0, 0, whole.width, whole.height, SRCCOPY);
            EXPECT_EQ(copy.picture->pixels, s.Image().pixels) << path;
            EXPECT_EQ(own.picture->pixels, whole.pixels) << path;
        }
    }
    EXPECT_GT(files, 80);  // the good, questionable and bad files
}

}  // namespace
