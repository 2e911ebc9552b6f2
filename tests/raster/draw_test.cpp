// Points, lines and boxes: end points, corners, pens, draw modes, fill style and clipping.
#include <gtest/gtest.h>

#include <functional>

#include "raster/raster_fixtures.h"

using namespace raster_test;

namespace {

using Art = std::vector<std::string>;

// Width comes first here, but an Art is indexed by row: the result holds h strings of w dots. A
// dot stands for a white pixel, so this is the untouched background of the tests below.
Art Blank(int w, int h) { return Art(h, std::string(w, '.')); }

// The expected picture also sets the size of the surface, so it needs at least one row, and its
// rows must be equally long. The coordinates are real numbers and may lie off the surface.
struct LineCase {
    const char* name;
    double x1, y1, x2, y2;
    Art expected;
};

class LineTest : public ::testing::TestWithParam<LineCase> {};

// Draws the line forwards and then backwards, each time on a fresh surface, and wants the same
// pixels both times. A line routine whose rounding depended on its direction, or which left out
// its last pixel, would fail one of the two passes.
TEST_P(LineTest, BothEndsIncludedWhicheverComesFirst) {
    const LineCase& c = GetParam();
    for (bool reversed : {false, true}) {
        Surface s;
        Paint(s, Blank(static_cast<int>(c.expected[0].size()), static_cast<int>(c.expected.size())));
        if (reversed) {
            s.Line(c.x2, c.y2, c.x1, c.y1, kBlack);
        } else {
            s.Line(c.x1, c.y1, c.x2, c.y2, kBlack);
        }
        EXPECT_EQ(Rows(s), c.expected) << c.name << (reversed ? " reversed" : "");
        // The current point moves to the end given last, unrounded and unclipped. In the rounded
        // case it is 2.5 although the pixel drawn is in column 3, and in the wholly_outside case
        // it still moves to -1.
        EXPECT_EQ(s.CurrentX, reversed ? c.x1 : c.x2);
        EXPECT_EQ(s.CurrentY, reversed ? c.y1 : c.y2);
    }
}

// For each step along the longer axis the other coordinate is rounded. Shallow goes from (0, 0) to
// (5, 2), so y runs 0, 0.4, 0.8, 1.2, 1.6, 2 and lands on rows 0, 0, 1, 1, 2, 2. In the rounded
// case 0.5 becomes 1, 2.5 becomes 3, and 0.6 and 1.4 both become 1, which gives columns 1 to 3 of
// row 1.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineTest,
    ::testing::Values(LineCase{"horizontal", 1, 1, 4, 1, {"......", ".####.", "......"}},
                      LineCase{"vertical", 2, 0, 2, 2, {"..#..", "..#..", "..#.."}},
                      LineCase{"single_point", 1, 1, 1, 1, {"...", ".#.", "..."}},
                      LineCase{"diagonal", 0, 0, 3, 3, {"#...", ".#..", "..#.", "...#"}},
                      LineCase{"shallow", 0, 0, 5, 2, {"##....", "..##..", "....##"}},
                      LineCase{"steep", 0, 0, 1, 3, {"#.", "#.", ".#", ".#"}},
                      LineCase{"anti_diagonal", 3, 0, 0, 3, {"...#", "..#.", ".#..", "#..."}},
                      // Real coordinates round to nearest, halves up.
                      LineCase{"rounded", 0.5, 0.6, 2.5, 1.4, {"......", ".###..", "......"}},
                      LineCase{"partly_outside", -3, -3, 2, 2, {"#...", ".#..", "..#.", "...."}},
                      LineCase{"wholly_outside", -5, 1, -1, 1, {"...", "...", "..."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoxTest, OutlineIncludesBothCorners) {
    Surface s;
    Paint(s, Blank(6, 5));
    s.Line(4, 3, 1, 1, kBlack, LineBox::B);  // corners in either order
    EXPECT_EQ(Rows(s), (Art{"......", ".####.", ".#..#.", ".####.", "......"}));
    // The current point is the second corner as passed, (1, 1), not the lower right one, so the
    // corners may be sorted for drawing but not for this.
    EXPECT_EQ(s.CurrentX, 1);
    EXPECT_EQ(s.CurrentY, 1);
}

TEST(BoxTest, FrameWithCornersOutsideShowsTwoLines) {
    // The assembly area's frame: only its right and bottom sides fall on the surface.
    Surface s;
    Paint(s, Blank(5, 4));
    // Corners off the surface must not be pulled in to its edge: the left and top sides are at -1
    // and stay unseen, while clamping them to 0 would draw a full frame.
    s.Line(-1, -1, 3, 2, kBlack, LineBox::B);
    EXPECT_EQ(Rows(s), (Art{"...#.", "...#.", "####.", "....."}));
}

TEST(BoxTest, FilledWithTheLineColour) {
    Surface s;
    Paint(s, Blank(5, 4));
    s.FillStyle = FILLSTYLE_SOLID;
    s.FillColor = kBlue;  // BF ignores the fill colour
    // Both corners belong to the box, so columns 1 to 3 and rows 1 to 2 are filled. Blue is set
    // above so that a fill taking the wrong colour would show.
    s.Line(1, 1, 3, 2, kRed, LineBox::BF);
    EXPECT_EQ(Rows(s), (Art{".....", ".rrr.", ".rrr.", "....."}));
}

TEST(BoxTest, SolidFillStyleFillsTheInsideWithFillColor) {
    Surface s;
    Paint(s, Blank(7, 5));
    s.FillStyle = FILLSTYLE_SOLID;
    s.FillColor = kRed;
    s.ForeColor = kBlack;
    // No colour is passed, so the outline takes ForeColor. The fill covers only what the outline
    // leaves, columns 1 to 4 and rows 1 to 2.
    s.Line(0, 0, 5, 3, LineBox::B);
    EXPECT_EQ(Rows(s), (Art{"######.", "#rrrr#.", "#rrrr#.", "######.", "......."}));
    // A transparent style leaves the inside alone.
    Paint(s, Blank(7, 5));
    s.FillStyle = FILLSTYLE_TRANSPARENT;
    // FillColor is still red, so the style alone decides that the inside stays white.
    s.Line(0, 0, 5, 3, LineBox::B);
    EXPECT_EQ(Rows(s), (Art{"######.", "#....#.", "#....#.", "######.", "......."}));
}

TEST(PointTest, SetAndReadBack) {
    Surface s(4, 3);
    s.ForeColor = kRed;
    // The pixel is the rounded position, (1, 1), while the current point below keeps 1.4 and 0.6
    // exactly.
    s.PSet(1.4, 0.6);
    EXPECT_EQ(s.Point(1, 1), kRed);
    EXPECT_EQ(s.CurrentX, 1.4);
    EXPECT_EQ(s.CurrentY, 0.6);
    s.PSet(3, 2, kBlue);
    EXPECT_EQ(s.Point(3, 2), kBlue);
    EXPECT_EQ(s.Point(0, 0), kWhite);
    // Valid positions are judged after rounding: 3.6 becomes 4, one past the last column of a
    // surface 4 wide, so it reads -1 just as 4.0 does.
    for (auto [x, y] : {std::pair{-1.0, 0.0}, {0.0, -1.0}, {4.0, 0.0}, {0.0, 3.0}, {3.6, 0.0}}) {
        EXPECT_EQ(s.Point(x, y), -1) << x << "," << y;
    }
    s.PSet(-1, 0, kBlack);  // outside: nothing, no crash
    // Values this large do not fit an int, and converting them would be undefined behaviour in
    // C++, so they have to be turned away while still floating point.
    s.PSet(1e300, -1e300, kBlack);
    // The pixels set earlier are red and blue, so a black one could only come from the two calls
    // outside.
    EXPECT_EQ(PixelsOf(s, kBlack).size(), 0u);
}

// The control's draw modes 1..16: the result bit for pen bit P and destination bit D is bit
// (2 P + D) of mode - 1.
TEST(DrawModeTest, EveryModeFollowsItsTruthTable) {
    // The two lower bytes each hold all four pairs of pen and destination bits: 0x55 is 01010101
    // against 0x33, 00110011, and 0xCC is 11001100 against 0xAA, 10101010. One pixel thus checks
    // the whole truth table of a mode.
    const Color dest = 0x00CC55, pen = 0x00AA33;
    for (int mode = 1; mode <= 16; ++mode) {
        Surface s(3, 1);
        // Written straight into the pixel memory, so the destination does not depend on a draw
        // mode.
        s.Bits()[1] = PixelFromColor(dest);
        s.DrawMode = mode;
        s.PSet(1, 0, pen);
        uint32_t want = 0;
        // Builds the wanted colour bit by bit. For mode 7, mode - 1 is 6, binary 0110: the result
        // is 1 for index 1 (P 0, D 1) and index 2 (P 1, D 0), which is exclusive or. Only the 24
        // colour bits are worked out; AllOpaque checks below that the mode has not touched the
        // alpha.
        for (int bit = 0; bit < 24; ++bit) {
            const int p = (pen >> bit) & 1, d = (dest >> bit) & 1;
            want |= static_cast<uint32_t>(((mode - 1) >> (2 * p + d)) & 1) << bit;
        }
        EXPECT_EQ(s.Point(1, 0), static_cast<Color>(want)) << "mode " << mode;
        EXPECT_EQ(s.Point(0, 0), kWhite);
        EXPECT_TRUE(AllOpaque(s));
    }
}

TEST(DrawModeTest, InvertedOutlineTwiceLeavesNoTrace) {
    Surface s;
    Paint(s, {"rrrrrr", "r#b.nr", "rs..#r", "rrrrrr"});
    const Art before = Rows(s);
    s.DrawMode = DRAWMODE_INVERT;
    s.Line(0, 0, 5, 3, kBlack, LineBox::B);
    // Each pixel inverted once, the corners too.
    Surface white;
    // Drawing twice cannot show a corner inverted by two sides at once: it would be unchanged
    // after each outline and still match at the end. One outline on white does show it, as a
    // corner left white.
    Paint(white, Blank(6, 4));
    white.DrawMode = DRAWMODE_INVERT;
    white.Line(0, 0, 5, 3, kBlack, LineBox::B);
    EXPECT_EQ(Rows(white), (Art{"######", "#....#", "#....#", "######"}));
    // A different pen colour on purpose: inverting depends on the destination alone, so red undoes
    // what black did.
    s.Line(0, 0, 5, 3, kRed, LineBox::B);
    EXPECT_EQ(Rows(s), before);
}

TEST(DrawModeTest, OverlappingInvertedBoxesBlinkInStep) {
    Surface s;
    Paint(s, Blank(8, 6));
    s.DrawMode = DRAWMODE_INVERT;
    s.Line(0, 0, 4, 3, kBlack, LineBox::BF);
    s.Line(3, 2, 7, 5, kBlack, LineBox::BF);
    // The boxes share columns 3 to 4 of rows 2 to 3. Those pixels are inverted twice and are white
    // again, which is the gap in the middle.
    EXPECT_EQ(Rows(s), (Art{"#####...", "#####...", "###..###", "###..###", "...#####", "...#####"}));
    s.Line(0, 0, 4, 3, kBlack, LineBox::BF);
    s.Line(3, 2, 7, 5, kBlack, LineBox::BF);
    EXPECT_EQ(Rows(s), Blank(8, 6));
}

// On white, one inversion gives black, the same as copying a black pen. A pixel that the wide pen
// passed over twice would turn white again, so any overlap between steps of the pen shows as a
// difference between the two surfaces.
TEST(DrawModeTest, InvertTouchesEachPixelOfAWidePenOnce) {
    for (int width : {2, 3, 4}) {
        Surface copy, invert;
        Paint(copy, Blank(12, 12));
        Paint(invert, Blank(12, 12));
        copy.DrawWidth = invert.DrawWidth = width;
        invert.DrawMode = DRAWMODE_INVERT;
        for (Surface* s : {&copy, &invert}) {
            // The two lines must stay clear of each other at the widest pen, or the second would
            // invert back part of the first and the comparison would fail for no fault of the pen.
            s->Line(2, 2, 9, 6, kBlack);
            s->Line(2, 10, 9, 10, kBlack);
        }
        EXPECT_EQ(Rows(invert), Rows(copy)) << "width " << width;
    }
}

// The draw function passes no colour or width of its own; the test sets DrawWidth and ForeColor
// before calling it. As in LineCase, the expected picture gives the surface its size.
struct PenCase {
    const char* name;
    int width;
    std::function<void(Surface&)> draw;
    Art expected;
};

class PenTest : public ::testing::TestWithParam<PenCase> {};

TEST_P(PenTest, CentredOnThePath) {
    const PenCase& c = GetParam();
    Surface s;
    Paint(s, Blank(static_cast<int>(c.expected[0].size()), static_cast<int>(c.expected.size())));
    s.DrawWidth = c.width;
    s.ForeColor = kBlack;
    c.draw(s);
    EXPECT_EQ(Rows(s), c.expected) << c.name;
}

// A pen of width 3 covers one pixel on each side of the path; one of width 2 covers the path and
// the pixel before it, to the left and above. So width2_line from (1, 2) to (4, 2) fills columns 0
// to 4 of rows 1 and 2. In width3_box the sides at 2 and 6 cover 1 to 3 and 5 to 7, which leaves
// only the pixel (4, 4) open.
INSTANTIATE_TEST_SUITE_P(
    Pens, PenTest,
    ::testing::Values(
        // The square pen also reaches past the ends.
        PenCase{"width2_line", 2, [](Surface& s) { s.Line(1, 2, 4, 2); }, {"......", "#####.", "#####.", "......"}},
        PenCase{"width3_line", 3, [](Surface& s) { s.Line(2, 2, 3, 2); },
                {"......", ".####.", ".####.", ".####.", "......"}},
        PenCase{"width3_point", 3, [](Surface& s) { s.PSet(2, 2); }, {".....", ".###.", ".###.", ".###.", "....."}},
        // A raised frame drawn with a 2-pixel pen at (1, 1) covers the two outer rows.
        PenCase{"width2_frame_edge", 2, [](Surface& s) { s.Line(1, 1, 4, 1); }, {"#####.", "#####.", "......"}},
        PenCase{"width3_box", 3, [](Surface& s) { s.Line(2, 2, 6, 6, LineBox::B); },
                {".........", ".#######.", ".#######.", ".#######.", ".###.###.", ".#######.", ".#######.",
                 ".#######.", "........."}},
        PenCase{"width3_filled_box", 3, [](Surface& s) { s.Line(2, 2, 3, 2, LineBox::BF); },
                {"......", ".####.", ".####.", ".####.", "......"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every drawing operation keeps to the clip region; Cls does not.
struct ClipCase {
    const char* name;
    std::function<void(Surface&)> draw;
};

class ClipEveryOperationTest : public ::testing::TestWithParam<ClipCase> {};

// Runs one operation under a clip region and then checks every pixel that is no longer white: it
// must lie in the region and in the area reported through onChanged. White counts as untouched, so
// an operation has to draw in another colour to be seen.
TEST_P(ClipEveryOperationTest, TouchesOnlyTheLShapedRegion) {
    const ClipCase& c = GetParam();
    Surface s(16, 16), src(16, 16);
    src.SetBackColor(kRed);
    Region whole, corner, l;
    whole.setRect(0, 0, 16, 16);
    // The upper right quarter is cut away, which leaves an L. A clip that used only the bounding
    // box of the region would be the whole surface and would let drawing into that quarter.
    corner.setRect(8, 0, 16, 8);
    ASSERT_EQ(CombineRgn(&l, &whole, &corner, RGN_DIFF), COMPLEXREGION);
    SelectClipRgn(s, &l);
    s.ForeColor = kBlack;
    s.FillColor = kRed;
    s.FillStyle = FILLSTYLE_SOLID;
    RectI reported;
    // An operation may report several times, as the pset case does with its single points, so the
    // boxes are joined.
    s.onChanged = [&](const RectI& r) { reported = Union(reported, r); };
    c.draw(s);
    int inside = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (s.Point(x, y) == kWhite) continue;
            EXPECT_TRUE(l.contains(x, y)) << c.name << " drew at " << x << "," << y;
            EXPECT_TRUE(reported.contains(x, y)) << c.name << " did not report " << x << "," << y;
            ++inside;
        }
    }
    // Without this an operation that drew nothing would pass, since the loop would have had no
    // pixel to check.
    EXPECT_GT(inside, 0) << c.name;
    // The clip is still selected here, yet all 16 * 16 = 256 pixels have to turn blue.
    s.SetBackColor(kBlue);
    EXPECT_EQ(PixelsOf(s, kBlue).size(), 256u) << "Cls is not clipped";
}

INSTANTIATE_TEST_SUITE_P(
    Operations, ClipEveryOperationTest,
    ::testing::Values(ClipCase{"pset", [](Surface& s) {
                                   // The points climb from the lower left to the upper right: 0 to
                                   // 7 lie in the region, 8 to 15 in the quarter cut away.
                                   for (int i = 0; i < 16; ++i) s.PSet(i, 15 - i);
                               }},
                      ClipCase{"line", [](Surface& s) { s.Line(0, 2, 15, 2); }},
                      ClipCase{"wide_line", [](Surface& s) { s.DrawWidth = 3; s.Line(0, 15, 15, 0); }},
                      ClipCase{"box", [](Surface& s) { s.Line(2, 2, 13, 13, LineBox::B); }},
                      ClipCase{"filled_box", [](Surface& s) { s.Line(0, 0, 15, 15, LineBox::BF); }},
                      ClipCase{"inverted_box", [](Surface& s) {
                                   s.DrawMode = DRAWMODE_INVERT;
                                   s.Line(1, 1, 14, 14, LineBox::BF);
                               }},
                      ClipCase{"circle", [](Surface& s) { s.Circle(8, 8, 6); }},
                      ClipCase{"arc", [](Surface& s) { s.Circle(8, 8, 6, kBlack, 0, 3, 1); }},
                      ClipCase{"ellipse", [](Surface& s) { s.Ellipse(8, 8, 7, kBlack, 0.5); }},
                      ClipCase{"flood_fill", [](Surface& s) { FloodFill(s, 2, 2, kBlack); }},
                      ClipCase{"surface_fill", [](Surface& s) { ExtFloodFill(s, 2, 14, kWhite, FLOODFILLSURFACE); }},
                      ClipCase{"bitblt", [](Surface& s) {
                                   Surface red(16, 16);
                                   red.SetBackColor(kRed);
                                   BitBlt(s, 0, 0, 16, 16, red, 0, 0, SRCCOPY);
                               }},
                      ClipCase{"stretchblt", [](Surface& s) {
                                   Surface red(4, 4);
                                   red.SetBackColor(kRed);
                                   StretchBlt(s, 0, 0, 16, 16, red, 0, 0, 4, 4, SRCCOPY);
                               }},
                      ClipCase{"alpha_mask", [](Surface& s) {
                                   std::vector<uint8_t> full(16 * 16, 255);
                                   // Full coverage over the whole surface, with rows 16 bytes
                                   // apart, so only the clip can keep a pixel white.
                                   s.DrawAlphaMask(0, 0, 16, 16, full.data(), 16, kBlack);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChangedTest, ReportsTheClippedBoxOfWhatWasDrawn) {
    Surface s(10, 8);
    std::vector<RectI> reports;
    s.onChanged = [&](const RectI& r) { reports.push_back(r); };
    s.Line(-5, 2, 3, 2, kBlack);
    s.PSet(9, 7, kBlack);
    s.Line(20, 20, 30, 30, kBlack);  // nothing on the surface: no report
    s.Line(2, 1, 5, 4, kBlack, LineBox::B);
    ASSERT_EQ(reports.size(), 3u);
    // The right and bottom edges are one past the last pixel. The line from -5 to 3 in row 2 shows
    // columns 0 to 3, hence 0, 2, 4, 3.
    EXPECT_EQ(reports[0], (RectI{0, 2, 4, 3}));
    EXPECT_EQ(reports[1], (RectI{9, 7, 10, 8}));
    EXPECT_EQ(reports[2], (RectI{2, 1, 6, 5}));
    int refreshed = 0;
    s.onRefresh = [&] { ++refreshed; };
    // The count is read straight after the call, so the handler has to run before Refresh returns.
    s.Refresh();
    EXPECT_EQ(refreshed, 1);
}

}  // namespace
