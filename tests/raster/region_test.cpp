// Regions: rectangles, their combinations and the kind of result.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/raster/region.h"

namespace {

// Checks regions through the GDI-style calls that create, set and combine them, then through their
// contents, bounds and rectangles. Each region belongs to a smart pointer that releases it with
// DeleteObject, while the calls under test get plain pointers. A table of cases drives the
// combinations, comparing every result pixel by pixel with a predicate. Separate tests cover a
// destination that is also an operand, equality however a region was built, and bad arguments.
struct RegionDeleter {
    void operator()(Region* r) const { DeleteObject(r); }
};
using RegionPtr = std::unique_ptr<Region, RegionDeleter>;

RegionPtr Rect(int l, int t, int r, int b) { return RegionPtr(CreateRectRgn(l, t, r, b)); }

TEST(RegionTest, RightAndBottomAreExclusive) {
    RegionPtr r = Rect(2, 3, 5, 7);
    EXPECT_TRUE(r->contains(2, 3));
    EXPECT_TRUE(r->contains(4, 6));
    EXPECT_FALSE(r->contains(5, 3));
    EXPECT_FALSE(r->contains(2, 7));
    EXPECT_FALSE(r->contains(1, 3));
    EXPECT_EQ(r->bounds(), (RectI{2, 3, 5, 7}));
}

TEST(RegionTest, InvertedOrFlatRectangleIsEmpty) {
    RegionPtr r = Rect(0, 0, 4, 4);
    // In turn: left past right, top past bottom, no width, no height. One region serves for all
    // four, so each call must also clear what was there before.
    for (const RectI& q : {RectI{5, 0, 1, 4}, RectI{0, 5, 4, 1}, RectI{3, 0, 3, 4}, RectI{0, 2, 4, 2}}) {
        // An empty result still counts as success; only the null region below makes the call fail.
        EXPECT_TRUE(SetRectRgn(r.get(), q.left, q.top, q.right, q.bottom));
        EXPECT_TRUE(r->empty());
        EXPECT_FALSE(r->contains(q.left, q.top));
        EXPECT_EQ(RegionKind(*r), NULLREGION);
    }
    EXPECT_FALSE(SetRectRgn(nullptr, 0, 0, 1, 1));
}

struct CombineCase {
    const char* name;
    RectI a, b;
    int mode;
    int kind;
    // Worked out apart from the region code, so the test does not check the result against itself.
    std::function<bool(int, int)> expected;  // which pixels the result holds
};

class CombineTest : public ::testing::TestWithParam<CombineCase> {};

TEST_P(CombineTest, GivesExactPixelsAndKind) {
    const CombineCase& c = GetParam();
    RegionPtr a = Rect(c.a.left, c.a.top, c.a.right, c.a.bottom);
    RegionPtr b = Rect(c.b.left, c.b.top, c.b.right, c.b.bottom);
    RegionPtr dest = Rect(100, 100, 200, 200);  // old content must go
    EXPECT_EQ(CombineRgn(dest.get(), a.get(), b.get(), c.mode), c.kind);
    // The expected results all lie between 0 and 12, so this window also sees pixels wrongly added
    // around them.
    for (int y = -2; y < 22; ++y) {
        for (int x = -2; x < 22; ++x) {
            ASSERT_EQ(dest->contains(x, y), c.expected(x, y)) << c.name << " at " << x << "," << y;
        }
    }
    EXPECT_FALSE(dest->contains(150, 150));
    // The rectangles are disjoint: no pixel counted twice.
    int area = 0, counted = 0;
    // Adds up the rectangles wherever they lie, so both an overlap and a stray piece outside the
    // window make the area too large. For "diff_hole" it must be 100 - 3 * 4 = 88.
    for (const RectI& r : dest->rects()) area += r.width() * r.height();
    for (int y = -2; y < 22; ++y) {
        for (int x = -2; x < 22; ++x) counted += c.expected(x, y);
    }
    EXPECT_EQ(area, counted) << c.name;
}

// The rectangle is captured by value because the predicate outlives the argument it was made from.
auto In(RectI r) {
    return [r](int x, int y) { return r.contains(x, y); };
}
auto Minus(RectI a, RectI b) {
    return [a, b](int x, int y) { return a.contains(x, y) && !b.contains(x, y); };
}

// The kind depends on the merged result, not on how many pieces went in: two halves that meet must
// join into one rectangle to be SIMPLEREGION. In "and_disjoint" the operands share the edge x = 5,
// which belongs only to the second, so nothing is common. The names become test names and must be
// unique, made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, CombineTest,
    ::testing::Values(
        CombineCase{"and_overlap", {0, 0, 10, 10}, {5, 3, 15, 8}, RGN_AND, SIMPLEREGION, In({5, 3, 10, 8})},
        CombineCase{"and_disjoint", {0, 0, 5, 5}, {5, 0, 10, 5}, RGN_AND, NULLREGION,
                    [](int, int) { return false; }},
        CombineCase{"and_inside", {0, 0, 20, 20}, {4, 4, 6, 9}, RGN_AND, SIMPLEREGION, In({4, 4, 6, 9})},
        // The old cell minus the new one when a piece moves down and right: an L.
        CombineCase{"diff_l_shape", {0, 0, 10, 10}, {3, 4, 13, 14}, RGN_DIFF, COMPLEXREGION,
                    Minus({0, 0, 10, 10}, {3, 4, 13, 14})},
        // A hole in the middle leaves four rectangles.
        CombineCase{"diff_hole", {0, 0, 10, 10}, {3, 3, 6, 7}, RGN_DIFF, COMPLEXREGION,
                    Minus({0, 0, 10, 10}, {3, 3, 6, 7})},
        CombineCase{"diff_side_cut_is_a_rectangle", {0, 0, 10, 10}, {6, -5, 20, 20}, RGN_DIFF, SIMPLEREGION,
                    In({0, 0, 6, 10})},
        CombineCase{"diff_covered", {2, 2, 5, 5}, {0, 0, 10, 10}, RGN_DIFF, NULLREGION,
                    [](int, int) { return false; }},
        CombineCase{"diff_disjoint", {0, 0, 4, 4}, {10, 10, 12, 12}, RGN_DIFF, SIMPLEREGION, In({0, 0, 4, 4})},
        CombineCase{"or_halves_make_one_rectangle", {0, 0, 5, 8}, {5, 0, 10, 8}, RGN_OR, SIMPLEREGION,
                    In({0, 0, 10, 8})},
        CombineCase{"or_stacked_make_one_rectangle", {0, 0, 6, 3}, {0, 3, 6, 9}, RGN_OR, SIMPLEREGION,
                    In({0, 0, 6, 9})},
        CombineCase{"xor_cross", {0, 4, 12, 8}, {4, 0, 8, 12}, RGN_XOR, COMPLEXREGION,
                    [](int x, int y) { return In({0, 4, 12, 8})(x, y) != In({4, 0, 8, 12})(x, y); }},
        CombineCase{"diff_of_empty", {5, 5, 5, 9}, {0, 0, 3, 3}, RGN_DIFF, NULLREGION,
                    [](int, int) { return false; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegionTest, CombineIntoOneOfItsOperands) {
    RegionPtr a = Rect(0, 0, 10, 10);
    RegionPtr b = Rect(0, 0, 10, 5);
    // The destination is also the first source, so the result must not overwrite the operand while
    // it is still being read. Taking rows 0 to 4 away leaves rows 5 to 9.
    EXPECT_EQ(CombineRgn(a.get(), a.get(), b.get(), RGN_DIFF), SIMPLEREGION);
    EXPECT_EQ(a->bounds(), (RectI{0, 5, 10, 10}));
    // Uses a as the step above left it: the lower half against b's upper half, which only touch at
    // y = 5. Here the destination is the second source.
    EXPECT_EQ(CombineRgn(b.get(), a.get(), b.get(), RGN_AND), NULLREGION);
    EXPECT_TRUE(b->empty());
}

TEST(RegionTest, SamePixelsGiveEqualRegions) {
    // Built in two different ways, the canonical form makes them equal.
    RegionPtr whole = Rect(0, 0, 8, 8), part = Rect(2, 2, 4, 4), viaDiff = Rect(0, 0, 0, 0);
    CombineRgn(viaDiff.get(), whole.get(), part.get(), RGN_DIFF);
    // The four pieces of the ring around the hole (2, 2) to (4, 4): full-width bands above and
    // below, and a block on each side.
    RegionPtr viaOr = Rect(0, 0, 8, 2), mid1 = Rect(0, 2, 2, 4), mid2 = Rect(4, 2, 8, 4), low = Rect(0, 4, 8, 8);
    // Top and bottom are joined first and the right block before the left, so the pieces arrive
    // out of order and the region has to sort them into its canonical form.
    CombineRgn(viaOr.get(), viaOr.get(), low.get(), RGN_OR);
    CombineRgn(viaOr.get(), viaOr.get(), mid2.get(), RGN_OR);
    CombineRgn(viaOr.get(), viaOr.get(), mid1.get(), RGN_OR);
    EXPECT_EQ(*viaDiff, *viaOr);
}

TEST(RegionTest, BadArgumentsAreErrors) {
    RegionPtr a = Rect(0, 0, 4, 4), b = Rect(1, 1, 2, 2);
    EXPECT_EQ(CombineRgn(nullptr, a.get(), b.get(), RGN_AND), RGN_ERROR);
    EXPECT_EQ(CombineRgn(a.get(), nullptr, b.get(), RGN_AND), RGN_ERROR);
    EXPECT_EQ(CombineRgn(a.get(), a.get(), nullptr, RGN_DIFF), RGN_ERROR);
    EXPECT_EQ(CombineRgn(a.get(), a.get(), b.get(), 99), RGN_ERROR);
    // The two failed calls that had a as their destination must have left it as it was.
    EXPECT_EQ(a->bounds(), (RectI{0, 0, 4, 4}));
    RegionPtr copy = Rect(0, 0, 0, 0);
    // Copying does not use the second source, so null is accepted here, while RGN_DIFF above
    // refuses it.
    EXPECT_EQ(CombineRgn(copy.get(), a.get(), nullptr, RGN_COPY), SIMPLEREGION);
    EXPECT_EQ(*copy, *a);
}

}  // namespace
