// Raster operations between surfaces, flood fills and the clip selection.
#include "platform/raster/raster.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/raster/paint.h"

using raster_detail::CombineRow;
using raster_detail::kOpaque;
using raster_detail::kRgbMask;

namespace {

// Reused between calls: nothing is allocated once warmed up.
thread_local std::vector<uint32_t> t_copy;  // the source, when it overlaps the destination
thread_local std::vector<int> t_columns;    // source column of each destination column
thread_local std::vector<uint32_t> t_row;   // one stretched row, before a combining operation
thread_local std::vector<RectI> t_parts;    // destination rectangles left after clipping

// Every raster operation, row by row: d = op(d, s), top byte kept 0xFF.
bool CombineRows(uint32_t rop, uint32_t* d, const uint32_t* s, int n) {
    switch (rop) {
        case SRCCOPY: std::memmove(d, s, n * sizeof(uint32_t)); return true;
        case SRCAND: CombineRow(d, s, n, [](auto a, auto b) { return a & b; }); return true;
        case SRCINVERT: CombineRow(d, s, n, [](auto a, auto b) { return (a ^ b) | kOpaque; }); return true;
        case NOTSRCCOPY: CombineRow(d, s, n, [](auto, auto b) { return ~b | kOpaque; }); return true;
        case DSTANDNOTSRC: CombineRow(d, s, n, [](auto a, auto b) { return (a & ~b) | kOpaque; }); return true;
        default: return false;
    }
}

bool KnownRop(uint32_t rop) { return CombineRows(rop, nullptr, nullptr, 0); }

RectI RectOf(int64_t x, int64_t y, int64_t w, int64_t h) {
    auto pin = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -(int64_t{1} << 30), int64_t{1} << 30)); };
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
    // In place with the source above, a row must be read before the copy reaches it: go up.
    const bool bottomUp = inPlace && dy < 0;
    for (const RectI& p : parts) {
        for (int i = 0; i < p.height(); ++i) {
            const int r = bottomUp ? p.bottom - 1 - i : p.top + i;
            CombineRows(rop, to + r * toStride + p.left, from + (r + oy) * fromStride + p.left + ox, p.width());
        }
        touched = Union(touched, p);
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
    t_columns.resize(area.width());
    for (int i = 0; i < area.width(); ++i) {
        t_columns[i] = static_cast<int>(sx + sample(area.left + i - int64_t{x}, w, sw) - fx);
    }
    uint32_t* to = dest.Bits();
    const int64_t toStride = dest.Stride();
    t_row.resize(area.width());
    RectI touched;
    for (const RectI& p : parts) {
        const int* cols = t_columns.data() + (p.left - area.left);
        for (int py = p.top; py < p.bottom; ++py) {
            const uint32_t* s = from + (sy + sample(py - int64_t{y}, h, sh) - fy) * fromStride;
            uint32_t* d = to + py * toStride + p.left;
            if (rop == SRCCOPY) {
                for (int i = 0; i < p.width(); ++i) d[i] = s[cols[i]];
            } else {
                for (int i = 0; i < p.width(); ++i) t_row[i] = s[cols[i]];
                CombineRows(rop, d, t_row.data(), p.width());
            }
        }
        touched = Union(touched, p);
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
// on a pixel once `fill` has run on it.
template <class Fillable, class Fill>
RectI SeedFill(int width, int height, int x, int y, Fillable fillable, Fill fill) {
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
                while (px < width && fillable(px, row)) ++px;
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

// Fills with dest.FillColor the area around (x, y) of the pixels that `inArea` accepts
// (on the colour without its top byte). Outside the clip region is outside the area.
template <class InArea>
bool AreaFill(Surface& dest, int x, int y, InArea inArea, bool fillEndsArea) {
    const int width = dest.Width(), height = dest.Height();
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const Region* clip = dest.ClipRegion();
    if (clip && !clip->contains(x, y)) return false;
    uint32_t* bits = dest.Bits();
    const int64_t stride = dest.Stride();
    if (!inArea(bits[y * stride + x] & kRgbMask)) return false;
    const uint32_t fill = PixelFromColor(dest.FillColor);
    RectI touched;
    if (!clip && fillEndsArea) {
        touched = SeedFill(
            width, height, x, y, [&](int px, int py) { return inArea(bits[py * stride + px] & kRgbMask); },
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
        touched = SeedFill(
            width, height, x, y,
            [&](int px, int py) { return !blocked[py * stride + px] && inArea(bits[py * stride + px] & kRgbMask); },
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
        return AreaFill(dest, x, y, [colour](uint32_t p) { return p == colour; }, true);
    }
    return AreaFill(dest, x, y, [colour](uint32_t p) { return p != colour; }, fill == colour);
}

int SelectClipRgn(Surface& dest, HRGN r) {
    dest.SelectClipRgn(r);
    return r ? RegionKind(*r) : SIMPLEREGION;
}
