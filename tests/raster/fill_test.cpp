// Flood fills: bounded by a colour, of a colour, 4-connected, clipped; against a plain search.
#include <gtest/gtest.h>

#include <deque>

#include "platform/raster/paint.h"
#include "raster/raster_fixtures.h"

using namespace raster_test;

namespace {

using Art = std::vector<std::string>;

struct FillCase {
    const char* name;
    Art before;
    int x, y;
    Color fill;
    int type;  // FLOODFILLBORDER: bounded by black; FLOODFILLSURFACE: the area of navy
    // The expected return value, which tells whether the seed was accepted and not whether a pixel
    // changed: surface_same_colour paints navy on navy and is still true.
    bool filled;
    Art after;
};

class FloodFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FloodFillTest, FillsExactlyTheConnectedArea) {
    const FillCase& c = GetParam();
    Surface s;
    Paint(s, c.before);
    s.FillColor = c.fill;
    // The same argument has opposite meanings: for a surface fill it is the colour to replace, for
    // a border fill the colour to stop at.
    const Color boundary = c.type == FLOODFILLSURFACE ? kNavy : kBlack;
    EXPECT_EQ(ExtFloodFill(s, c.x, c.y, boundary, c.type), c.filled) << c.name;
    EXPECT_EQ(Rows(s), c.after) << c.name;
    EXPECT_TRUE(AllOpaque(s));
}

// In black_fill_black_border each filled pixel turns into the border colour, so a fill that reads
// its own output as a wall could cut itself off from the rest. In seed_outside, x is 3 on a
// surface 3 wide, one past the last column. In surface_navy_area the two upper right pixels hang
// on only through the third row, and in surface_not_connected the white column keeps the right
// block navy.
INSTANTIATE_TEST_SUITE_P(
    Areas, FloodFillTest,
    ::testing::Values(
        FillCase{"inside_a_box", {".....", ".###.", ".#.#.", ".###.", "....."}, 2, 2, kRed, FLOODFILLBORDER, true,
                 {".....", ".###.", ".#r#.", ".###.", "....."}},
        FillCase{"around_a_box", {".....", ".###.", ".#.#.", ".###.", "....."}, 0, 0, kRed, FLOODFILLBORDER, true,
                 {"rrrrr", "r###r", "r#.#r", "r###r", "rrrrr"}},
        // Other colours do not bound a border fill; they are filled over.
        FillCase{"over_other_colours", {"#####", "#.bn#", "#s.r#", "#####"}, 1, 1, kRed, FLOODFILLBORDER, true,
                 {"#####", "#rrr#", "#rrr#", "#####"}},
        // Already of the fill colour: still finished, not an endless loop.
        FillCase{"through_fill_colour", {"######", "#r.rr#", "#.r..#", "######"}, 2, 1, kRed, FLOODFILLBORDER, true,
                 {"######", "#rrrr#", "#rrrr#", "######"}},
        FillCase{"seed_on_border", {"...", ".#.", "..."}, 1, 1, kRed, FLOODFILLBORDER, false, {"...", ".#.", "..."}},
        FillCase{"seed_outside", {"...", "..."}, 3, 0, kRed, FLOODFILLBORDER, false, {"...", "..."}},
        // Four-connected: a diagonal line of border pixels holds.
        FillCase{"diagonal_wall", {"#....", ".#...", "..#..", "...#.", "....#"}, 4, 0, kRed, FLOODFILLBORDER, true,
                 {"#rrrr", ".#rrr", "..#rr", "...#r", "....#"}},
        FillCase{"black_fill_black_border", {"#####", "#...#", "#.#.#", "#####"}, 1, 1, kBlack, FLOODFILLBORDER,
                 true, {"#####", "#####", "#####", "#####"}},
        // A spiral: the fill goes round every turn.
        FillCase{"spiral", {"#########", "#.......#", "#.#####.#", "#.#...#.#", "#.#.#.#.#", "#.#.###.#", "#.#.....#",
                            "#.#######", "#........"},
                 4, 3, kRed, FLOODFILLBORDER, true,
                 {"#########", "#rrrrrrr#", "#r#####r#", "#r#rrr#r#", "#r#r#r#r#", "#r#r###r#", "#r#rrrrr#",
                  "#r#######", "#rrrrrrrr"}},
        FillCase{"surface_navy_area", {"nnn.n", "n.n.n", "nnnnn", "....n"}, 0, 0, kSilver, FLOODFILLSURFACE, true,
                 {"sss.s", "s.s.s", "sssss", "....s"}},
        FillCase{"surface_not_connected", {"nn.nn", "nn.nn", "....."}, 1, 0, kSilver, FLOODFILLSURFACE, true,
                 {"ss.nn", "ss.nn", "....."}},
        FillCase{"surface_seed_other_colour", {"nn.", "nn."}, 2, 0, kSilver, FLOODFILLSURFACE, false,
                 {"nn.", "nn."}},
        FillCase{"surface_same_colour", {"nn.", "nn."}, 0, 0, kNavy, FLOODFILLSURFACE, true, {"nn.", "nn."}}),
    [](const auto& info) { return std::string(info.param.name); });

// Pixel by pixel breadth-first search: what a fill must give.
std::vector<uint32_t> Reference(const Surface& s, int x, int y, Color c, int type, Color fill, const Region* clip) {
    // The result is a copy and s is only read, so pixels already filled cannot change what counts
    // as area. It has to be called before the real fill changes the surface.
    std::vector<uint32_t> out(s.Bits(), s.Bits() + s.Width() * s.Height());
    const int w = s.Width(), h = s.Height();
    // A surface fill takes pixels equal to c, a border fill all that differ from c. Pixels outside
    // the clip are never taken, so the clip acts as a wall.
    auto takes = [&](int px, int py) {
        const Color p = s.Point(px, py);
        if (clip && !clip->contains(px, py)) return false;
        return type == FLOODFILLSURFACE ? p == c : p != c;
    };
    // A refused seed gives back the picture unchanged. The seed must lie on the surface: it is not
    // range checked here, and it indexes seen below.
    if (!takes(x, y)) return out;
    std::vector<bool> seen(w * h);
    std::deque<std::pair<int, int>> todo{{x, y}};
    // Pixels are marked when queued, not when taken out, so none is queued twice by different
    // neighbours.
    seen[y * w + x] = true;
    while (!todo.empty()) {
        const auto [px, py] = todo.front();
        todo.pop_front();
        out[py * w + px] = PixelFromColor(fill);
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int qx = px + dx, qy = py + dy;
            // The order matters: the range check comes first because x = -1 in row 1 would
            // otherwise index the last pixel of row 0. It also keeps border fills on the surface,
            // since Point gives -1 outside, which differs from the border colour and would count
            // as area.
            if (qx < 0 || qy < 0 || qx >= w || qy >= h || seen[qy * w + qx] || !takes(qx, qy)) continue;
            seen[qy * w + qx] = true;
            todo.push_back({qx, qy});
        }
    }
    return out;
}

struct MazeCase {
    const char* name;
    int type;
    Color fill;
    bool clipped;
};

class MazeFillTest : public ::testing::TestWithParam<MazeCase> {};

// Compares the fill with Reference over the whole surface, so pixels wrongly changed beyond the
// area or the clip are caught as well as those missed.
TEST_P(MazeFillTest, MatchesAPlainSearch) {
    const MazeCase& c = GetParam();
    // Random walls, a third of the pixels, from a fixed seed.
    uint32_t state = 12345;
    // The state carries on from round to round, so the 20 mazes differ, yet each run and each case
    // sees the same ones and a failing round can be repeated.
    for (int round = 0; round < 20; ++round) {
        Surface s(61, 47);
        for (int i = 0; i < 61 * 47; ++i) {
            // Unsigned arithmetic wraps at 32 bits, as this kind of generator needs. The top byte
            // is used because the low bits of such a sequence repeat after short periods.
            state = state * 1664525u + 1013904223u;
            const uint32_t r = state >> 24;
            // Of 256 values, 85 give black, about 33 %, the next 10 give red, about 4 %, and the
            // rest white. Red is area to a border fill but a wall to a surface fill.
            s.Bits()[i] = PixelFromColor(r < 85 ? kBlack : r < 95 ? kRed : kWhite);
        }
        Region whole, hole, clip;
        whole.setRect(0, 0, 61, 47);
        // The bottom edge is exclusive, so the hole ends at row 29 and the seed at (30, 35) stays
        // inside the clip.
        hole.setRect(20, 10, 45, 30);
        CombineRgn(&clip, &whole, &hole, RGN_DIFF);
        if (c.clipped) SelectClipRgn(s, &clip);
        s.FillColor = c.fill;
        const int x = 30, y = 35;
        // The random colour at the seed could be black or red, which would refuse some fills from
        // the start; white is accepted by both types.
        s.Bits()[y * 61 + x] = PixelFromColor(kWhite);
        const Color area = c.type == FLOODFILLSURFACE ? kWhite : kBlack;
        const std::vector<uint32_t> want = Reference(s, x, y, area, c.type, c.fill, c.clipped ? &clip : nullptr);
        ExtFloodFill(s, x, y, area, c.type);
        ASSERT_EQ(std::vector<uint32_t>(s.Bits(), s.Bits() + 61 * 47), want) << c.name << " round " << round;
    }
}

// The colours differ in what the fill meets: black is the border itself, red is already scattered
// over the area, and blue occurs nowhere before the fill.
INSTANTIATE_TEST_SUITE_P(Mazes, MazeFillTest,
                         ::testing::Values(MazeCase{"border_black_fill", FLOODFILLBORDER, kBlack, false},
                                           MazeCase{"border_red_fill", FLOODFILLBORDER, kRed, false},
                                           MazeCase{"border_blue_fill", FLOODFILLBORDER, kBlue, false},
                                           MazeCase{"surface_fill", FLOODFILLSURFACE, kBlue, false},
                                           MazeCase{"border_black_fill_clipped", FLOODFILLBORDER, kBlack, true},
                                           MazeCase{"border_red_fill_clipped", FLOODFILLBORDER, kRed, true},
                                           MazeCase{"surface_fill_clipped", FLOODFILLSURFACE, kBlue, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows of several 64-pixel words, stretches of area whole words long, clip edges inside words;
// with the processor's vector kernels and with the portable ones.
struct WideCase {
    const char* name;
    int width, height;
    int walls;  // in a thousand pixels
    int type;
    Color fill;
    bool clipped, vector;
};

class WideFillTest : public ::testing::TestWithParam<WideCase> {
protected:
    // The setting outlives a single test, so it is restored here. TearDown also runs when a failed
    // ASSERT has left the test body early.
    void TearDown() override { raster_detail::AllowAvx2(true); }
};

TEST_P(WideFillTest, MatchesAPlainSearch) {
    const WideCase& c = GetParam();
    // Must come before the fill, so that the chosen kernels are the ones under test.
    raster_detail::AllowAvx2(c.vector);
    uint32_t state = 777;
    for (int round = 0; round < 12; ++round) {
        Surface s(c.width, c.height);
        for (int i = 0; i < c.width * c.height; ++i) {
            state = state * 1664525u + 1013904223u;
            const uint32_t r = (state >> 8) % 1000;
            // With walls at 15 about 1.5 % of the pixels are black, which leaves long open runs;
            // with 330 it is a third, a maze. Values from 970 up, 3 %, are red.
            s.Bits()[i] = PixelFromColor(r < static_cast<uint32_t>(c.walls) ? kBlack : r < 1000 - 30 ? kWhite : kRed);
        }
        // Clip edges at columns that are not word boundaries.
        Region whole, hole, strip, clip;
        whole.setRect(0, 0, c.width, c.height);
        // Words begin at columns 64, 128 and 192, while these edges are at 70, 140, 150 and 161.
        // The strip runs the full height and so parts the surface in two, and a clipped fill must
        // stay on the side of its seed.
        hole.setRect(70, 10, 140, c.height - 12);
        strip.setRect(150, 0, 161, c.height);
        CombineRgn(&clip, &whole, &hole, RGN_DIFF);
        // The destination is also a source here, so the first result has to be read properly
        // before it is replaced.
        CombineRgn(&clip, &clip, &strip, RGN_DIFF);
        if (c.clipped) SelectClipRgn(s, &clip);
        s.FillColor = c.fill;
        // The seed moves each round and may fall outside the clip: round 2 on a surface 203 by 71
        // gives (74, 26), inside the hole. Reference then returns the picture unchanged, and the
        // fill has to leave it alone too.
        const int x = (round * 37) % c.width, y = (round * 13) % c.height;
        s.Bits()[y * c.width + x] = PixelFromColor(kWhite);
        const Color area = c.type == FLOODFILLSURFACE ? kWhite : kBlack;
        const std::vector<uint32_t> want = Reference(s, x, y, area, c.type, c.fill, c.clipped ? &clip : nullptr);
        ExtFloodFill(s, x, y, area, c.type);
        ASSERT_EQ(std::vector<uint32_t>(s.Bits(), s.Bits() + c.width * c.height), want) << c.name << " round " << round;
    }
}

// A width of 203 is three words and 11 pixels, so each row ends in a partial word; 192 is exactly
// three words, and 7 is less than one. The portable cases use the same kinds of surface with the
// vector kernels switched off.
INSTANTIATE_TEST_SUITE_P(
    Wide, WideFillTest,
    ::testing::Values(WideCase{"open_border_red", 203, 71, 15, FLOODFILLBORDER, kRed, false, true},
                      WideCase{"open_border_black", 203, 71, 15, FLOODFILLBORDER, kBlack, false, true},
                      WideCase{"open_surface", 203, 71, 15, FLOODFILLSURFACE, kBlue, false, true},
                      WideCase{"open_border_red_clipped", 203, 71, 15, FLOODFILLBORDER, kRed, true, true},
                      WideCase{"open_surface_clipped", 203, 71, 15, FLOODFILLSURFACE, kBlue, true, true},
                      WideCase{"maze_border_red", 203, 71, 330, FLOODFILLBORDER, kRed, false, true},
                      WideCase{"maze_surface_clipped", 203, 71, 330, FLOODFILLSURFACE, kBlue, true, true},
                      WideCase{"exact_words", 192, 40, 15, FLOODFILLSURFACE, kBlue, false, true},
                      WideCase{"narrow", 7, 60, 100, FLOODFILLBORDER, kRed, false, true},
                      WideCase{"portable_open_border_red", 203, 71, 15, FLOODFILLBORDER, kRed, false, false},
                      WideCase{"portable_open_surface_clipped", 203, 71, 15, FLOODFILLSURFACE, kBlue, true, false},
                      WideCase{"portable_maze_border_black", 203, 71, 330, FLOODFILLBORDER, kBlack, false, false},
                      WideCase{"portable_maze_surface", 61, 47, 330, FLOODFILLSURFACE, kBlue, false, false},
                      WideCase{"portable_narrow", 7, 60, 100, FLOODFILLBORDER, kRed, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FloodFillTest, ClipRegionBoundsTheArea) {
    // A wall parts the top-left from the bottom, which it reaches only through the top-right
    // corner; with that corner clipped away the fill cannot get round.
    const Art walls{"........", "........", "........", "####....", "........", "........"};
    Surface s;
    Paint(s, walls);
    s.FillColor = kRed;
    Region whole, corner, l;
    whole.setRect(0, 0, 8, 6);
    // The wall fills columns 0 to 3 of row 3, so the only way down is through columns 4 to 7 of
    // that row, and this rectangle takes them out of the clip.
    corner.setRect(4, 0, 8, 4);
    CombineRgn(&l, &whole, &corner, RGN_DIFF);
    SelectClipRgn(s, &l);
    EXPECT_TRUE(FloodFill(s, 0, 0, kBlack));
    EXPECT_EQ(Rows(s), (Art{"rrrr....", "rrrr....", "rrrr....", "####....", "........", "........"}));
    EXPECT_FALSE(FloodFill(s, 6, 1, kBlack)) << "a seed outside the clip fills nothing";
    // A null region lifts the clip. The picture is then painted anew, so the second fill does not
    // start from the red of the first.
    SelectClipRgn(s, nullptr);
    Paint(s, walls);
    EXPECT_TRUE(FloodFill(s, 0, 0, kBlack));
    EXPECT_EQ(Rows(s), (Art{"rrrrrrrr", "rrrrrrrr", "rrrrrrrr", "####rrrr", "rrrrrrrr", "rrrrrrrr"}));
}

TEST(FloodFillTest, StoppedByBoxCircleAndEllipseOutlines) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        void (*draw)(Surface&);
    };
    for (const Case c : {Case{"box", [](Surface& s) { s.Line(10, 8, 40, 30, kBlack, LineBox::B); }},
                         Case{"circle", [](Surface& s) { s.Circle(25, 20, 14, kBlack); }},
                         Case{"ellipse", [](Surface& s) { s.Ellipse(25, 20, 14, kBlack, 0.75); }},
                         Case{"tall_ellipse", [](Surface& s) { s.Ellipse(25, 20, 15, kBlack, 10.0f / 7.0f); }}}) {
        Surface s(50, 40);
        c.draw(s);
        // Taken before the fill, to show afterwards that no outline pixel was painted over and no
        // black one added.
        const PixelSet outline = PixelsOf(s, kBlack);
        s.FillColor = kRed;
        ASSERT_TRUE(FloodFill(s, 25, 20, kBlack)) << c.name;
        // The outside is one connected area, so a single gap in an outline would let the red run
        // round to these corners.
        EXPECT_EQ(s.Point(0, 0), kWhite) << c.name << " leaked";
        EXPECT_EQ(s.Point(49, 39), kWhite) << c.name << " leaked";
        EXPECT_EQ(PixelsOf(s, kBlack), outline) << c.name;
        // Everything inside is filled: no white pixel touches a red one.
        for (auto [x, y] : PixelsOf(s, kRed)) {
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                // A red pixel may touch only red or the black outline. A white neighbour would be
                // a part the fill could have reached and missed.
                EXPECT_NE(s.Point(x + dx, y + dy), kWhite) << c.name << " at " << x + dx << "," << y + dy;
            }
        }
    }
}

TEST(FloodFillTest, ReportsTheBoxOfWhatItFilled) {
    Surface s;
    Paint(s, {"..........", "..####....", "..#..#....", "..####....", ".........."});
    RectI reported;
    int calls = 0;
    // Each report overwrites the last one, so the box checked below is that of the whole fill only
    // because the count is also required to be 1.
    s.onChanged = [&](const RectI& r) { reported = r, ++calls; };
    s.FillColor = kRed;
    FloodFill(s, 3, 2, kBlack);
    EXPECT_EQ(calls, 1);
    // The inside is columns 3 and 4 of row 2; the right and bottom edges are one past it. The box
    // covers the pixels filled, not the outline around them.
    EXPECT_EQ(reported, (RectI{3, 2, 5, 3}));
    // The seed is on the black outline, so the fill is refused.
    FloodFill(s, 2, 2, kBlack);
    EXPECT_EQ(calls, 1) << "nothing filled, nothing reported";
}

}  // namespace
