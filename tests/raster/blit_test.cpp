// BitBlt and StretchBlt: truth tables, overlap, clipping to surfaces and regions.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "platform/raster/paint.h"
#include "raster/raster_fixtures.h"

using namespace raster_test;

namespace {

// Resizes the surface and writes each pixel as f(x, y) with the top byte forced to 0xFF. Rows
// follow one another at y * w + x without padding, and the comparisons below index Bits() and
// Picture::pixels the same way.
void Fill(Surface& s, int w, int h, uint32_t (*f)(int x, int y)) {
    s.Resize(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) s.Bits()[y * w + x] = 0xFF000000u | f(x, y);
    }
}

// The product wraps modulo 2^32 and the mask keeps 24 bits. Because the multiplier is odd, two
// pixels share a value only where x * 37 + y * 101 agrees modulo 2^24, as at (101, 0) and (0, 37),
// so a pixel taken from a neighbouring row or column shows as a mismatch.
uint32_t Pattern(int x, int y) { return static_cast<uint32_t>((x * 37 + y * 101) * 2654435761u) & 0xFFFFFF; }
uint32_t OtherPattern(int x, int y) { return static_cast<uint32_t>((x * 53 + y * 17 + 7) * 2246822519u) & 0xFFFFFF; }

// Results are in row order: expected[0] belongs to pixel (1, 1), expected[1] to (2, 1),
// expected[2] to (1, 2) and expected[3] to (2, 2).
struct RopCase {
    const char* name;
    uint32_t rop;
    Color expected[4];  // for the four (dest, source) pairs below
};

// Every bit combination of destination and source occurs in these four pairs.
constexpr Color kDest[4] = {0xFFFFFF, 0x00FF00, 0x000000, 0xABCDEF};
// Paired by index with kDest. Under SRCINVERT the first pair gives 0xFFFFFF ^ 0x123456 = 0xEDCBA9;
// under DSTANDNOTSRC the second gives 0x00FF00 & ~0x0F0F0F = 0x00F000.
constexpr Color kSource[4] = {0x123456, 0x0F0F0F, 0xFFFFFF, 0x000000};
// The frames differ from each other, so a write one pixel too far alters the destination's border
// and a read one pixel too far brings 0x3C3C3C into the inner square.
constexpr Color kDestBorder = 0x777777, kSourceBorder = 0x3C3C3C;

class RopTest : public ::testing::TestWithParam<RopCase> {};

TEST_P(RopTest, TruthTableInsideBorderUntouched) {
    const RopCase& c = GetParam();
    Surface dest(4, 4), src(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool inner = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            // Out of range for border pixels, from -3 at (0, 0) to 6 at (3, 3), so k may index the
            // arrays only when inner holds.
            const int k = (y - 1) * 2 + (x - 1);
            dest.Bits()[y * 4 + x] = PixelFromColor(inner ? kDest[k] : kDestBorder);
            src.Bits()[y * 4 + x] = PixelFromColor(inner ? kSource[k] : kSourceBorder);
        }
    }
    ASSERT_TRUE(BitBlt(dest, 1, 1, 2, 2, src, 1, 1, c.rop));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool inner = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            const Color want = inner ? c.expected[(y - 1) * 2 + (x - 1)] : kDestBorder;
            EXPECT_EQ(dest.Point(x, y), want) << c.name << " at " << x << "," << y;
        }
    }
    // Two opaque top bytes cancel under SRCINVERT (0xFF ^ 0xFF = 0), so the operation has to put
    // the 0xFF back; the colour comparison above is not meant to catch that.
    EXPECT_TRUE(AllOpaque(dest));
}

// The lambda turns each name into part of the test's name, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Operations, RopTest,
    ::testing::Values(RopCase{"srccopy", SRCCOPY, {0x123456, 0x0F0F0F, 0xFFFFFF, 0x000000}},
                      RopCase{"srcand", SRCAND, {0x123456, 0x000F00, 0x000000, 0x000000}},
                      RopCase{"srcinvert", SRCINVERT, {0xEDCBA9, 0x0FF00F, 0xFFFFFF, 0xABCDEF}},
                      RopCase{"notsrccopy", NOTSRCCOPY, {0xEDCBA9, 0xF0F0F0, 0x000000, 0xFFFFFF}},
                      RopCase{"dstandnotsrc", DSTANDNOTSRC, {0xEDCBA9, 0x00F000, 0x000000, 0xABCDEF}}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows long enough for the four-at-a-time loops and their tails, against the per-pixel rule.
TEST(BitBltTest, LongRowsMatchThePixelRule) {
    struct Op {
        uint32_t rop;
        uint32_t (*rule)(uint32_t d, uint32_t s);
    };
    const Op ops[] = {{SRCCOPY, [](uint32_t, uint32_t s) { return s; }},
                      {SRCAND, [](uint32_t d, uint32_t s) { return d & s; }},
                      {SRCINVERT, [](uint32_t d, uint32_t s) { return d ^ s; }},
                      {NOTSRCCOPY, [](uint32_t, uint32_t s) { return ~s & 0xFFFFFF; }},
                      {DSTANDNOTSRC, [](uint32_t d, uint32_t s) { return d & ~s & 0xFFFFFF; }}};
    for (const Op& op : ops) {
        // Widths below four, exact multiples of four, and widths that leave a tail of one or three
        // pixels. The largest reaches column 32 in the destination and 35 in the source, so none
        // is clipped at 40.
        for (int w : {1, 3, 4, 7, 8, 9, 15, 16, 17, 31}) {
            Surface dest, src;
            Fill(dest, 40, 3, Pattern);
            Fill(src, 40, 3, OtherPattern);
            ASSERT_TRUE(BitBlt(dest, 2, 1, w, 1, src, 5, 2, op.rop));
            for (int x = 0; x < 40; ++x) {
                const uint32_t d = Pattern(x, 1);
                // Destination column 2 reads source column 5, hence x + 3, and row 1 reads row 2.
                // The whole row of 40 is compared, so a loop that writes past either end of the
                // run is caught.
                const uint32_t want = x >= 2 && x < 2 + w ? op.rule(d, OtherPattern(x + 3, 2)) : d;
                ASSERT_EQ(dest.Bits()[40 + x], 0xFF000000u | want) << "rop " << op.rop << " width " << w << " x " << x;
            }
            EXPECT_EQ(dest.Bits()[0], 0xFF000000u | Pattern(0, 0));
        }
    }
}

TEST(BitBltTest, UnknownOperationChangesNothing) {
    Surface dest, src;
    Fill(dest, 4, 4, Pattern);
    Fill(src, 4, 4, OtherPattern);
    // Both halves matter: the call has to report failure, and it must do so without having written
    // a pixel.
    EXPECT_FALSE(BitBlt(dest, 0, 0, 4, 4, src, 0, 0, 0x00EE0086));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(dest.Bits()[i], 0xFF000000u | Pattern(i % 4, i / 4));
}

// The reference: what a copy through a separate buffer gives, pixel by pixel.
std::vector<uint32_t> Expected(const Picture& before, const Picture& source, int x, int y, int w, int h, int sx,
                               int sy, uint32_t rop, const Region* clip) {
    // Starts from the old pixels and visits each one once, so d below is still the old destination
    // value. Source values come from a separate picture, so an overlap cannot disturb them.
    std::vector<uint32_t> out = before.pixels;
    for (int py = 0; py < before.height; ++py) {
        for (int px = 0; px < before.width; ++px) {
            // The sums must fit an int. The largest case here, -2000000000 + 2100000000, gives
            // 100000000.
            if (px < x || px >= x + w || py < y || py >= y + h) continue;
            if (clip && !clip->contains(px, py)) continue;
            const int qx = px - x + sx, qy = py - y + sy;
            // A destination pixel whose source lies outside the picture keeps its old value;
            // nothing is filled in for it.
            if (qx < 0 || qy < 0 || qx >= source.width || qy >= source.height) continue;
            const uint32_t s = source.pixels[qy * source.width + qx], d = out[py * before.width + px];
            uint32_t r = s;
            // XOR cancels the two opaque top bytes, so 0xFF is put back, while AND keeps it by
            // itself. Any code other than SRCINVERT and SRCAND is treated as a plain copy, so a
            // new operation needs its own line here.
            if (rop == SRCINVERT) r = (d ^ s) | 0xFF000000u;
            if (rop == SRCAND) r = d & s;
            out[py * before.width + px] = r;
        }
    }
    return out;
}

// The signs decide which copying order is harmless: with a positive offset, going from the top
// left would read pixels that the copy has already overwritten.
struct OverlapCase {
    int dx, dy;  // destination minus source
    uint32_t rop;
};

class OverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapTest, WithinOneSurfaceAsThroughABuffer) {
    const OverlapCase& c = GetParam();
    Surface s;
    Fill(s, 12, 10, Pattern);
    const Picture before = s.Image();
    // The source covers columns 3 to 8 and rows 3 to 7. With the offset (2, 3) the destination is
    // rows 6 to 10 of a surface with ten rows, so that case also loses its last row to clipping.
    const int sx = 3, sy = 3, w = 6, h = 5;
    ASSERT_TRUE(BitBlt(s, sx + c.dx, sy + c.dy, w, h, s, sx, sy, c.rop));
    EXPECT_EQ(s.Image().pixels, Expected(before, before, sx + c.dx, sy + c.dy, w, h, sx, sy, c.rop, nullptr));
}

TEST_P(OverlapTest, WithinOneSurfaceThroughAnLShapedClip) {
    const OverlapCase& c = GetParam();
    Surface s;
    Fill(s, 12, 10, Pattern);
    Region whole, corner, l;
    whole.setRect(0, 0, 12, 10);
    corner.setRect(6, 0, 12, 5);
    // Leaves the whole surface without columns 6 to 11 of rows 0 to 4. The clip limits writes, not
    // reads, so source pixels in the missing corner still count. A copy done one clip rectangle at
    // a time must not overwrite what a later rectangle has yet to read.
    CombineRgn(&l, &whole, &corner, RGN_DIFF);
    SelectClipRgn(s, &l);
    const Picture before = s.Image();
    ASSERT_TRUE(BitBlt(s, 3 + c.dx, 3 + c.dy, 6, 5, s, 3, 3, c.rop));
    EXPECT_EQ(s.Image().pixels, Expected(before, before, 3 + c.dx, 3 + c.dy, 6, 5, 3, 3, c.rop, &l));
}

// Bands of the surface's full width, as the knob-template probes move them.
TEST(BitBltTest, FullWidthBandsWithinOneSurface) {
    // The band is rows 4 to 8. Moved by one row it overlaps itself in four rows, moved by three in
    // two. At full width its rows are contiguous, 45 pixels in one run.
    for (int dy : {1, -1, 3, -3}) {
        for (uint32_t rop : {SRCCOPY, SRCINVERT}) {
            Surface s;
            Fill(s, 9, 12, Pattern);
            const Picture before = s.Image();
            const int sy = 4;
            ASSERT_TRUE(BitBlt(s, 0, sy + dy, 9, 5, s, 0, sy, rop));
            EXPECT_EQ(s.Image().pixels, Expected(before, before, 0, sy + dy, 9, 5, 0, sy, rop, nullptr))
                << "dy " << dy << " rop " << rop;
        }
    }
    // Whole buffers of the same size in one run, e.g. a mask into the piece image.
    Surface mask, image;
    Fill(mask, 9, 5, Pattern);
    Fill(image, 9, 5, OtherPattern);
    const Picture before = image.Image();
    ASSERT_TRUE(BitBlt(image, 0, 0, 9, 5, mask, 0, 0, DSTANDNOTSRC));
    for (int i = 0; i < 45; ++i) {
        // The mask's top byte is 0xFF, so its complement clears the alpha of the result and the
        // expected value has to restore it.
        EXPECT_EQ(image.Bits()[i], (before.pixels[i] & ~mask.Bits()[i]) | 0xFF000000u) << i;
    }
}

// Covers both signs on each axis, diagonals with equal and opposite signs, and the zero offset,
// where a plain copy must leave the surface as it was.
INSTANTIATE_TEST_SUITE_P(Directions, OverlapTest,
                         ::testing::Values(OverlapCase{1, 0, SRCCOPY}, OverlapCase{-1, 0, SRCCOPY},
                                           OverlapCase{0, 1, SRCCOPY}, OverlapCase{0, -1, SRCCOPY},
                                           OverlapCase{2, 3, SRCCOPY}, OverlapCase{-3, -2, SRCCOPY},
                                           OverlapCase{2, -1, SRCCOPY}, OverlapCase{-2, 1, SRCCOPY},
                                           OverlapCase{0, 0, SRCCOPY}, OverlapCase{1, 1, SRCINVERT},
                                           OverlapCase{-1, 0, SRCINVERT}, OverlapCase{0, -2, SRCAND}));

struct OutsideCase {
    const char* name;
    int x, y, w, h, sx, sy;
};

class OutsideTest : public ::testing::TestWithParam<OutsideCase> {};

TEST_P(OutsideTest, CopiesOnlyTheOverlap) {
    const OutsideCase& c = GetParam();
    Surface dest, src;
    Fill(dest, 10, 8, Pattern);
    Fill(src, 7, 6, OtherPattern);
    const Picture before = dest.Image();
    RectI changed;
    // Merges the reported rectangles, however many there are. It is attached after Fill, so it
    // collects what the copy reports.
    dest.onChanged = [&](const RectI& r) { changed = Union(changed, r); };
    // Copying nothing still counts as success: the cases with an empty size or no overlap must
    // return true as well.
    ASSERT_TRUE(BitBlt(dest, c.x, c.y, c.w, c.h, src, c.sx, c.sy, SRCCOPY));
    const std::vector<uint32_t> want = Expected(before, src.Image(), c.x, c.y, c.w, c.h, c.sx, c.sy, SRCCOPY, nullptr);
    EXPECT_EQ(dest.Image().pixels, want) << c.name;
    // What was reported holds every changed pixel and stays inside the surface.
    for (int i = 0; i < 80; ++i) {
        if (want[i] != before.pixels[i]) {
            EXPECT_TRUE(changed.contains(i % 10, i / 10)) << c.name;
        }
    }
    EXPECT_EQ(Intersection(changed, dest.Bounds()), changed);
}

// In negative_destination, x = -3 with width 6 leaves destination columns 0 to 2, fed from source
// columns 3 to 5. In source_starts_outside, sx = -2 makes column 3 the first one copied. In
// huge_size the offsets cancel, so pixel (0, 0) reads source (0, 0) and the 7 x 6 source is copied
// whole, provided the edge arithmetic does not overflow.
INSTANTIATE_TEST_SUITE_P(
    Edges, OutsideTest,
    ::testing::Values(OutsideCase{"negative_destination", -3, -2, 6, 5, 0, 0},
                      OutsideCase{"past_right_and_bottom", 7, 5, 6, 6, 0, 0},
                      OutsideCase{"source_starts_outside", 1, 1, 6, 5, -2, -3},
                      OutsideCase{"source_runs_past_its_edges", 0, 0, 9, 8, 3, 2},
                      OutsideCase{"source_wholly_outside", 0, 0, 4, 4, 7, 0},
                      OutsideCase{"destination_wholly_outside", 10, 0, 4, 4, 0, 0},
                      OutsideCase{"empty_size", 2, 2, 0, 3, 0, 0},
                      OutsideCase{"huge_size", -2000000000, -2000000000, 2100000000, 2100000000, -2000000000,
                                  -2000000000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BitBltTest, ClipToAnLShapedRegion) {
    // The drag's uncovered old cell: the old rectangle minus the new one.
    Surface dest, src;
    Fill(dest, 10, 10, Pattern);
    Fill(src, 10, 10, OtherPattern);
    Region oldCell, newCell, uncovered;
    oldCell.setRect(1, 1, 7, 7);
    newCell.setRect(3, 4, 9, 10);
    // The old cell has 36 pixels and shares columns 3 to 6 of rows 4 to 6 with the new one, which
    // leaves 24 in an L. That takes more than one rectangle, hence COMPLEXREGION.
    ASSERT_EQ(CombineRgn(&uncovered, &oldCell, &newCell, RGN_DIFF), COMPLEXREGION);
    SelectClipRgn(dest, &uncovered);
    const Picture before = dest.Image();
    ASSERT_TRUE(BitBlt(dest, 1, 1, 6, 6, src, 1, 1, SRCCOPY));
    EXPECT_EQ(dest.Image().pixels, Expected(before, src.Image(), 1, 1, 6, 6, 1, 1, SRCCOPY, &uncovered));
    // Removing the clip lets the whole copy through.
    SelectClipRgn(dest, nullptr);
    ASSERT_TRUE(BitBlt(dest, 1, 1, 6, 6, src, 1, 1, SRCCOPY));
    // The first picture still serves as the starting point: SRCCOPY ignores the old destination,
    // and this copy covers all that the clipped one wrote.
    EXPECT_EQ(dest.Image().pixels, Expected(before, src.Image(), 1, 1, 6, 6, 1, 1, SRCCOPY, nullptr));
}

TEST(BitBltTest, ClipRegionIsACopy) {
    Surface dest, src;
    Fill(dest, 6, 6, Pattern);
    Fill(src, 6, 6, OtherPattern);
    Region* clip = CreateRectRgn(0, 0, 2, 2);
    SelectClipRgn(dest, clip);
    SetRectRgn(clip, 0, 0, 6, 6);  // changing or deleting the region later has no effect
    DeleteObject(clip);
    const Picture before = dest.Image();
    BitBlt(dest, 0, 0, 6, 6, src, 0, 0, SRCCOPY);
    // Rebuilt from the original numbers because clip has been widened and deleted by now. A
    // surface that kept the pointer would use the wider region or freed memory.
    Region kept;
    kept.setRect(0, 0, 2, 2);
    EXPECT_EQ(dest.Image().pixels, Expected(before, src.Image(), 0, 0, 6, 6, 0, 0, SRCCOPY, &kept));
}

TEST(BitBltTest, EmptyClipRegionStopsEverything) {
    Surface dest, src;
    Fill(dest, 4, 4, Pattern);
    Fill(src, 4, 4, OtherPattern);
    // An empty region is not the same as no region: passing nullptr removes the clip, while this
    // one lets no pixel through.
    Region none;
    EXPECT_EQ(SelectClipRgn(dest, &none), NULLREGION);
    const Picture before = dest.Image();
    BitBlt(dest, 0, 0, 4, 4, src, 0, 0, SRCCOPY);
    EXPECT_EQ(dest.Image().pixels, before.pixels);
}

// StretchBlt takes, for destination pixel i of n, the source pixel under its centre:
// floor((i + 0.5) * sn / n).
TEST(StretchBltTest, NearestNeighbourUnderThePixelCentre) {
    struct Case {
        int w, h, sw, sh;
    };
    // Shrinking 7 columns to 5 takes offsets 0, 2, 3, 4 and 6; doubling 2 to 4 takes 0, 0, 1 and
    // 1.
    for (const Case c : {Case{2, 2, 4, 4}, Case{4, 4, 2, 2}, Case{2, 3, 3, 2}, Case{5, 1, 7, 3}, Case{3, 3, 3, 3},
                         Case{1, 1, 6, 6}}) {
        Surface dest, src;
        Fill(dest, 8, 8, Pattern);
        Fill(src, 8, 8, OtherPattern);
        EXPECT_EQ(SetStretchBltMode(dest, COLORONCOLOR), 0);
        ASSERT_TRUE(StretchBlt(dest, 1, 2, c.w, c.h, src, 1, 0, c.sw, c.sh, SRCCOPY));
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                uint32_t want = Pattern(x, y);
                if (x >= 1 && x < 1 + c.w && y >= 2 && y < 2 + c.h) {
                    const int i = x - 1, j = y - 2;
                    // (i + 0.5) * sw / w is doubled above and below to stay in integers. The
                    // operands are not negative, so the division rounds down as the rule asks.
                    want = OtherPattern(1 + (2 * i + 1) * c.sw / (2 * c.w), (2 * j + 1) * c.sh / (2 * c.h));
                }
                ASSERT_EQ(dest.Bits()[y * 8 + x], 0xFF000000u | want)
                    << c.w << "x" << c.h << " from " << c.sw << "x" << c.sh << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(dest.StretchMode, COLORONCOLOR);
    }
}

// Rows long enough for the vector kernels: the even steps (halving, thirds), the tables
// for other ratios, enlargements that repeat rows, parts that start inside a block of eight
// columns, a source partly outside its surface, a combining operation and one surface; also
// from a picture that no surface holds; with the processor's vector kernels and with the
// portable ones.
struct WideStretchCase {
    const char* name;
    int x, y, w, h;       // destination rectangle
    int sx, sy, sw, sh;   // source rectangle
    bool clipped, sameSurface;
    uint32_t rop;
    bool fromPicture = false;  // the source's pixels as a picture
};

class WideStretchTest : public ::testing::TestWithParam<std::tuple<WideStretchCase, bool>> {
protected:
    // Puts the vector kernels back for later tests. TearDown also runs when an ASSERT has left the
    // test body early.
    void TearDown() override { raster_detail::AllowAvx2(true); }
};

TEST_P(WideStretchTest, TakesThePixelUnderEachCentre) {
    const auto& [c, vector] = GetParam();
    raster_detail::AllowAvx2(vector);
    Surface dest, other;
    Fill(dest, 130, 90, Pattern);
    Fill(other, 120, 80, OtherPattern);
    const Surface& src = c.sameSurface ? dest : other;
    // Both pictures are taken before the stretch. When source and destination are one surface, the
    // expected values therefore come from the old pixels, as through a buffer.
    const Picture before = dest.Image(), source = src.Image();
    Region whole, hole, clip;
    whole.setRect(0, 0, 130, 90);
    // The left and right edges, 29 and 75, are not multiples of eight, so the rows beside the hole
    // stop and resume inside a block of eight columns.
    hole.setRect(29, 20, 75, 41);
    CombineRgn(&clip, &whole, &hole, RGN_DIFF);
    if (c.clipped) SelectClipRgn(dest, &clip);
    ASSERT_TRUE(c.fromPicture ? StretchBlt(dest, c.x, c.y, c.w, c.h, source, c.sx, c.sy, c.sw, c.sh, c.rop)
                              : StretchBlt(dest, c.x, c.y, c.w, c.h, src, c.sx, c.sy, c.sw, c.sh, c.rop));
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 130; ++x) {
            uint32_t want = before.pixels[y * 130 + x];
            const int i = x - c.x, j = y - c.y;
            if (i >= 0 && i < c.w && j >= 0 && j < c.h && (!c.clipped || clip.contains(x, y))) {
                // The source origin is added after the division, so a negative one does not upset
                // the rounding down. In source_outside, column 0 has i = 7 and 15 * 64 / 256 = 3,
                // so u = -6 and the pixel stays. Column 11 has i = 18 and an offset of 9, so u = 0
                // is the first one copied.
                const int u = c.sx + (2 * i + 1) * c.sw / (2 * c.w), v = c.sy + (2 * j + 1) * c.sh / (2 * c.h);
                if (u >= 0 && u < source.width && v >= 0 && v < source.height) {
                    const uint32_t s = source.pixels[v * source.width + u];
                    want = c.rop == SRCINVERT ? (want ^ s) | 0xFF000000u : s;
                }
            }
            ASSERT_EQ(dest.Bits()[y * 130 + x], want)
                << c.name << (vector ? "" : " portable") << " at " << x << "," << y;
        }
    }
}

// Combine runs each case with the vector kernels allowed and again without them. Halving takes
// source offset 2i + 1, thirds take 3i + 1, and doubling takes (2i + 1) / 4, which repeats each
// column twice.
INSTANTIATE_TEST_SUITE_P(
    Ratios, WideStretchTest,
    ::testing::Combine(
        ::testing::Values(WideStretchCase{"halving", 3, 2, 59, 39, 0, 0, 118, 78, false, false, SRCCOPY},
                          WideStretchCase{"halving_clipped", 0, 0, 60, 40, 0, 0, 120, 80, true, false, SRCCOPY},
                          WideStretchCase{"thirds", 1, 1, 40, 26, 0, 1, 120, 78, false, false, SRCCOPY},
                          WideStretchCase{"three_quarters", 2, 3, 90, 60, 0, 0, 120, 80, false, false, SRCCOPY},
                          WideStretchCase{"nearly_halving", 0, 0, 63, 42, 0, 0, 119, 79, false, false, SRCCOPY},
                          WideStretchCase{"eight_within_sixteen", 0, 0, 51, 34, 0, 0, 117, 78, false, false, SRCCOPY},
                          WideStretchCase{"far_apart", 0, 0, 41, 29, 0, 0, 117, 79, false, false, SRCCOPY},
                          WideStretchCase{"double", 5, 0, 120, 80, 0, 0, 60, 40, false, false, SRCCOPY},
                          WideStretchCase{"triple_clipped", 0, 0, 129, 87, 10, 5, 43, 29, true, false, SRCCOPY},
                          WideStretchCase{"odd_enlargement", 0, 0, 125, 88, 0, 0, 47, 33, true, false, SRCCOPY},
                          WideStretchCase{"source_outside", -7, 0, 128, 90, -9, -4, 64, 45, true, false, SRCCOPY},
                          WideStretchCase{"combining_enlargement", 0, 0, 110, 85, 3, 3, 37, 29, true, false, SRCINVERT},
                          WideStretchCase{"same_surface", 20, 10, 100, 70, 0, 0, 75, 52, false, true, SRCCOPY},
                          WideStretchCase{"picture_reduced", 2, 3, 90, 60, 0, 0, 120, 80, false, false, SRCCOPY, true},
                          WideStretchCase{"picture_outside", -7, 0, 128, 90, -9, -4, 64, 45, true, false, SRCCOPY,
                                          true},
                          WideStretchCase{"picture_combining", 0, 0, 110, 85, 3, 3, 37, 29, true, false, SRCINVERT,
                                          true}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "" : "_portable");
    });

TEST(StretchBltTest, HalvingTakesTheOddPixels) {
    Surface dest, src;
    // Halving 4 x 4 reads pixels (1, 1), (3, 1), (1, 3) and (3, 3). The marks here sit in rows 0
    // and 2, so none may appear; one row lower, in the second half, all four must.
    Paint(src, {".#.r", "....", ".b.n", "...."});
    Paint(dest, {"ss", "ss"});
    ASSERT_TRUE(StretchBlt(dest, 0, 0, 2, 2, src, 0, 0, 4, 4, SRCCOPY));
    EXPECT_EQ(Rows(dest), (std::vector<std::string>{"..", ".."}));
    Paint(src, {"....", ".#.r", "....", ".b.n"});
    ASSERT_TRUE(StretchBlt(dest, 0, 0, 2, 2, src, 0, 0, 4, 4, SRCCOPY));
    EXPECT_EQ(Rows(dest), (std::vector<std::string>{"#r", "bn"}));
}

TEST(StretchBltTest, ClippedToSourceDestinationAndRegion) {
    Surface dest, src;
    Fill(dest, 8, 8, Pattern);
    Fill(src, 4, 4, OtherPattern);
    Region clip;
    clip.setRect(0, 0, 8, 5);
    SelectClipRgn(dest, &clip);
    // Twice the size, starting one source pixel before the source and running off the
    // destination's left edge.
    ASSERT_TRUE(StretchBlt(dest, -2, 0, 12, 12, src, -1, 0, 6, 6, SRCCOPY));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const int i = x + 2, j = y;
            // Columns -2 and -1 would take the source column before the first, and both fall off
            // the left edge. Column 0 has 5 * 6 / 24 = 1, so u = 0, and column 7 reaches u = 3.
            const int u = -1 + (2 * i + 1) * 6 / 24, v = (2 * j + 1) * 6 / 24;
            const bool copied = y < 5 && u >= 0 && u < 4 && v < 4;
            const uint32_t want = copied ? OtherPattern(u, v) : Pattern(x, y);
            ASSERT_EQ(dest.Bits()[y * 8 + x], 0xFF000000u | want) << x << "," << y;
        }
    }
}

TEST(StretchBltTest, CombiningOperationAndSameSurface) {
    Surface s;
    Fill(s, 8, 8, Pattern);
    const Picture before = s.Image();
    // Doubles the top-left 4 x 4 over the whole surface, reading it before it is overwritten.
    ASSERT_TRUE(StretchBlt(s, 0, 0, 8, 8, s, 0, 0, 4, 4, SRCINVERT));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Here (2i + 1) * 4 / 16 is i / 2. Pixel (0, 0) is combined with itself and must come
            // out as opaque black.
            const uint32_t want = (before.pixels[y * 8 + x] ^ before.pixels[(y / 2) * 8 + x / 2]) | 0xFF000000u;
            ASSERT_EQ(s.Bits()[y * 8 + x], want) << x << "," << y;
        }
    }
    EXPECT_FALSE(StretchBlt(s, 0, 0, 8, 8, s, 0, 0, 4, 4, 0x12345678));
}

}  // namespace

// ---- A masked picture laid over a background in one pass

struct ComposeCase {
    const char* name;
    int x, y;           // where the 37 x 23 cell lies on the 60 x 40 background
    bool destIsBack;    // drawn back onto the background itself
    bool clipped;       // the destination has a clip region
    int destW = 60, destH = 40;  // larger than the background: the work surface's old pixels show
};

class ComposeTest : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(ComposeTest, TheSamePixelsAsTheFourSteps) {
    const ComposeCase& c = GetParam();
    const int w = 37, h = 23;
    // Called twice to build two equal sets of surfaces, because both ways of drawing write to
    // their work surface and to the target, which may be the background itself.
    auto make = [&](Surface& back, Surface& dest, Surface& mask, Surface& image, Surface& work) {
        Fill(back, 60, 40, Pattern);
        Fill(dest, c.destW, c.destH, OtherPattern);
        // A mask of black and white with the image black wherever the mask is white.
        Fill(mask, w, h, [](int x, int y) { return ((x * x + y * 3) % 7) < 3 ? 0u : 0xFFFFFFu; });
        // Follows the mask's condition. Where the mask is black, AND clears the background and XOR
        // puts the image there; where it is white, AND keeps the background and XOR with 0 changes
        // nothing. Swapping x and y keeps the image different from the background.
        Fill(image, w, h, [](int x, int y) { return ((x * x + y * 3) % 7) < 3 ? Pattern(y, x) : 0u; });
        Fill(work, w, h, OtherPattern);  // what the steps leave where the background lies outside
        if (c.clipped) {
            Region r;
            r.setRect(5, 5, 30, 30);
            dest.SelectClipRgn(&r);
        }
    };
    Surface back1, dest1, mask1, image1, work1, back2, dest2, mask2, image2, work2;
    make(back1, dest1, mask1, image1, work1);
    make(back2, dest2, mask2, image2, work2);
    Surface& to1 = c.destIsBack ? back1 : dest1;
    Surface& to2 = c.destIsBack ? back2 : dest2;
    // The order matters: fetch the background, cut the hole, insert the image, then draw the
    // result. Background pixels outside the surface are not fetched, so there the old content of
    // work1 goes through the later steps.
    BitBlt(work1, 0, 0, w, h, back1, c.x, c.y, SRCCOPY);
    BitBlt(work1, 0, 0, w, h, mask1, 0, 0, SRCAND);
    BitBlt(work1, 0, 0, w, h, image1, 0, 0, SRCINVERT);
    BitBlt(to1, c.x, c.y, w, h, work1, 0, 0, SRCCOPY);
    ASSERT_TRUE(ComposeThroughMask(to2, c.x, c.y, w, h, back2, mask2, image2, work2));
    // Only the targets are compared, so the one-pass version may leave something else in its work
    // surface.
    EXPECT_TRUE(to2.Image().pixels == to1.Image().pixels);
}

// At (-9, -5) a part of 28 x 18 pixels remains on the target; at (40, 30) it is 20 x 10. The 90 x
// 60 target shows the whole cell, including columns 60 to 76 and rows 40 to 52, where there is no
// background.
INSTANTIATE_TEST_SUITE_P(Cases, ComposeTest,
                         ::testing::Values(ComposeCase{"inside", 10, 8, false, false},
                                           ComposeCase{"over_the_top_left", -9, -5, false, false},
                                           ComposeCase{"over_the_bottom_right", 40, 30, false, false},
                                           ComposeCase{"back_onto_itself", 12, 6, true, false},
                                           ComposeCase{"back_onto_itself_at_an_edge", -3, 25, true, false},
                                           ComposeCase{"clipped", 10, 8, false, true},
                                           ComposeCase{"clipped_onto_itself", -4, 20, true, true},
                                           ComposeCase{"beyond_the_background", 40, 30, false, false, 90, 60}),
                         [](const auto& i) { return std::string(i.param.name); });
