// Raster operations between surfaces, flood fills and the clip selection.
#include "platform/raster/raster.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/raster/paint.h"

using raster_detail::kOpaque;
using raster_detail::kRgbMask;

namespace {

// Reused between calls: nothing is allocated once warmed up.
thread_local std::vector<uint32_t> t_copy;  // the source, when it overlaps the destination
thread_local std::vector<int> t_columns;    // source column of each destination column
thread_local std::vector<uint32_t> t_row;   // one stretched row, before a combining operation
thread_local std::vector<RectI> t_parts;    // destination rectangles left after clipping

bool KnownRop(uint32_t rop) {
    return rop == SRCCOPY || rop == SRCAND || rop == SRCINVERT || rop == NOTSRCCOPY || rop == DSTANDNOTSRC;
}

// The one table of the raster operations that combine, as d = rule(d, s) on destination d and
// source s, one pixel or a vector of them; each keeps the top byte 0xFF. SRCCOPY is a plain
// copy of rows. The table is expanded into each row kernel below.
#define TESELORA_COMBINING_RULES(RULE)     \
    RULE(SRCAND, d & s)                    \
    RULE(SRCINVERT, (d ^ s) | kOpaque)     \
    RULE(NOTSRCCOPY, ~s | kOpaque)         \
    RULE(DSTANDNOTSRC, (d & ~s) | kOpaque)
#define TESELORA_APPLY_RULE(ROP, EXPR) \
    if constexpr (Rop == ROP) d = EXPR;

using RowKernel = void (*)(uint32_t* dest, const uint32_t* src, int n);

template <uint32_t Rop>
void CombineRow(uint32_t* dp, const uint32_t* sp, int n) {
    using raster_detail::V4;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        V4 d = raster_detail::Load4(dp + i);
        const V4 s = raster_detail::Load4(sp + i);
        TESELORA_COMBINING_RULES(TESELORA_APPLY_RULE)
        raster_detail::Store4(dp + i, d);
    }
    for (; i < n; ++i) {
        uint32_t d = dp[i];
        const uint32_t s = sp[i];
        TESELORA_COMBINING_RULES(TESELORA_APPLY_RULE)
        dp[i] = d;
    }
}

#if defined(__x86_64__)
// Eight pixels at a time where the processor has AVX2 (the build targets plain x86-64).
// The vectors stay inside the function: passing them would change the calling convention.
template <uint32_t Rop>
__attribute__((target("avx2"))) void CombineRowAvx2(uint32_t* dp, const uint32_t* sp, int n) {
    using V8 = uint32_t __attribute__((vector_size(32)));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        V8 d, s;
        std::memcpy(&d, dp + i, sizeof d);
        std::memcpy(&s, sp + i, sizeof s);
        TESELORA_COMBINING_RULES(TESELORA_APPLY_RULE)
        std::memcpy(dp + i, &d, sizeof d);
    }
    CombineRow<Rop>(dp + i, sp + i, n - i);
}
#endif

// The row kernel of a combining operation, for this processor.
RowKernel CombiningKernel(uint32_t rop) {
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
#define TESELORA_PICK(ROP, EXPR) \
    if (rop == ROP) return avx2 ? CombineRowAvx2<ROP> : CombineRow<ROP>;
#else
#define TESELORA_PICK(ROP, EXPR) \
    if (rop == ROP) return CombineRow<ROP>;
#endif
    TESELORA_COMBINING_RULES(TESELORA_PICK)
#undef TESELORA_PICK
    return nullptr;
}

RectI RectOf(int64_t x, int64_t y, int64_t w, int64_t h) {
    static constexpr int64_t kFar = int64_t{1} << 30;
    auto pin = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -kFar, kFar)); };
    return {pin(x), pin(y), pin(x + w), pin(y + h)};
}

// The parts of `area` (destination coordinates) that the clip region of `dest` lets through.
const std::vector<RectI>& ClipParts(const Surface& dest, const RectI& area) {
    t_parts.clear();
    if (area.empty()) return t_parts;
    const Region* clip = dest.ClipRegion();
    if (!clip) {
        t_parts.push_back(area);
        return t_parts;
    }
    for (const RectI& r : clip->rects()) {
        const RectI part = Intersection(area, r);
        if (!part.empty()) t_parts.push_back(part);
    }
    return t_parts;
}

bool Overlaps(const Surface& dest, const Surface& src, const RectI& d, const RectI& s) {
    return &dest == &src && !Intersection(d, s).empty();
}

}  // namespace

bool BitBlt(Surface& dest, int x, int y, int w, int h, const Surface& src, int sx, int sy, uint32_t rop) {
    if (!KnownRop(rop)) return false;
    if (w <= 0 || h <= 0) return true;
    // Destination area whose source lies inside both surfaces.
    const int64_t dx = int64_t{sx} - x, dy = int64_t{sy} - y;  // source = destination + (dx, dy)
    RectI area = Intersection(RectOf(x, y, w, h), dest.Bounds());
    area = Intersection(area, RectOf(-dx, -dy, src.Width(), src.Height()));
    const std::vector<RectI>& parts = ClipParts(dest, area);
    if (parts.empty()) return true;

    const uint32_t* from = src.Bits();
    int64_t fromStride = src.Stride(), ox = dx, oy = dy;
    const RectI srcArea{static_cast<int>(area.left + dx), static_cast<int>(area.top + dy),
                        static_cast<int>(area.right + dx), static_cast<int>(area.bottom + dy)};
    const bool overlap = Overlaps(dest, src, area, srcArea);
    // One rectangle copied by rows in the safe order needs no buffer; anything else that
    // reads pixels it may already have written goes through a copy of the source.
    const bool inPlace = overlap && rop == SRCCOPY && parts.size() == 1;
    if (overlap && !inPlace) {
        t_copy.resize(static_cast<std::size_t>(srcArea.width()) * srcArea.height());
        for (int r = 0; r < srcArea.height(); ++r) {
            std::memcpy(t_copy.data() + static_cast<std::size_t>(r) * srcArea.width(),
                        from + (srcArea.top + r) * fromStride + srcArea.left, srcArea.width() * sizeof(uint32_t));
        }
        from = t_copy.data();
        fromStride = srcArea.width();
        ox = -area.left;
        oy = -area.top;
    }
    uint32_t* to = dest.Bits();
    const int64_t toStride = dest.Stride();
    RectI touched;
    for (const RectI& p : parts) touched = Union(touched, p);
    const RowKernel combine = rop == SRCCOPY ? nullptr : CombiningKernel(rop);
    // In place with the source above, a row must be read before the copy reaches it: go up.
    const bool bottomUp = inPlace && dy < 0;
    for (const RectI& p : parts) {
        // Whole rows of two surfaces as wide as the copy (the piece buffers) are one run.
        const bool oneRun = p.width() == toStride && p.width() == fromStride;
        const int runs = oneRun ? 1 : p.height();
        const int n = oneRun ? p.width() * p.height() : p.width();
        for (int i = 0; i < runs; ++i) {
            const int r = bottomUp && !oneRun ? p.bottom - 1 - i : p.top + i;  // one run: memmove
            uint32_t* d = to + r * toStride + p.left;
            const uint32_t* s = from + (r + oy) * fromStride + p.left + ox;
            if (combine) {
                combine(d, s, n);
            } else if (inPlace) {
                std::memmove(d, s, n * sizeof(uint32_t));
            } else {
                std::memcpy(d, s, n * sizeof(uint32_t));
            }
        }
    }
    dest.Changed(touched);
    return true;
}

int SetStretchBltMode(Surface& dest, int mode) {
    const int previous = dest.StretchMode;
    dest.StretchMode = mode;
    return previous;
}

// Nearest neighbour: destination pixel i of a run of w takes the source pixel under its
// centre, floor((i + 0.5) * sw / w), in both directions. Every stretch mode does this.
bool StretchBlt(Surface& dest, int x, int y, int w, int h, const Surface& src, int sx, int sy, int sw, int sh,
                uint32_t rop) {
    if (!KnownRop(rop)) return false;
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return true;
    auto sample = [](int64_t i, int64_t n, int64_t sn) { return (2 * i + 1) * sn / (2 * n); };
    // The source offset grows with the destination offset, so the destination pixels whose
    // source lies inside the source surface form one run [first, end) on each axis.
    auto insideRun = [&](int64_t n, int64_t sn, int64_t origin, int64_t limit) {
        auto firstReaching = [&](int64_t from, int64_t value) {  // first i in [from, n] with source >= value
            int64_t lo = from, hi = n;
            while (lo < hi) {
                const int64_t mid = (lo + hi) / 2;
                if (origin + sample(mid, n, sn) >= value) {
                    hi = mid;
                } else {
                    lo = mid + 1;
                }
            }
            return lo;
        };
        const int64_t first = firstReaching(0, 0);
        return std::pair<int64_t, int64_t>{first, firstReaching(first, limit)};
    };
    const auto [c0, c1] = insideRun(w, sw, sx, src.Width());
    const auto [r0, r1] = insideRun(h, sh, sy, src.Height());
    const RectI area = Intersection(RectOf(int64_t{x} + c0, int64_t{y} + r0, c1 - c0, r1 - r0), dest.Bounds());
    const std::vector<RectI>& parts = ClipParts(dest, area);
    if (parts.empty()) return true;

    const uint32_t* from = src.Bits();
    int64_t fromStride = src.Stride(), fx = 0, fy = 0;  // source pixel (u, v) is from[(v - fy) * stride + u - fx]
    if (&dest == &src) {
        // Read the whole source range first: the destination may cover it.
        const RectI s = Intersection(RectOf(sx, sy, sw, sh), src.Bounds());
        t_copy.resize(static_cast<std::size_t>(s.width()) * s.height());
        for (int r = 0; r < s.height(); ++r) {
            std::memcpy(t_copy.data() + static_cast<std::size_t>(r) * s.width(),
                        from + (s.top + r) * fromStride + s.left, s.width() * sizeof(uint32_t));
        }
        from = t_copy.data();
        fromStride = s.width();
        fx = s.left;
        fy = s.top;
    }
    // With a whole number of source pixels per destination pixel the columns step evenly:
    // column i takes source column first + i * step.
    const int step = sw % w == 0 ? sw / w : 0;
    if (!step) {
        t_columns.resize(area.width());
        for (int i = 0; i < area.width(); ++i) {
            t_columns[i] = static_cast<int>(sx + sample(area.left + i - int64_t{x}, w, sw) - fx);
        }
    }
    // One row of a part from its source row; `first` is the source column of the part's first
    // column (with an even step).
    auto sampleRow = [&](uint32_t* out, const uint32_t* row, int left, int64_t first, int n) {
        if (!step) {
            const int* cols = t_columns.data() + (left - area.left);
            for (int i = 0; i < n; ++i) out[i] = row[cols[i]];
            return;
        }
        const uint32_t* s = row + first;
        if (step == 1) {
            std::memcpy(out, s, n * sizeof(uint32_t));
            return;
        }
        int i = 0;
        if (step == 2) {  // halving, the model picture: every other pixel, four at a time
            for (; i + 4 < n; i += 4) {
                const raster_detail::V4 a = raster_detail::Load4(s + 2 * i), b = raster_detail::Load4(s + 2 * i + 4);
                raster_detail::Store4(out + i, __builtin_shufflevector(a, b, 0, 2, 4, 6));
            }
        }
        for (; i < n; ++i) out[i] = s[i * step];
    };
    uint32_t* to = dest.Bits();
    const int64_t toStride = dest.Stride();
    RectI touched;
    for (const RectI& p : parts) touched = Union(touched, p);
    const RowKernel combine = rop == SRCCOPY ? nullptr : CombiningKernel(rop);
    t_row.resize(area.width());
    for (const RectI& p : parts) {
        const int64_t first = sx + sample(p.left - int64_t{x}, w, sw) - fx;
        for (int py = p.top; py < p.bottom; ++py) {
            const uint32_t* row = from + (sy + sample(py - int64_t{y}, h, sh) - fy) * fromStride;
            uint32_t* d = to + py * toStride + p.left;
            if (combine) {
                sampleRow(t_row.data(), row, p.left, first, p.width());
                combine(d, t_row.data(), p.width());
            } else {
                sampleRow(d, row, p.left, first, p.width());
            }
        }
    }
    dest.Changed(touched);
    return true;
}

namespace {

// A run filled on row y, from left to right, whose neighbours on row y + dy are still to be
// looked at.
struct Seg {
    int y, left, right, dy;
};

thread_local std::vector<Seg> t_segs;
thread_local std::vector<uint8_t> t_blocked;  // 1 = visited or outside the clip

// Scanline seed fill (after Heckbert): fills the 4-connected area of pixels for which
// `fillable(x, y)` holds around the seed, which must hold there. `fillable` turns false
// on a pixel once `fill` has run on it; `runEnd(x, y)` is the first pixel from x on, or
// the width, for which it does not hold.
template <class Fillable, class RunEnd, class Fill>
RectI SeedFill(int height, int x, int y, Fillable fillable, RunEnd runEnd, Fill fill) {
    RectI touched;
    auto paint = [&](int row, int a, int b) {  // a..b inclusive
        fill(row, a, b);
        touched = Union(touched, RectI{a, row, b + 1, row + 1});
    };
    auto push = [&](int row, int a, int b, int dy) {
        if (row + dy >= 0 && row + dy < height) t_segs.push_back({row, a, b, dy});
    };
    t_segs.clear();
    push(y, x, x, 1);
    push(y + 1, x, x, -1);
    while (!t_segs.empty()) {
        const Seg seg = t_segs.back();
        t_segs.pop_back();
        const int row = seg.y + seg.dy, x1 = seg.left, x2 = seg.right, dy = seg.dy;
        // Row `row - dy` is filled from x1 to x2; look at the pixels next to it on `row`.
        int px = x1;
        while (px >= 0 && fillable(px, row)) --px;
        int left = px + 1;
        bool inRun = px < x1;  // x1 itself was fillable: the run goes on to the right
        if (inRun) {
            paint(row, left, x1);
            if (left < x1) push(row, left, x1 - 1, -dy);  // leaks round the left end
            px = x1 + 1;
        }
        for (;;) {
            if (inRun) {
                const int start = px;
                px = runEnd(px, row);
                if (px > start) paint(row, start, px - 1);
                push(row, left, px - 1, dy);
                if (px > x2 + 1) push(row, x2 + 1, px - 1, -dy);  // leaks round the right end
            }
            // On to the next fillable pixel above or below the parent run.
            for (++px; px <= x2 && !fillable(px, row); ++px) {
            }
            if (px > x2) break;
            left = px;
            inRun = true;
        }
    }
    return touched;
}

// Whether a pixel belongs to the area: its colour is `colour` (Equal) or is not (a border
// fill), and it is not marked. RunEnd gives the first pixel from x on that does not, or
// `width`, four pixels at a time.
template <bool Equal, bool Marks>
struct AreaTest {
    const uint32_t* bits;
    const uint8_t* blocked;
    int64_t stride;
    uint32_t colour;

    bool operator()(int x, int y) const {
        const int64_t i = y * stride + x;
        return (!Marks || !blocked[i]) && (((bits[i] & kRgbMask) == colour) == Equal);
    }
    // Sixteen pixels are tested at once: whether any of them leaves the area.
    int runEnd(int x, int y, int width) const {
        using raster_detail::V4;
        const uint32_t* row = bits + y * stride;
        const V4 rgb = {kRgbMask, kRgbMask, kRgbMask, kRgbMask}, want = {colour, colour, colour, colour};
        for (; x + 16 <= width; x += 16) {
            V4 leaves = {0, 0, 0, 0};
            for (int k = 0; k < 16; k += 4) {
                const V4 c = raster_detail::Load4(row + x + k) & rgb;
                leaves |= Equal ? c ^ want : reinterpret_cast<V4>(c == want);
            }
            uint64_t any[2];
            std::memcpy(any, &leaves, sizeof any);
            if (any[0] | any[1]) break;
            if constexpr (Marks) {
                std::memcpy(any, blocked + y * stride + x, sizeof any);
                if (any[0] | any[1]) break;
            }
        }
        while (x < width && (*this)(x, y)) ++x;
        return x;
    }
};

// Fills with dest.FillColor the area around (x, y) of `colour` (Equal) or bounded by it.
// Outside the clip region is outside the area.
template <bool Equal>
bool AreaFill(Surface& dest, int x, int y, uint32_t colour, bool fillEndsArea) {
    const int width = dest.Width(), height = dest.Height();
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const Region* clip = dest.ClipRegion();
    if (clip && !clip->contains(x, y)) return false;
    uint32_t* bits = dest.Bits();
    const int64_t stride = dest.Stride();
    if (!AreaTest<Equal, false>{bits, nullptr, stride, colour}(x, y)) return false;
    const uint32_t fill = PixelFromColor(dest.FillColor);
    RectI touched;
    if (!clip && fillEndsArea) {
        const AreaTest<Equal, false> test{bits, nullptr, stride, colour};
        touched = SeedFill(
            height, x, y, test, [&](int px, int py) { return test.runEnd(px, py, width); },
            [&](int py, int a, int b) { raster_detail::FillRow(bits + py * stride + a, b - a + 1, fill); });
    } else {
        // Mark what is done (and what the clip excludes) instead of relying on the colour.
        t_blocked.assign(static_cast<std::size_t>(width) * height, clip ? 1 : 0);
        if (clip) {
            for (const RectI& r : clip->rects()) {
                const RectI part = Intersection(r, dest.Bounds());
                for (int py = part.top; py < part.bottom; ++py) {
                    std::memset(t_blocked.data() + py * stride + part.left, 0, part.width());
                }
            }
        }
        uint8_t* blocked = t_blocked.data();
        const AreaTest<Equal, true> test{bits, blocked, stride, colour};
        touched = SeedFill(
            height, x, y, test, [&](int px, int py) { return test.runEnd(px, py, width); },
            [&](int py, int a, int b) {
                raster_detail::FillRow(bits + py * stride + a, b - a + 1, fill);
                std::memset(blocked + py * stride + a, 1, b - a + 1);
            });
    }
    dest.Changed(touched);
    return true;
}

}  // namespace

bool FloodFill(Surface& dest, int x, int y, Color border) { return ExtFloodFill(dest, x, y, border, FLOODFILLBORDER); }

bool ExtFloodFill(Surface& dest, int x, int y, Color c, int type) {
    const uint32_t colour = PixelFromColor(c) & kRgbMask;
    const uint32_t fill = PixelFromColor(dest.FillColor) & kRgbMask;
    if (type == FLOODFILLSURFACE) {
        if (fill == colour) {  // nothing would change; answer as the fill would
            const Color seed = dest.Point(x, y);
            const Region* clip = dest.ClipRegion();
            return seed >= 0 && (PixelFromColor(seed) & kRgbMask) == colour && (!clip || clip->contains(x, y));
        }
        return AreaFill<true>(dest, x, y, colour, true);
    }
    return AreaFill<false>(dest, x, y, colour, fill == colour);
}

int SelectClipRgn(Surface& dest, HRGN r) {
    dest.SelectClipRgn(r);
    return r ? RegionKind(*r) : SIMPLEREGION;
}
