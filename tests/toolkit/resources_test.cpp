// The program's resources: every file of assets/ is in the binary, found ignoring letter case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/toolkit/pictures.h"
#include "platform/toolkit/resources.h"

namespace fs = std::filesystem;

namespace {

const std::string kAssets = std::string(TESELORA_SOURCE_DIR) + "/assets";

std::string ReadAll(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// Whatever the assets are, each file is its resource, byte for byte, under any letter case.
TEST(Resources, EveryAssetFileIsAResource) {
    int files = 0;
    for (const char* folder : {"sounds", "cursors", "pictures", "help"}) {
        if (!fs::is_directory(kAssets + "/" + folder)) continue;
        for (const auto& e : fs::directory_iterator(kAssets + "/" + folder)) {
            const std::string name = e.path().filename().string();
            const std::string want = ReadAll(e.path());
            std::string got;
            ASSERT_TRUE(ResourceBytes(":/" + std::string(folder) + "/" + name, got)) << name;
            EXPECT_EQ(got, want) << name;
            ASSERT_TRUE(ResourceBytes(":/" + Upper(folder) + "/" + Upper(name), got)) << name;
            EXPECT_EQ(got, want) << name;
            ++files;
        }
    }
    if (files == 0) GTEST_SKIP() << "no assets yet";
}

TEST(Resources, SoundsByNumber) {
    for (int n = 1; n <= 12; ++n) {
        const fs::path file = kAssets + "/sounds/" + std::to_string(n) + ".wav";
        if (!fs::exists(file)) continue;
        EXPECT_EQ(LoadResData(n, "TSL_SOUND"), ReadAll(file)) << n;
        EXPECT_EQ(LoadResData(n, "tsl_sound"), ReadAll(file)) << n;
    }
    EXPECT_EQ(LoadResData(13, "TSL_SOUND"), "");
    EXPECT_EQ(LoadResData(0, "TSL_SOUND"), "");
    EXPECT_EQ(LoadResData(1, "OTHER"), "");
}

TEST(Resources, PicturesByNameIgnoringCase) {
    int pictures = 0;
    if (fs::is_directory(kAssets + "/pictures")) {
        for (const auto& e : fs::directory_iterator(kAssets + "/pictures")) {
            const std::string ext = e.path().extension().string();
            if (ext != ".bmp" && ext != ".png") continue;
            Picture want;
            ASSERT_EQ(LoadPicture(e.path().string(), want), 0) << e.path();
            for (const std::string& name : {e.path().stem().string(), Upper(e.path().stem().string())}) {
                Picture got;
                ASSERT_TRUE(LoadResPicture(name, got)) << name;
                EXPECT_EQ(got.pixels, want.pixels) << name;
            }
            ++pictures;
        }
    }
    Picture none;
    EXPECT_FALSE(LoadResPicture("no such picture", none));
    EXPECT_TRUE(none.empty());
    if (pictures == 0) GTEST_SKIP() << "no pictures among the assets yet";
}

TEST(Resources, MissingPathsAreRefused) {
    std::string bytes = "left over";
    EXPECT_FALSE(ResourceBytes(":/sounds/99.wav", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(ResourceBytes(":/no-folder/x", bytes));
    EXPECT_FALSE(ResourceBytes("/etc/passwd", bytes));  // only resources, never the file system
    EXPECT_FALSE(ResourceBytes("", bytes));
}

}  // namespace
