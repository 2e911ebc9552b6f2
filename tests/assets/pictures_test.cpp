// The committed pictures of the windows: their sizes and cell layouts, the shadows that a
// pressed command button fills away, the chronometer's and the notebook's fixed areas,
// and the black rows the scrolling splash relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/raster/raster.h"
#include "platform/raster/surface.h"
#include "tests/assets/carpeta.h"
#include "tools/make-assets/formats.h"
#include "tools/make-assets/muestras.h"

namespace fs = std::filesystem;
using assetgen::Bytes;
using assetgen::Image;

namespace {

// Decodes the committed PNG pictures and checks the exact pixels that drawing code counts on:
// separators, shadows, blank areas and black edge rows. Tests load a picture through ReadPicture,
// assert its size and then read single pixels with At; the size comes first because a failed
// decode is reported without stopping the test. Two groups replay drawing steps before they look:
// PressedButton copies and flood-fills on a Surface, and Notebook builds the widened page from the
// stored columns. No state is shared between tests, as each reads its file again.
Image ReadPicture(const std::string& name) {
    std::ifstream in(AssetsFolder() / "pictures" / name, std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Image img;
    std::string error;
    // EXPECT, since a fatal assertion cannot be used in a function that returns a value. After a
    // failure the caller still gets img and has to check its dimensions before indexing pixels.
    EXPECT_TRUE(assetgen::DecodePng(bytes, img, &error)) << name << ": " << error;
    return img;
}

// Pixels hold alpha in the top byte, then red, green and blue. With 0xFF in that byte, comparing
// with one of these constants also fails for a pixel of the right colour that is not opaque.
constexpr uint32_t kRed = 0xFFFF0000, kGround = 0xFFC3C3C3, kNavy = 0xFF000080, kSilver = 0xFFC0C0C0;
constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kCover = 0xFF800000;

int R(uint32_t c) { return int(c >> 16) & 0xFF; }
int G(uint32_t c) { return int(c >> 8) & 0xFF; }
int B(uint32_t c) { return int(c) & 0xFF; }

// A picture as the game holds it: a surface showing it.
void Show(Surface& s, const Image& img) {
    Picture p;
    p.width = img.width;
    p.height = img.height;
    p.pixels = img.pixels;
    s.SetPicture(p, true);
}

// ---- Every picture ----

struct PictureSize {
    const char* name;
    int width, height;
};

class PictureFile : public testing::TestWithParam<PictureSize> {};

TEST_P(PictureFile, HasItsSizeAndIsOpaque) {
    const PictureSize c = GetParam();
    const Image img = ReadPicture(c.name);
    EXPECT_EQ(img.width, c.width);
    EXPECT_EQ(img.height, c.height);
    for (uint32_t p : img.pixels) ASSERT_EQ(assetgen::AlphaOf(p), 255) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureFile,
                         testing::Values(PictureSize{"botones.png", 638, 50}, PictureSize{"cronometro.png", 62, 39},
                                         PictureSize{"varios.png", 318, 24}, PictureSize{"cuaderno.png", 275, 344},
                                         PictureSize{"etiquetas.png", 124, 298}, PictureSize{"logotipo.png", 96, 44},
                                         PictureSize{"creditos.png", 236, 87}),
                         [](const testing::TestParamInfo<PictureSize>& info) {
                             const std::string n = info.param.name;
                             return n.substr(0, n.find('.'));
                         });

// ---- The command-button strip ----

TEST(ButtonStrip, RedLinesFrameThirteenPicturesOnTheGrey) {
    const Image strip = ReadPicture("botones.png");
    ASSERT_EQ(strip.width, 638);
    ASSERT_EQ(strip.height, 50);
    for (int x = 0; x < 638; ++x) {
        EXPECT_EQ(strip.At(x, 0), kRed) << x;
        EXPECT_EQ(strip.At(x, 49), kRed) << x;
    }
    for (int k = 0; k <= 13; ++k)
        for (int y = 0; y < 50; ++y) ASSERT_EQ(strip.At(49 * k, y), kRed) << "separator " << k << " at y " << y;
    for (int k = 1; k <= 13; ++k) {
        // Picture k starts one column after separator k - 1: 49 * (k - 1) + 1 = 49 * k - 48.
        // Picture 1 covers columns 1 to 48, picture 13 columns 589 to 636.
        const int x0 = 49 * k - 48;
        // The fourth corner, (47, 47), is not checked: shadows fall down and right and may reach
        // it.
        for (auto [dx, dy] : {std::pair{0, 0}, {47, 0}, {0, 47}})
            EXPECT_EQ(strip.At(x0 + dx, 1 + dy), kGround) << "picture " << k << " corner " << dx << "," << dy;
        int red = 0;
        for (int y = 1; y <= 48; ++y)
            for (int x = x0; x < x0 + 48; ++x) red += strip.At(x, y) == kRed;
        EXPECT_EQ(red, 0) << "picture " << k << " uses the separators' red";
    }
}

TEST(ButtonStrip, EveryPictureCastsItsShadowDownAndRight) {
    const Image strip = ReadPicture("botones.png");
    ASSERT_EQ(strip.width, 638);
    for (int k = 1; k <= 13; ++k) {
        const int x0 = 49 * k - 48;
        auto at = [&](int x, int y) { return strip.At(x0 + x, 1 + y); };
        int navy = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                if (at(x, y) != kNavy) continue;
                ++navy;
                bool cast = false;  // by something a few pixels up and left
                // Walks up to five steps towards the top left, looking for a pixel that is neither
                // navy nor ground. The walk stops at the picture's edge, so a red separator or the
                // neighbouring picture is never taken for what casts the shadow: from (2, 7) it
                // looks at (1, 6) and (0, 5) and no further. Navy in row 0 or column 0 therefore
                // fails.
                for (int d = 1; d <= 5 && x >= d && y >= d; ++d) cast = cast || (at(x - d, y - d) != kNavy && at(x - d, y - d) != kGround);
                EXPECT_TRUE(cast) << "picture " << k << ": navy at " << x << "," << y << " is no shadow";
            }
        // Without a minimum, a picture with no navy at all would pass the loop above.
        EXPECT_GT(navy, 40) << "picture " << k << " casts a shadow";
    }
}

// The message box's buttons take pictures 11 to 13 at x 491, 540 and 589.
TEST(ButtonStrip, TheCrossIsRedAndTheTickGreen) {
    const Image strip = ReadPicture("botones.png");
    ASSERT_EQ(strip.width, 638);
    auto count = [&](int x0, auto pred) {
        int n = 0;
        for (int y = 1; y <= 48; ++y)
            for (int x = x0; x < x0 + 48; ++x) n += pred(strip.At(x, y));
        return n;
    };
    // Ranges rather than exact colours, so that shades count too. No pixel satisfies both: red
    // needs R above 150, green R below 100.
    auto red = [](uint32_t c) { return R(c) > 150 && G(c) < 90 && B(c) < 90; };
    auto green = [](uint32_t c) { return G(c) > 120 && R(c) < 100 && B(c) < 100; };
    EXPECT_GT(count(540, red), 300);
    EXPECT_EQ(count(540, green), 0);
    EXPECT_GT(count(589, green), 300);
    EXPECT_EQ(count(589, red), 0);
    EXPECT_GT(count(491, green), 60) << "the exit picture's arrow";
}

// A pressed button: the picture copied to (5, 5) of a silver 56 × 56 button, then the navy
// filled silver from each of these points, as the game does.
struct PressedCase {
    int command;
    // In button coordinates, so 5 more than in the picture on both axes. One fill reaches one
    // connected patch, so a shadow in several pieces needs several points.
    std::vector<std::pair<int, int>> points;
    friend void PrintTo(const PressedCase& c, std::ostream* os) { *os << "command " << c.command; }
};

class PressedButton : public testing::TestWithParam<PressedCase> {};

TEST_P(PressedButton, FillingFromItsPointsLeavesNoShadow) {
    const PressedCase c = GetParam();
    Surface strip;
    Show(strip, ReadPicture("botones.png"));
    ASSERT_EQ(strip.Width(), 638);
    Surface button(56, 56);
    button.SetBackColor(RGB(0xC0, 0xC0, 0xC0));
    button.FillColor = RGB(0xC0, 0xC0, 0xC0);
    ASSERT_TRUE(BitBlt(button, 5, 5, 48, 48, strip, 49 * c.command - 48, 1, SRCCOPY));
    // The start points are checked before the first fill, because a fill may recolour another
    // point of the same patch. They have to be navy: FLOODFILLSURFACE spreads over connected
    // pixels of the given colour, so a start on another colour would leave the shadow standing.
    for (auto [x, y] : c.points)
        EXPECT_EQ(button.Point(x, y), RGB(0, 0, 0x80)) << "point " << x << "," << y << " is not on the shadow";
    for (auto [x, y] : c.points) ExtFloodFill(button, x, y, RGB(0, 0, 0x80), FLOODFILLSURFACE);
    int left = 0;
    for (int y = 0; y < 56; ++y)
        for (int x = 0; x < 56; ++x) left += button.Point(x, y) == RGB(0, 0, 0x80);
    EXPECT_EQ(left, 0) << "navy pixels the fill does not reach";
    // What the fill reached is silver now, and nothing else changed colour to silver.
    EXPECT_EQ(button.Point(0, 0), RGB(0xC0, 0xC0, 0xC0));
}

// Command 2 as an example: its picture starts at strip column 49 * 2 - 48 = 50, so the point (44,
// 17) is picture pixel (39, 12) and strip pixel (89, 13).
INSTANTIATE_TEST_SUITE_P(
    Commands, PressedButton,
    testing::Values(PressedCase{1, {{51, 51}}}, PressedCase{2, {{43, 51}, {44, 17}}}, PressedCase{3, {{50, 50}}},
                    PressedCase{4, {{50, 50}, {19, 19}, {22, 32}}}, PressedCase{5, {{49, 46}}},
                    PressedCase{6, {{51, 51}, {30, 22}, {26, 16}}}, PressedCase{7, {{21, 51}, {35, 51}, {51, 51}}},
                    PressedCase{8, {{23, 23}, {49, 40}, {33, 51}}}, PressedCase{9, {{51, 51}}},
                    PressedCase{10, {{51, 51}}}, PressedCase{11, {{14, 37}}}),
    [](const testing::TestParamInfo<PressedCase>& info) { return "Command" + std::to_string(info.param.command); });

// ---- The chronometer face ----

TEST(ChronometerFace, SwitchHalvesAndDisplayLieWhereTheGameDrawsOnThem) {
    const Image face = ReadPicture("cronometro.png");
    ASSERT_EQ(face.width, 62);
    ASSERT_EQ(face.height, 39);
    for (int y = 5; y <= 13; ++y) {
        for (int x = 5; x <= 29; ++x) ASSERT_EQ(face.At(x, y), 0xFF008000) << x << "," << y;
        for (int x = 32; x <= 57; ++x) ASSERT_EQ(face.At(x, y), kRed) << x << "," << y;
    }
    for (int y = 19; y <= 34; ++y)
        for (int x = 4; x <= 57; ++x) ASSERT_EQ(face.At(x, y), kSilver) << x << "," << y;
    // The display is sunk: darker above and left of it than below and right.
    EXPECT_LT(R(face.At(3, 25)), R(face.At(58, 25)));
    // These samples lie one pixel outside the silver area: rows 18 and 35 beside 19 to 34, and
    // above, columns 3 and 58 beside 4 to 57. Red alone serves as the brightness.
    EXPECT_LT(R(face.At(30, 18)), R(face.At(30, 35)));
}

// ---- The settings dialog's small images ----

TEST(SmallImageStrip, RedColumnsSeparateTheImages) {
    const Image strip = ReadPicture("varios.png");
    ASSERT_EQ(strip.width, 318);
    ASSERT_EQ(strip.height, 24);
    for (int x = 0; x < 318; ++x) {
        EXPECT_EQ(strip.At(x, 0), kRed) << x;
        EXPECT_EQ(strip.At(x, 23), kRed) << x;
    }
    // The gaps give the layout: six shape icons of 26 columns with no line between them (1 to
    // 156), four arrows of 24 columns (from 158, 183, 208 and 233) and two key images of 29
    // columns (from 258 and 288).
    for (int x : {0, 157, 182, 207, 232, 257, 287, 317})
        for (int y = 0; y < 24; ++y) EXPECT_EQ(strip.At(x, y), kRed) << x << "," << y;
}

TEST(SmallImageStrip, ShapeIconsShowTheirShape) {
    const Image strip = ReadPicture("varios.png");
    ASSERT_EQ(strip.width, 318);
    auto icon = [&](int j, int x, int y) { return strip.At(1 + 26 * j + x, 1 + y); };
    EXPECT_EQ(icon(0, 13, 11), 0xFF800000) << "a plain dark-red rectangle";
    EXPECT_EQ(icon(1, 1, 1), 0xFFFFFF00) << "the piece stands on yellow";
    EXPECT_EQ(icon(1, 14, 11), 0xFF800000) << "the piece is dark red";
    for (int j = 2; j <= 5; ++j) {
        EXPECT_EQ(icon(j, 13, 11), 0xFFFF8000) << "an orange figure in shape " << j;
        EXPECT_EQ(icon(j, 2, 2), 0xFF800000) << "on dark red in shape " << j;
    }
    // The circle and the star leave the corners of a centred 14 × 12 box dark red; the
    // rectangle fills them.
    EXPECT_EQ(icon(2, 6, 5), 0xFF800000);
    // The box's corner follows from the icon's 26 x 22 pixels: (26 - 14) / 2 = 6 and (22 - 12) / 2
    // = 5.
    EXPECT_EQ(icon(3, 6, 5), 0xFFFF8000);
    EXPECT_EQ(icon(5, 6, 5), 0xFF800000);
    EXPECT_EQ(icon(5, 13, 3), 0xFFFF8000) << "the star reaches up";
}

struct ArrowCase {
    int x;
    // up is the direction; held selects the bright green fill instead of the dark one.
    bool up, held;
};

class ArrowImage : public testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowImage, IsAGreenTrianglePointingItsWayOnGreyInABlackFrame) {
    const ArrowCase c = GetParam();
    const Image strip = ReadPicture("varios.png");
    ASSERT_EQ(strip.width, 318);
    auto at = [&](int x, int y) { return strip.At(c.x + x, 1 + y); };
    for (int x = 0; x < 24; ++x) {
        EXPECT_EQ(at(x, 0), kBlack);
        EXPECT_EQ(at(x, 13), kBlack);
    }
    for (int y = 0; y < 14; ++y) {
        EXPECT_EQ(at(0, y), kBlack);
        EXPECT_EQ(at(23, y), kBlack);
    }
    EXPECT_EQ(at(2, 2), kGround);
    EXPECT_EQ(at(21, 11), kGround);
    const uint32_t fill = c.held ? 0xFF00FF00 : 0xFF008000;
    // The twelve inner rows split into equal halves, 1 to 6 and 7 to 12, so the half with more of
    // the exact fill colour is the triangle's wide side.
    int upper = 0, lower = 0;
    for (int y = 1; y < 13; ++y)
        for (int x = 1; x < 23; ++x) (y < 7 ? upper : lower) += at(x, y) == fill;
    EXPECT_GT(upper + lower, 30);
    if (c.up)
        EXPECT_LT(upper, lower) << "wide at the bottom, pointing up";
    else
        EXPECT_GT(upper, lower) << "wide at the top, pointing down";
}

INSTANTIATE_TEST_SUITE_P(Arrows, ArrowImage,
                         testing::Values(ArrowCase{158, true, false}, ArrowCase{183, false, false},
                                         ArrowCase{208, true, true}, ArrowCase{233, false, true}));

TEST(SmallImageStrip, TheKeyIsLitWhenRaisedAndShadedWhenPressed) {
    const Image strip = ReadPicture("varios.png");
    ASSERT_EQ(strip.width, 318);
    auto raised = [&](int x, int y) { return strip.At(258 + x, 1 + y); };
    auto pressed = [&](int x, int y) { return strip.At(288 + x, 1 + y); };
    EXPECT_EQ(raised(0, 0), kBlack);
    EXPECT_EQ(pressed(28, 19), kBlack);
    EXPECT_GT(R(raised(1, 5)), R(raised(27, 5))) << "raised: lit on the left, dark on the right";
    EXPECT_LT(R(pressed(1, 5)), R(pressed(27, 5))) << "pressed: the other way round";
}

// ---- The history notebook ----

// The window widens the kept 275 columns to 541 by these copies, in this order.
Image Widened(const Image& kept) {
    Image wide(541, kept.height, 0);
    // Copies whole columns. The source columns used below end at 274, so they are read from kept,
    // and overwriting columns of wide that were filled earlier does not change what later copies
    // take.
    auto copy = [&](int sx, int columns, int dx) {
        for (int y = 0; y < kept.height; ++y)
            for (int x = 0; x < columns; ++x) wide.At(dx + x, y) = (sx + x < kept.width ? kept : wide).At(sx + x, y);
    };
    copy(0, 275, 0);
    copy(221, 54, 487);
    // Repeats column 220 to fill the gap. Column 414 is written again by the next copy, which ends
    // at 252 + 163 - 1 = 414, so the repeated run finally covers 415 to 486.
    for (int x = 414; x <= 486; ++x) copy(220, 1, x);
    copy(57, 163, 252);
    // Replaces what the first copy left in columns 56 to 251. The result is kept 0 to 55, the run
    // of column 56, kept 57 to 219 from x 252, the run of column 220, and kept 221 to 274 from x
    // 487.
    for (int x = 56; x <= 251; ++x) copy(56, 1, x);
    return wide;
}

class Notebook : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can index wide without
    // checking sizes again.
    void SetUp() override {
        kept = ReadPicture("cuaderno.png");
        ASSERT_EQ(kept.width, 275);
        ASSERT_EQ(kept.height, 344);
        wide = Widened(kept);
    }
    Image kept, wide;
};

TEST_F(Notebook, ValueColumnsAreBlankPage) {
    // The window clears them with white before printing; nothing of the picture is lost.
    for (int y = 16; y <= 310; ++y) {
        for (int x = 160; x <= 250; ++x) ASSERT_EQ(wide.At(x, y), kWhite) << x << "," << y;
        // Two sources meet here: 415 to 486 repeat kept column 220, and 487 to 510 are kept
        // columns 221 to 244.
        for (int x = 415; x <= 510; ++x) ASSERT_EQ(wide.At(x, y), kWhite) << x << "," << y;
    }
}

TEST_F(Notebook, TheCurrentGameLabelsStandBesideTheirValues) {
    // Values are printed at x 420 from these y; each label has ink on the value's rows.
    for (int y : {42, 63, 84, 106, 127, 148, 169, 190, 212, 233, 254, 275}) {
        int ink = 0;
        for (int x = 292; x <= 414; ++x)
            for (int dy = 2; dy <= 9; ++dy) ink += wide.At(x, y + dy) != kWhite;
        EXPECT_GT(ink, 20) << "label at y " << y;
    }
}

struct TabCase {
    int y0, y1;
    int r, g, b;  // which channels are strong
};

TEST_F(Notebook, TabsOnBothEdgesInTheirColoursAndTheCoverElsewhere) {
    const TabCase tabs[4] = {{30, 96, 1, 0, 1}, {102, 168, 1, 1, 0}, {174, 240, 0, 1, 0}, {246, 312, 0, 1, 1}};
    for (int left : {3, 512}) {
        for (const TabCase& t : tabs) {
            const uint32_t c = wide.At(left + 13, t.y0 + 2);  // above the words
            // Comparing truth values checks both ways: a strong channel must exceed 160 and a weak
            // one must not.
            EXPECT_EQ(R(c) > 160, bool(t.r)) << left << " tab at " << t.y0;
            EXPECT_EQ(G(c) > 160, bool(t.g)) << left << " tab at " << t.y0;
            EXPECT_EQ(B(c) > 160, bool(t.b)) << left << " tab at " << t.y0;
            int ink = 0;  // the words
            // Ink has both R and G below 40. Each of the four tab colours is strong in at least
            // one of them, so the tab's own surface is not counted, nor is the cover with its R of
            // 128.
            for (int y = t.y0; y <= t.y1; ++y)
                for (int x = left; x < left + 26; ++x) ink += R(wide.At(x, y)) < 40 && G(wide.At(x, y)) < 40;
            EXPECT_GT(ink, 60) << left << " tab at " << t.y0;
        }
        // A cover of the backdrop's red over the tab column hides exactly the tabs.
        for (int y = 28; y <= 314; ++y) {
            // Rows 28 to 314 reach two rows beyond the first and the last tab, so the gaps between
            // tabs and the rows just outside them are covered. A tab one row too tall fails here.
            bool onTab = false;
            for (const TabCase& t : tabs) onTab = onTab || (y >= t.y0 && y <= t.y1);
            if (onTab) continue;
            for (int x = left; x < left + 26; ++x) ASSERT_EQ(wide.At(x, y), kCover) << x << "," << y;
        }
    }
}

TEST_F(Notebook, ExitSymbolAndPageCornersWhereTheClicksGo) {
    int green = 0;
    for (int y = 5; y <= 27; ++y)
        for (int x = 4; x <= 26; ++x) green += G(wide.At(x, y)) > 150 && R(wide.At(x, y)) < 120;
    EXPECT_GT(green, 80);
    for (int x0 : {30, 486}) {
        int flap = 0;  // neither page white nor cover red
        for (int y = 318; y <= 334; ++y)
            for (int x = x0; x <= x0 + 24; ++x) flap += wide.At(x, y) != kWhite && wide.At(x, y) != kCover;
        EXPECT_GT(flap, 60) << "corner at " << x0;
    }
}

TEST(RecordLabels, FifteenLabelsOnWhiteBesideTheirValues) {
    const Image labels = ReadPicture("etiquetas.png");
    ASSERT_EQ(labels.width, 124);
    ASSERT_EQ(labels.height, 298);
    // The picture stands at y 14; a record's values are printed from these y.
    for (int y : {17, 37, 57, 77, 97, 118, 138, 158, 178, 198, 219, 239, 259, 279, 299}) {
        // Subtracting 14 turns window rows into picture rows: the value at y 17 is matched by rows
        // 5 to 12, the one at 299 by rows 287 to 294.
        int ink = 0;
        for (int x = 0; x < 124; ++x)
            for (int dy = 2; dy <= 9 && y - 14 + dy < 298; ++dy) ink += labels.At(x, y - 14 + dy) != kWhite;
        EXPECT_GT(ink, 20) << "label for y " << y;
    }
    EXPECT_EQ(labels.At(0, 0), kWhite);
    EXPECT_EQ(labels.At(123, 297), kWhite);
}

// ---- The splash ----

// Every frame draws the block one pixel higher without clearing: the last row of each
// copied part must be black, or it leaves a trail.
TEST(Splash, LastRowOfEachCopiedPartIsBlack) {
    const Image logo = ReadPicture("logotipo.png");
    const Image banner = ReadPicture("creditos.png");
    ASSERT_EQ(logo.height, 44);
    ASSERT_EQ(banner.height, 87);
    // A block drawn at y and then at y - 1 leaves screen row y + 43 uncovered, so what stays there
    // is the logo's row 43 from the frame before.
    for (int x = 0; x < logo.width; ++x) EXPECT_EQ(logo.At(x, 43), kBlack) << x;
    for (int row : {48, 71, 86})
        for (int x = 0; x < banner.width; ++x) EXPECT_EQ(banner.At(x, row), kBlack) << x << "," << row;
}

TEST(Splash, EachBannerStripHasItsTextWithinWhatIsCopied) {
    const Image banner = ReadPicture("creditos.png");
    ASSERT_EQ(banner.width, 236);
    struct Strip {
        int y0, y1, copiedWidth;
    };
    for (Strip s : {Strip{0, 48, 236}, Strip{49, 71, 235}, Strip{72, 86, 233}}) {
        int lit = 0;
        for (int y = s.y0; y <= s.y1; ++y)
            for (int x = 0; x < banner.width; ++x) {
                const uint32_t c = banner.At(x, y);
                // What lies beyond the copied width must be black, so that leaving it out loses
                // nothing: column 235 in the second strip, columns 233 to 235 in the third.
                if (x >= s.copiedWidth) {
                    EXPECT_EQ(c, kBlack) << x << "," << y;
                }
                lit += R(c) + G(c) + B(c) > 200;
            }
        EXPECT_GT(lit, 100) << "strip from y " << s.y0;
    }
    for (int y = 0; y < banner.height; ++y) EXPECT_EQ(banner.At(0, y), kBlack);
}

TEST(Splash, TheLogoIsAColourfulMarkOnBlack) {
    const Image logo = ReadPicture("logotipo.png");
    ASSERT_EQ(logo.width, 96);
    int coloured = 0;
    // The spread between the strongest and the weakest channel is 0 for black, grey and white, so
    // plain light or dark parts do not count as coloured.
    for (uint32_t c : logo.pixels) coloured += std::max({R(c), G(c), B(c)}) - std::min({R(c), G(c), B(c)}) > 60;
    EXPECT_GT(coloured, 1000);
    EXPECT_EQ(logo.At(0, 0), kBlack);
}

// ---- The game's own pictures to play with ----

class SamplePicture : public testing::TestWithParam<assetgen::SamplePicture> {};

// Of its size, small as a file, and with something to see in every piece: each part of an
// 8 x 8 cut (the first puzzle's) shows several colours, and the picture many.
TEST_P(SamplePicture, ColourfulInEveryPieceAndSmall) {
    // The assetgen:: prefix is needed, since SamplePicture alone means the fixture class here.
    const assetgen::SamplePicture m = GetParam();
    const fs::path path = AssetsFolder() / "pictures" / (m.name + ".png");
    EXPECT_LT(fs::file_size(path), 200u * 1024) << m.name;
    const Image img = ReadPicture(m.name + ".png");
    ASSERT_EQ(img.width, m.width);
    ASSERT_EQ(img.height, m.height);
    std::set<uint32_t> all;
    for (uint32_t c : img.pixels) {
        EXPECT_EQ(c >> 24, 0xFFu);
        all.insert(c);
    }
    EXPECT_GE(all.size(), 16u) << m.name;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            std::set<uint32_t> piece;
            // Multiplying before dividing lets the cuts cover sizes that 8 does not divide: a
            // height of 100 gives the bounds 0, 12, 25, 37 and so on up to 100. One piece ends
            // where the next starts, so no row is missed or counted twice.
            for (int y = r * m.height / 8; y < (r + 1) * m.height / 8; ++y)
                for (int x = c * m.width / 8; x < (c + 1) * m.width / 8; ++x) piece.insert(img.At(x, y));
            EXPECT_GE(piece.size(), 3u) << m.name << ", piece " << c << ", " << r;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, SamplePicture, testing::ValuesIn(assetgen::SamplePictures()),
                         [](const testing::TestParamInfo<assetgen::SamplePicture>& i) { return i.param.name; });

}  // namespace
