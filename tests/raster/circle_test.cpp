// Circles, ellipses and arcs: where the ends fall, gaps, closure, fills and aspect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "raster/raster_fixtures.h"

using namespace raster_test;

namespace {

// Slightly more than pi / 180, so 90 degrees comes out about 1.7e-7 beyond a right angle. The
// angle checks below need slack for this.
constexpr double kDegree = 0.0174532944;  // as the outlines convert degrees
constexpr double kPi = 3.14159265358979323846;
constexpr int kSize = 72;

// The larger semi-axis is r itself: with r = 20, aspect 0.5 gives 20 x 10 and aspect 2 gives 10 x
// 20. The aspect must be positive for the ray calculation, which divides by both semi-axes.
struct Figure {
    double x, y, r, aspect;
    double a() const { return aspect < 1 ? r : r / aspect; }  // horizontal semi-axis
    double b() const { return aspect < 1 ? r * aspect : r; }  // vertical semi-axis
    // Halves round up, so 35.5 becomes 36 and 36.4 becomes 36. Rays and angles start from this
    // whole-pixel centre.
    int cx() const { return static_cast<int>(std::floor(x + 0.5)); }
    int cy() const { return static_cast<int>(std::floor(y + 0.5)); }
    // Where the ray at `angle` (counter-clockwise, y up) from the centre meets the ellipse.
    std::pair<double, double> onRay(double angle) const {
        const double c = std::cos(angle), s = std::sin(angle);
        // The distance at which (t * c / a)^2 + (t * s / b)^2 = 1. The sine part is then
        // subtracted from the row because rows grow downwards.
        const double t = 1 / std::sqrt(c * c / (a() * a()) + s * s / (b() * b()));
        return {cx() + t * c, cy() - t * s};
    }
    double angleOf(int px, int py) const {
        // The row difference is negated for the same reason, and adding a full turn moves the
        // negative half of atan2's range up, giving angles in [0, 2 pi).
        const double t = std::atan2(-(py - cy()), px - cx());
        return t < 0 ? t + 2 * kPi : t;
    }
};

PixelSet DrawArc(const Figure& f, double start, double end) {
    Surface s(kSize, kSize);
    s.Circle(f.x, f.y, f.r, kBlack, start, end, f.aspect);
    // Drawing must leave the current point on the centre as it was given, not on the rounded one.
    // Each arc drawn through this helper checks that.
    EXPECT_EQ(s.CurrentX, f.x);
    EXPECT_EQ(s.CurrentY, f.y);
    return PixelsOf(s, kBlack);
}

PixelSet DrawWhole(const Figure& f) {
    Surface s(kSize, kSize);
    s.Ellipse(f.x, f.y, f.r, kBlack, f.aspect);
    return PixelsOf(s, kBlack);
}

// Counter-clockwise distance from `from` to `angle`, in [0, 2 pi).
double Ccw(double from, double angle) {
    // fmod keeps the sign of its first operand, so a negative remainder needs a full turn added:
    // from 300 to 60 degrees gives -240, then 120.
    double d = std::fmod(angle - from, 2 * kPi);
    return d < 0 ? d + 2 * kPi : d;
}

double NearestDistance(const PixelSet& pixels, std::pair<double, double> p) {
    // Also the result for an empty set, far above the limits it is compared with.
    double best = 1e9;
    for (auto [x, y] : pixels) best = std::min(best, std::hypot(x - p.first, y - p.second));
    return best;
}

// A 2 x 2 block means that the line is thicker than one pixel. Each block is found from its
// top-left pixel.
bool HasFullSquare(const PixelSet& pixels) {
    for (auto [x, y] : pixels) {
        if (pixels.count({x + 1, y}) && pixels.count({x, y + 1}) && pixels.count({x + 1, y + 1})) return true;
    }
    return false;
}

// Angles run counter-clockwise from start to end. A start above the end, such as 300 to 60, passes
// through zero.
struct ArcCase {
    const char* name;
    Figure figure;
    double startDeg, endDeg;
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

class ArcTest : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ArcTest, EndsOnTheRaysWithoutGaps) {
    const ArcCase& c = GetParam();
    const Figure& f = c.figure;
    const double start = c.startDeg * kDegree, end = c.endDeg * kDegree;
    const PixelSet arc = DrawArc(f, start, end);
    ASSERT_FALSE(arc.empty());
    EXPECT_EQ(EightConnectedParts(arc), 1) << c.name << ": the arc has a gap";
    EXPECT_FALSE(HasFullSquare(arc)) << c.name << ": more than one pixel wide";
    // Each end is the outline pixel nearest to where its ray meets the ellipse.
    const PixelSet whole = DrawWhole(f);
    const double length = Ccw(start, end);
    const auto first = f.onRay(start), last = f.onRay(end);
    // The full outline sets the standard: no arc can come nearer to the ray's point than its best
    // pixel. The limit 1.42 is just above the square root of 2, one diagonal step.
    const double firstGap = NearestDistance(whole, first), lastGap = NearestDistance(whole, last);
    EXPECT_LE(firstGap, 1.42) << c.name;
    EXPECT_LE(lastGap, 1.42) << c.name;
    // Exact comparison of doubles works here because both distances come from the same calculation
    // on the same pixel.
    EXPECT_EQ(NearestDistance(arc, first), firstGap) << c.name << ": start end";
    EXPECT_EQ(NearestDistance(arc, last), lastGap) << c.name << ": finish end";
    EXPECT_LE(NearestDistance(arc, f.onRay(start + length / 2)), 1.42) << c.name << ": middle";
    // Everything else lies between the rays, or between a ray and its end where that end lies
    // just beyond it (where the outline runs steeply): the end stays joined to the arc.
    double from = start, span = length;
    for (auto [x, y] : arc) {
        // For a pixel inside the arc these angles are normally close to a full turn or at least
        // large; a small value means that it lies just outside. The limit of 0.5 radians separates
        // the two.
        const double beyondStart = Ccw(f.angleOf(x, y), start), beyondEnd = Ccw(end, f.angleOf(x, y));
        if (std::hypot(x - first.first, y - first.second) == firstGap && beyondStart < 0.5) {
            // Moving the start back and lengthening the span by the same amount leaves the far end
            // where it was.
            from = start - beyondStart;
            span += beyondStart;
        }
        if (std::hypot(x - last.first, y - last.second) == lastGap && beyondEnd < 0.5) span += beyondEnd;
    }
    for (auto [x, y] : arc) {
        // The start gets 1e-5 of slack, and 2e-5 on the span leaves the same at the end. Without
        // it, the pixel straight above the centre in circle_axes would lie 1.7e-7 before the start
        // and count as almost a full turn away.
        EXPECT_TRUE(Ccw(from - 1e-5, f.angleOf(x, y)) <= span + 2e-5)
            << c.name << ": pixel " << x << "," << y << " lies outside the arc";
    }
    // std::includes requires both ranges to be sorted, so PixelSet has to iterate in order.
    EXPECT_TRUE(std::includes(whole.begin(), whole.end(), arc.begin(), arc.end())) << c.name;

    // The arc and the rest of the figure make up its whole outline.
    const PixelSet rest = DrawArc(f, end, start);
    // Swapping the ends draws the complementary arc. The two may share pixels at the ends, but no
    // outline pixel may be missing and none may be added.
    PixelSet both = arc;
    both.insert(rest.begin(), rest.end());
    EXPECT_EQ(both, whole) << c.name;
}

// The figures of the piece outlines: cells of 40 x 30, margins of 6 and 8.
constexpr double W = 40, H = 30, Lx = 6 + 10, T = 8 + 10, B = T + H, Rx = Lx + W;
// About 1.43 and 0.357. With radius 10, kTall gives semi-axes of 7 and 10; with radius 14, kWide
// gives 14 and 5.
const float kTall = 10.0f / (14 * 0.5f), kWide = 10 * 0.5f / 14.0f;  // single precision, as computed

// In top_shoulder the centre is (24.8, 18), rounded to (25, 18), with semi-axes 8.8 and 3.08.
// Running counter-clockwise from 180 to 15 degrees, it passes below the centre and covers 195
// degrees.
INSTANTIATE_TEST_SUITE_P(
    Arcs, ArcTest,
    ::testing::Values(
        ArcCase{"circle_q1", {36, 36, 12, 1}, 10, 80}, ArcCase{"circle_q2", {36, 36, 12, 1}, 100, 170},
        ArcCase{"circle_q3", {36, 36, 12, 1}, 190, 260}, ArcCase{"circle_q4", {36, 36, 12, 1}, 280, 350},
        ArcCase{"circle_through_zero", {36, 36, 12, 1}, 300, 60},
        ArcCase{"circle_axes", {36, 36, 12, 1}, 90, 180},
        ArcCase{"flat_q1", {36, 36, 20, 0.5}, 10, 80}, ArcCase{"flat_q2", {36, 36, 20, 0.5}, 100, 170},
        ArcCase{"flat_q3", {36, 36, 20, 0.5}, 190, 260}, ArcCase{"flat_q4", {36, 36, 20, 0.5}, 280, 350},
        ArcCase{"tall_q1", {36, 36, 20, 2}, 10, 80}, ArcCase{"tall_q2", {36, 36, 20, 2}, 100, 170},
        ArcCase{"tall_q3", {36, 36, 20, 2}, 190, 260}, ArcCase{"tall_q4", {36, 36, 20, 2}, 280, 350},
        ArcCase{"real_centre", {35.5, 36.4, 9.3, 0.8}, 45, 225},
        // The star's outer caps (cell centre 20, 15 moved into the surface).
        ArcCase{"star_top", {36, 31, 10, kTall}, 30, 150}, ArcCase{"star_bottom", {36, 31, 10, kTall}, 210, 330},
        ArcCase{"star_left", {36, 31, 14, kWide}, 120, 240}, ArcCase{"star_right", {36, 31, 14, kWide}, 300, 60},
        ArcCase{"star_top_outer", {36, 31, 11, kTall}, 30, 150},
        ArcCase{"star_right_outer", {36, 31, 15, kWide}, 300, 60},
        // Knob template A.
        ArcCase{"top_shoulder", {Lx + 0.22 * W, T, 0.22 * W, 0.35}, 180, 15},
        ArcCase{"top_tab_head", {Lx + 0.5 * W, T - 0.09 * W, 0.115 * W, 1}, 290, 250},
        ArcCase{"top_shoulder_right", {Lx + 0.78 * W, T, 0.22 * W, 0.35}, 165, 0},
        ArcCase{"left_shoulder", {Lx, T + 0.22 * H, 0.22 * H, 2.85}, 90, 350},
        ArcCase{"left_socket_head", {Lx + 0.09 * H, T + 0.5 * H, 0.115 * H, 1}, 230, 130},
        ArcCase{"left_shoulder_low", {Lx, T + 0.78 * H, 0.22 * H, 2.85}, 10, 270},
        ArcCase{"right_socket_head", {Rx - 0.09 * H, T + 0.5 * H, 0.115 * H, 1}, 50, 310},
        ArcCase{"bottom_tab_head", {Lx + 0.5 * W, B + 0.09 * W, 0.115 * W, 1}, 110, 70},
        // Knob template B: the top socket head of an 8 x 8 puzzle, a tab head on the left.
        ArcCase{"b_top_socket_head", {Lx + 0.5 * W, T + 0.09 * W, 0.12 * W, 1}, 112, 73},
        ArcCase{"b_left_tab_head", {Lx - 0.09 * H + 8, T + 0.5 * H, 0.115 * H, 1}, 10, 350},
        // B's upper left shoulder of a piece 121 high: its start lies where the outline runs
        // steeply, a row beyond the first pixel the angles keep.
        ArcCase{"b_left_shoulder_tall", {36, 36, 0.22 * 121, 2.85}, 250, 90},
        // Seams on the board.
        ArcCase{"seam_shoulder_down", {30, 30, 0.22 * W, 0.35}, 179, 359},
        ArcCase{"seam_shoulder_up", {30, 30, 0.22 * W, 0.35}, 1, 181},
        ArcCase{"seam_head_above", {30, 30, 0.115 * W, 1}, 300, 245},
        ArcCase{"seam_head_below", {30, 30, 0.115 * W, 1}, 120, 55},
        ArcCase{"seam_shoulder_left", {30, 30, 0.22 * H, 2.85}, 90, 270},
        ArcCase{"seam_shoulder_right", {30, 30, 0.22 * H, 2.85}, 270, 90},
        ArcCase{"seam_head_right", {30, 30, 0.115 * H, 1}, 220, 150},
        ArcCase{"seam_head_left", {30, 30, 0.115 * H, 1}, 40, 330}),
    [](const auto& info) { return std::string(info.param.name); });

// A jigsaw piece outline: four corner points and twelve arcs that cross one another, filled
// from the middle. Whatever the piece size, the fill must stay inside (tabs reach at most a
// pixel past the cell's margins).
TEST(KnobOutlineTest, ClosedForEveryPieceSize) {
    struct Arc {
        double cx, cy, r, aspect, from, to;
    };
    // Width, height and n. Only the second template uses n: its top and bottom heads leave an
    // opening of 55 - 2n degrees, which is 39 for n = 8 and 15 for n = 20.
    for (auto [w, h, n] : {std::tuple{16, 12, 20}, {22, 17, 14}, {18, 17, 17}, {40, 30, 8}, {50, 38, 20},
                           {106, 100, 3}, {213, 128, 3}, {341, 256, 3}}) {
        // Side margins come from the height and the top and bottom ones from the width, because
        // the heads scale that way. A head reaches 0.09 + 0.115 = 0.205 of that length; a 40 x 30
        // cell gets margins of 6 and 8.
        const int mx = static_cast<int>(std::nearbyint(h * 0.205)), my = static_cast<int>(std::nearbyint(w * 0.205));
        const double W = w, H = h, lx = mx, t = my, b = my + h, rx = mx + w;
        // The first template has its heads outwards at the top and bottom and inwards at the
        // sides; the second is the other way round.
        const std::vector<Arc> templates[2] = {
            {{lx + 0.22 * W, t, 0.22 * W, 0.35, 180, 15}, {lx + 0.5 * W, t - 0.09 * W, 0.115 * W, 1, 290, 250},
             {lx + 0.78 * W, t, 0.22 * W, 0.35, 165, 0}, {lx, t + 0.22 * H, 0.22 * H, 2.85, 90, 350},
             {lx + 0.09 * H, t + 0.5 * H, 0.115 * H, 1, 230, 130}, {lx, t + 0.78 * H, 0.22 * H, 2.85, 10, 270},
             {rx, t + 0.22 * H, 0.22 * H, 2.85, 190, 90}, {rx - 0.09 * H, t + 0.5 * H, 0.115 * H, 1, 50, 310},
             {rx, t + 0.78 * H, 0.22 * H, 2.85, 270, 170}, {lx + 0.22 * W, b, 0.22 * W, 0.35, 345, 180},
             {lx + 0.5 * W, b + 0.09 * W, 0.115 * W, 1, 110, 70}, {lx + 0.78 * W, b, 0.22 * W, 0.35, 0, 195}},
            {{lx + 0.22 * W, t, 0.22 * W, 0.35, 0, 180},
             {lx + 0.5 * W, t + 0.09 * W, 0.12 * W, 1, 120.0 - n, n + 65.0},
             {lx + 0.78 * W, t, 0.22 * W, 0.35, 0, 180}, {lx, t + 0.22 * H, 0.22 * H, 2.85, 250, 90},
             {lx - 0.09 * H, t + 0.5 * H, 0.115 * H, 1, 10, 350}, {lx, t + 0.78 * H, 0.22 * H, 2.85, 270, 110},
             {rx, t + 0.22 * H, 0.22 * H, 2.85, 90, 290}, {rx + 0.09 * H, t + 0.5 * H, 0.115 * H, 1, 190, 170},
             {rx, t + 0.78 * H, 0.22 * H, 2.85, 70, 270}, {lx + 0.22 * W, b, 0.22 * W, 0.35, 180, 0},
             {lx + 0.5 * W, b - 0.09 * W, 0.12 * W, 1, 300.0 - n, n + 245.0},
             {lx + 0.78 * W, b, 0.22 * W, 0.35, 180, 0}}};
        for (int k = 0; k < 2; ++k) {
            // The 8 extra columns and rows lie on the right and at the bottom, beyond any tab, so
            // that an escaping fill has somewhere to show.
            Surface s(w + 2 * mx + 8, h + 2 * my + 8);
            for (auto [px, py] : {std::pair{lx, t}, {rx, t}, {lx, b}, {rx, b}}) s.PSet(px, py, kBlack);
            for (const Arc& arc : templates[k]) {
                s.Circle(arc.cx, arc.cy, arc.r, kBlack, arc.from * kDegree, arc.to * kDegree, arc.aspect);
            }
            s.FillColor = kBlack;
            const int seedX = static_cast<int>(std::nearbyint(lx + W / 2));
            const int seedY = static_cast<int>(std::nearbyint(t + H / 2));
            // The fill stops at black and paints in black, so outline and interior become one
            // shape. Its seed is the middle of the cell.
            ASSERT_TRUE(FloodFill(s, seedX, seedY, kBlack));
            for (int y = 0; y < s.Height(); ++y) {
                for (int x = 0; x < s.Width(); ++x) {
                    // For a 40 x 30 cell the surface is 60 x 54, and columns above 53 or rows
                    // above 47 must stay free of black.
                    const bool beyond = x > rx + mx + 1 || y > b + my + 1;
                    ASSERT_FALSE(beyond && s.Point(x, y) == kBlack)
                        << "template " << k << " of " << w << " x " << h << " leaks at " << x << "," << y;
                }
            }
        }
    }
}

TEST(CircleTest, RingOfRadiusFourteen) {
    // Double shapes in 40 x 40 cells: rings of radius 14 and 15 around the cell centre.
    Surface s(41, 41);
    s.Circle(20, 20, 14, kBlack);
    for (auto [x, y] : {std::pair{6, 20}, {34, 20}, {20, 6}, {20, 34}}) {
        EXPECT_EQ(s.Point(x, y), kBlack) << x << "," << y;
    }
    // The neighbours just outside the ring, and (7, 20) just inside it, show that the line is one
    // pixel wide there and that the default style leaves the interior empty.
    for (auto [x, y] : {std::pair{5, 20}, {35, 20}, {20, 5}, {20, 35}, {7, 20}}) {
        EXPECT_EQ(s.Point(x, y), kWhite) << x << "," << y;
    }
    s.Circle(20, 20, 15, kBlack);
    EXPECT_EQ(s.Point(5, 20), kBlack);
    EXPECT_EQ(s.Point(20, 35), kBlack);
}

TEST(CircleTest, AspectChoosesWhichRadiusIsGiven) {
    struct Case {
        double aspect;
        int halfWidth, halfHeight;
    };
    // Semi-axes 3.5 and 3.51 reach 4 pixels out: the outline takes the pixels nearest the curve.
    for (const Case c : {Case{0.5, 10, 5}, Case{1, 10, 10}, Case{2, 5, 10}, Case{0.35, 10, 4}, Case{2.85, 4, 10},
                         Case{0.33, 10, 3}}) {
        const PixelSet p = DrawWhole({36, 36, 10, c.aspect});
        // The minimum starts above any coordinate on the 72-pixel surface and the maximum at 0, so
        // the first pixel replaces them.
        int minX = 99, maxX = 0, minY = 99, maxY = 0;
        for (auto [x, y] : p) {
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
        EXPECT_EQ(minX, 36 - c.halfWidth) << c.aspect;
        EXPECT_EQ(maxX, 36 + c.halfWidth) << c.aspect;
        EXPECT_EQ(minY, 36 - c.halfHeight) << c.aspect;
        EXPECT_EQ(maxY, 36 + c.halfHeight) << c.aspect;
    }
}

TEST(CircleTest, CentreRoundsHalvesUpAndFiguresMoveByWholePixels) {
    const PixelSet half = DrawWhole({20.5, 19.5, 7.3, 0.7}), whole = DrawWhole({21, 20, 7.3, 0.7});
    EXPECT_EQ(half, whole);
    // The centres round to (20, 31) and (33, 27), so the arcs must differ by exactly 13 columns
    // and -4 rows, although the given centres are not whole numbers.
    const PixelSet a = DrawArc({20.2, 30.7, 8.8, 0.35}, 179 * kDegree, 359 * kDegree);
    const PixelSet b = DrawArc({33.2, 26.7, 8.8, 0.35}, 179 * kDegree, 359 * kDegree);
    PixelSet moved;
    for (auto [x, y] : a) moved.insert({x + 13, y - 4});
    EXPECT_EQ(moved, b);
}

struct ClosedCase {
    double r, aspect;
};

class ClosedFigureTest : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedFigureTest, OutlineStopsAFillFromInside) {
    const auto [r, aspect] = GetParam();
    Surface s(kSize, kSize);
    s.Ellipse(36, 36, r, kBlack, aspect);
    const PixelSet outline = PixelsOf(s, kBlack);
    EXPECT_EQ(EightConnectedParts(outline), 1);
    if (r >= 3) {
        EXPECT_FALSE(HasFullSquare(outline));
    }
    // The fill is red and its border black, so they can be told apart. If the outline had a hole
    // the fill would spread to the corners, which even the circle of radius 33 leaves outside.
    s.FillColor = kRed;
    FloodFill(s, 36, 36, kBlack);
    EXPECT_EQ(s.Point(0, 0), kWhite) << "the fill leaked out";
    EXPECT_EQ(s.Point(kSize - 1, kSize - 1), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Figures, ClosedFigureTest,
                         ::testing::Values(ClosedCase{3, 1}, ClosedCase{5.5, 1}, ClosedCase{14, 1}, ClosedCase{15, 1},
                                           ClosedCase{14, 0.75}, ClosedCase{20, 0.35}, ClosedCase{20, 2.85},
                                           ClosedCase{10, kTall}, ClosedCase{14, kWide}, ClosedCase{11, kTall},
                                           ClosedCase{15, kWide}, ClosedCase{33, 1}));

TEST(CircleTest, SolidFillStyleFillsTheDigitalEllipse) {
    // The small radii are edge cases. With 0.4 just the centre pixel is inside, its neighbours are
    // not, and it is outline without fill. With 1 the inside is 3 x 3 pixels, and only the centre
    // has four inside neighbours and turns red.
    for (const Figure f : {Figure{36, 36, 14, 1}, Figure{36, 36, 14, 0.75}, Figure{35.6, 36, 10, kTall},
                           Figure{36, 36, 0.4, 1}, Figure{36, 36, 1, 1}}) {
        Surface s(kSize, kSize);
        s.FillStyle = FILLSTYLE_SOLID;
        s.FillColor = kRed;
        s.Ellipse(f.x, f.y, f.r, kBlack, f.aspect);
        EXPECT_EQ(PixelsOf(s, kBlack), DrawWhole(f)) << "the outline is the same as unfilled";
        // Pixel centres inside the ellipse grown by half a pixel; the fill takes those whose
        // four neighbours are inside too, the outline the others but the outer corners of its turns.
        auto inside = [&](int x, int y) {
            const double u = (x - f.cx()) / (f.a() + 0.5), v = (y - f.cy()) / (f.b() + 0.5);
            return u * u + v * v <= 1 + 1e-6;
        };
        // Stops one pixel short of each edge because the four neighbours are read as well.
        for (int y = 1; y + 1 < kSize; ++y) {
            for (int x = 1; x + 1 < kSize; ++x) {
                const bool interior = inside(x, y) && inside(x - 1, y) && inside(x + 1, y) && inside(x, y - 1) &&
                                      inside(x, y + 1);
                const Color c = s.Point(x, y);
                EXPECT_EQ(c == kRed, interior) << f.r << " at " << x << "," << y;
                if (!inside(x, y)) {
                    EXPECT_EQ(c, kWhite) << f.r << " at " << x << "," << y;
                }
                if (inside(x, y) && c == kWhite) {
                    const int blackNeighbours = (s.Point(x - 1, y) == kBlack) + (s.Point(x + 1, y) == kBlack) +
                                                (s.Point(x, y - 1) == kBlack) + (s.Point(x, y + 1) == kBlack);
                    EXPECT_EQ(blackNeighbours, 2) << "only a corner is left out, at " << x << "," << y;
                }
            }
        }
    }
}

TEST(CircleTest, ArcsAreNeverFilled) {
    Surface s(kSize, kSize);
    s.FillStyle = FILLSTYLE_SOLID;
    s.FillColor = kRed;
    // From 0 to 6.2 radians is about 355 degrees, nearly closed, yet it is still an arc and must
    // stay unfilled despite the solid style.
    s.Circle(36, 36, 12, kBlack, 0, 6.2, 1);
    EXPECT_TRUE(PixelsOf(s, kRed).empty());
}

TEST(CircleTest, NegativeAnglesDrawTheRadii) {
    const Figure f{36, 36, 12, 1};
    Surface s(kSize, kSize);
    // The sign asks for a radius and the magnitude gives the angle, so this is the quarter from 90
    // to 180 degrees with a line from the centre to each end.
    s.Circle(f.x, f.y, f.r, kBlack, -90 * kDegree, -180 * kDegree, 1);
    const PixelSet pie = PixelsOf(s, kBlack);
    for (int i = 0; i <= 12; ++i) {
        EXPECT_TRUE(pie.count({36, 36 - i})) << "up " << i;
        EXPECT_TRUE(pie.count({36 - i, 36})) << "left " << i;
    }
    EXPECT_EQ(EightConnectedParts(pie), 1);
    // Only the negative end gets its radius.
    const PixelSet one = DrawArc(f, 90 * kDegree, -180 * kDegree);
    EXPECT_TRUE(one.count({30, 36}));
    EXPECT_FALSE(one.count({36, 30}));
    EXPECT_FALSE(one.count({36, 36 - 6}));
    // In invert mode every pixel of arc and radii is inverted once.
    Surface inv(kSize, kSize);
    inv.DrawMode = DRAWMODE_INVERT;
    inv.Circle(f.x, f.y, f.r, kBlack, -90 * kDegree, -180 * kDegree, 1);
    // On a white surface one inversion gives black and a second gives white again. The centre
    // belongs to both radii, and each radius meets the arc, so a pixel handled twice would be
    // missing from this set.
    EXPECT_EQ(PixelsOf(inv, kBlack), pie);
}

TEST(CircleTest, WidePenOnAFilledFigureTouchesEachPixelOnce) {
    for (int width : {2, 3}) {
        Surface copy(kSize, kSize), invert(kSize, kSize);
        // Outline and fill are both black, so copying and a single inversion must look the same.
        // Where the wide outline and the fill overlap, a second inversion would leave white
        // pixels.
        for (Surface* s : {&copy, &invert}) {
            s->DrawWidth = width;
            s->FillStyle = FILLSTYLE_SOLID;
            s->FillColor = kBlack;
        }
        invert.DrawMode = DRAWMODE_INVERT;
        copy.Ellipse(36, 36, 12, kBlack, 0.6);
        invert.Ellipse(36, 36, 12, kBlack, 0.6);
        EXPECT_EQ(PixelsOf(invert, kBlack), PixelsOf(copy, kBlack)) << width;
        EXPECT_TRUE(PixelsOf(invert, kWhite) == PixelsOf(copy, kWhite));
    }
    // The wide outline is the thin one under the square pen.
    const PixelSet thin = DrawWhole({36, 36, 12, 1});
    Surface wide(kSize, kSize);
    wide.DrawWidth = 3;
    wide.Ellipse(36, 36, 12, kBlack, 1);
    // A width of 3 puts a 3 x 3 square on each pixel of the thin outline; the set merges the
    // overlaps.
    PixelSet grown;
    for (auto [x, y] : thin) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) grown.insert({x + dx, y + dy});
        }
    }
    EXPECT_EQ(PixelsOf(wide, kBlack), grown);
}

TEST(CircleTest, HugeOrOddFiguresStayBounded) {
    Surface s(20, 20);
    // These calls must return and leave the surface opaque; where their pixels fall is not
    // checked. Work in proportion to a radius of 1e9, or a NaN turned into a loop limit, would
    // show up here.
    s.Circle(10, 10, 1e9, kBlack);
    s.Circle(-1e12, 5, 3, kBlack);
    s.Circle(10, 10, std::nan(""), kBlack);
    s.Circle(10, 10, 5, kBlack, 0, 1, 0);       // aspect 0: a flat line
    s.Circle(10, 10, -4, kBlack, 1, 2, -1e-12);  // negative radius and aspect
    EXPECT_TRUE(AllOpaque(s));
    Surface dot(5, 5);
    // Radius 0 still draws one pixel, the centre.
    dot.Circle(2, 2, 0, kBlack);
    EXPECT_EQ(PixelsOf(dot, kBlack), (PixelSet{{2, 2}}));
}

}  // namespace
