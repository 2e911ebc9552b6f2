// The whole-number scale the game plays at, from the screen, the desktop's scale and the player.
#include <gtest/gtest.h>

#include <optional>

#include "platform/system/scale.h"

namespace {

struct ScaleCase {
    int width, height;
    double desktop;
    std::optional<int> requested;
    int scale;
};

TEST(Scale, ChosenFromScreenDesktopAndPlayer) {
    const ScaleCase cases[] = {
        // At 100 %: 1 until the screen holds the 1024 x 768 layout twice each way, then the most
        // times it holds it.
        {640, 480, 1, {}, 1}, {1024, 768, 1, {}, 1}, {1920, 1080, 1, {}, 1}, {2560, 1440, 1, {}, 1},
        {2047, 1536, 1, {}, 1}, {2048, 1535, 1, {}, 1}, {2048, 1536, 1, {}, 2}, {3840, 2160, 1, {}, 2},
        {5120, 2880, 1, {}, 3}, {7680, 4320, 1, {}, 5}, {3072, 2304, 1, {}, 3},
        // The desktop's scale rounded down, never a fraction, and never from the screen's size.
        {3840, 2160, 1.5, {}, 1}, {3840, 2160, 1.25, {}, 1}, {3840, 2160, 2, {}, 2}, {3840, 2160, 1.99, {}, 1},
        {5120, 2880, 2, {}, 2}, {3840, 2160, 3, {}, 3}, {2560, 1600, 2.5, {}, 2}, {3840, 2160, 0.75, {}, 1},
        // Lowered until the screen holds 640 x 480 game pixels.
        {1366, 768, 2, {}, 1}, {1280, 960, 2, {}, 2}, {1280, 959, 2, {}, 1}, {1920, 1080, 3, {}, 2},
        {800, 600, 4, {}, 1},
        // The player's choice wins over both, lowered the same way.
        {3840, 2160, 1, 1, 1}, {1920, 1080, 1, 2, 2}, {1920, 1080, 1, 3, 2}, {3840, 2160, 2, 1, 1},
        {3840, 2160, 1.5, 3, 3}, {3840, 2160, 1, 9, 4}, {1024, 768, 1, 2, 1}, {640, 480, 1, 5, 1},
    };
    for (const ScaleCase& c : cases) {
        EXPECT_EQ(ChooseScale(c.width, c.height, c.desktop, c.requested), c.scale)
            << c.width << " x " << c.height << " at " << c.desktop << ", asked " << c.requested.value_or(0);
    }
}

TEST(Scale, PlayersRequestIsAWholeNumberFromOne) {
    const struct {
        const char* text;
        std::optional<int> scale;
        bool ignored;
    } cases[] = {
        {nullptr, {}, false}, {"", {}, false}, {"1", 1, false}, {"2", 2, false}, {"12", 12, false},
        {"0", {}, true}, {"-1", {}, true}, {"1.5", {}, true}, {"2x", {}, true}, {" 2", {}, true},
        {"+2", {}, true}, {"dos", {}, true}, {"99999999999999999999", {}, true},
    };
    for (const auto& c : cases) {
        const ScaleRequest r = ParseScaleRequest(c.text);
        EXPECT_EQ(r.scale, c.scale) << (c.text ? c.text : "(unset)");
        EXPECT_EQ(r.ignored, c.ignored) << (c.text ? c.text : "(unset)");
    }
}

TEST(Scale, DesktopScaleFromXftDpi) {
    const struct {
        const char* resources;
        double scale;
    } cases[] = {
        {"", 1}, {"Xft.antialias:\t1\nXft.hinting:\t1\n", 1}, {"Xft.dpi:\t96\n", 1}, {"Xft.dpi:\t192\n", 2},
        {"Xft.antialias:\t1\nXft.dpi:\t144\nXcursor.size:\t48\n", 1.5}, {"Xft.dpi: 192", 2},
        {"Xft.dpi:\t96\nXft.dpi:\t192\n", 2}, {"Xft.dpix:\t192\n", 1}, {"Xft.dpi:\tmucho\n", 1}, {"Xft.dpi:\t0\n", 1},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(DesktopScaleFromResources(c.resources), c.scale) << c.resources;
}

}  // namespace
