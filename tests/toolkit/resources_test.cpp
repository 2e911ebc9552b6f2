// The program's resources: every file of assets/ is in the binary, found ignoring letter case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/toolkit/pictures.h"
#include "platform/toolkit/resources.h"

namespace fs = std::filesystem;

namespace {

// Checks the resources in the binary against the source tree, which is read at run time, so the
// tests need the tree at TESELORA_SOURCE_DIR. Files on disk give the expected bytes or pixels, and
// the lookups by path, by number and type, and by picture name must return the same. Unknown names
// must fail or give nothing.
const std::string kAssets = std::string(TESELORA_SOURCE_DIR) + "/assets";

// A file that cannot be opened gives an empty string, not an error.
std::string ReadAll(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::string Upper(std::string s) {
    // Taking unsigned char matters: std::toupper is undefined for negative char values other than
    // EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// Each file of assets/ is its resource, byte for byte, under any letter case. The folders
// that the game takes its resources from are all there.
TEST(Resources, EveryAssetFileIsAResource) {
    std::map<std::string, int> files;  // by folder
    for (const auto& e : fs::recursive_directory_iterator(kAssets)) {
        const fs::path relative = fs::relative(e.path(), kAssets);
        // "sounds/1.wav" has the parent "sounds" and is checked; a file directly in assets/ has an
        // empty parent and is skipped.
        if (!e.is_regular_file() || relative.parent_path().empty()) continue;  // the build's own files
        const std::string want = ReadAll(e.path());
        std::string got;
        ASSERT_TRUE(ResourceBytes(":/" + relative.string(), got)) << relative;
        EXPECT_EQ(got, want) << relative;
        ASSERT_TRUE(ResourceBytes(":/" + Upper(relative.string()), got)) << relative;
        EXPECT_EQ(got, want) << relative;
        // The first path component is the key, so files in nested folders count towards their top
        // folder.
        ++files[relative.begin()->string()];
    }
    // Indexing gives 0 for a folder never seen, so a missing one fails here.
    for (const char* folder : {"sounds", "cursors", "pictures"}) EXPECT_GT(files[folder], 0) << folder;
}

TEST(Resources, SoundsByNumber) {
    for (int n = 1; n <= 12; ++n) {
        const std::string file = ReadAll(kAssets + "/sounds/" + std::to_string(n) + ".wav");
        // Without this, an unreadable file and a missing resource would compare equal, both being
        // empty.
        ASSERT_FALSE(file.empty()) << n;
        EXPECT_EQ(LoadResData(n, "TSL_SOUND"), file) << n;
        EXPECT_EQ(LoadResData(n, "tsl_sound"), file) << n;
    }
    EXPECT_EQ(LoadResData(13, "TSL_SOUND"), "");
    EXPECT_EQ(LoadResData(0, "TSL_SOUND"), "");
    EXPECT_EQ(LoadResData(1, "OTHER"), "");
}

TEST(Resources, PicturesByNameIgnoringCase) {
    int pictures = 0;
    for (const auto& e : fs::directory_iterator(kAssets + "/pictures")) {
        const std::string ext = e.path().extension().string();
        if (ext != ".bmp" && ext != ".png") continue;
        Picture want;
        ASSERT_EQ(LoadPicture(e.path().string(), want), 0) << e.path();
        // The stem drops the extension: resource pictures are asked for by bare name.
        for (const std::string& name : {e.path().stem().string(), Upper(e.path().stem().string())}) {
            Picture got;
            ASSERT_TRUE(LoadResPicture(name, got)) << name;
            EXPECT_EQ(got.pixels, want.pixels) << name;
        }
        ++pictures;
    }
    // An empty folder would otherwise pass without comparing anything.
    EXPECT_GT(pictures, 0);
    Picture none;
    EXPECT_FALSE(LoadResPicture("no such picture", none));
    EXPECT_TRUE(none.empty());
}

TEST(Resources, MissingPathsAreRefused) {
    // Filled beforehand so that the emptiness check proves a failed lookup clears it.
    std::string bytes = "left over";
    EXPECT_FALSE(ResourceBytes(":/sounds/99.wav", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(ResourceBytes(":/no-folder/x", bytes));
    EXPECT_FALSE(ResourceBytes("/etc/passwd", bytes));  // only resources, never the file system
    EXPECT_FALSE(ResourceBytes("", bytes));
}

}  // namespace
