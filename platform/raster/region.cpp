// Regions in banded form and their boolean combinations.
#include "platform/raster/region.h"

#include <cstddef>
#include <utility>

namespace {

// Lists of spans are kept sorted by left, neither overlapping nor touching; CombineSpans needs
// that to walk them once, and Combine to compare bands with ==.
struct Span {
    int left, right;  // right exclusive
    bool operator==(const Span&) const = default;
};

// The columns that `rects` covers in the band [top, bottom); every rectangle edge is a band
// edge, so a rectangle covers the band wholly or not at all.
void SpansInBand(const std::vector<RectI>& rects, int top, std::vector<Span>& out) {
    out.clear();
    for (const RectI& r : rects) {
        if (!r.empty() && r.top <= top && top < r.bottom) out.push_back({r.left, r.right});
    }
    // With the spans sorted by left, a span can only join the last one kept, so merging works in
    // place: n never passes the element being read.
    std::sort(out.begin(), out.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
    std::size_t n = 0;
    for (const Span& s : out) {
        // Touching spans merge as well as overlapping ones: 0-4, 4-8 and 6-7 become 0-8, the max
        // keeping the farther right edge.
        if (n > 0 && s.left <= out[n - 1].right) {
            out[n - 1].right = std::max(out[n - 1].right, s.right);
        } else {
            out[n++] = s;
        }
    }
    out.resize(n);
}

bool Keep(int mode, bool inA, bool inB) {
    switch (mode) {
        case RGN_AND: return inA && inB;
        case RGN_OR: return inA || inB;
        case RGN_XOR: return inA != inB;
        case RGN_DIFF: return inA && !inB;
        default: return inA;  // RGN_COPY
    }
}

// Boolean combination of two span lists by sweeping their edges.
void CombineSpans(const std::vector<Span>& a, const std::vector<Span>& b, int mode, std::vector<Span>& out) {
    out.clear();
    std::vector<int> xs;
    for (const Span& s : a) xs.insert(xs.end(), {s.left, s.right});
    for (const Span& s : b) xs.insert(xs.end(), {s.left, s.right});
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::size_t ia = 0, ib = 0;
    // Between two neighbouring edges nothing enters or leaves a or b, so testing the left edge
    // decides the whole piece. For RGN_DIFF of 0-10 and 4-6 the edges are 0, 4, 6, 10, and 0-4 and
    // 6-10 are kept.
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        const int x = xs[i];
        while (ia < a.size() && a[ia].right <= x) ++ia;
        while (ib < b.size() && b[ib].right <= x) ++ib;
        const bool inA = ia < a.size() && a[ia].left <= x;
        const bool inB = ib < b.size() && b[ib].left <= x;
        if (!Keep(mode, inA, inB)) continue;
        // Kept pieces that meet are joined, so the result stays free of touching spans: RGN_XOR of
        // 0-4 and 4-8 gives one span 0-8.
        if (!out.empty() && out.back().right == x) {
            out.back().right = xs[i + 1];
        } else {
            out.push_back({x, xs[i + 1]});
        }
    }
}

// Cuts the plane at every top and bottom edge and combines the columns of each band. (0,0,10,10)
// RGN_OR (5,5,15,15) gives bands 0-5 with columns 0-10, 5-10 with 0-15 and 10-15 with 5-15: three
// rectangles.
std::vector<RectI> Combine(const std::vector<RectI>& a, const std::vector<RectI>& b, int mode) {
    std::vector<int> ys;
    for (const RectI& r : a) {
        if (!r.empty()) ys.insert(ys.end(), {r.top, r.bottom});
    }
    for (const RectI& r : b) {
        if (!r.empty()) ys.insert(ys.end(), {r.top, r.bottom});
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    std::vector<RectI> out;
    std::vector<Span> sa, sb, band, previous;
    std::size_t previousFirst = 0;  // index in `out` of the previous band's first rectangle
    int previousBottom = 0;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        const int top = ys[i], bottom = ys[i + 1];
        SpansInBand(a, top, sa);
        SpansInBand(b, top, sb);
        CombineSpans(sa, sb, mode, band);
        if (band.empty()) continue;
        // Equal columns are not enough to extend the previous band downwards: empty bands are
        // skipped, so previousBottom must also show that no gap lies between.
        if (!out.empty() && previousBottom == top && band == previous) {
            for (std::size_t k = previousFirst; k < out.size(); ++k) out[k].bottom = bottom;
        } else {
            previousFirst = out.size();
            for (const Span& s : band) out.push_back({s.left, top, s.right, bottom});
            previous = band;
        }
        previousBottom = bottom;
    }
    return out;
}

}  // namespace

void Region::setRect(int left, int top, int right, int bottom) {
    rects_.clear();
    if (right > left && bottom > top) rects_.push_back({left, top, right, bottom});
}

bool Region::contains(int x, int y) const {
    for (const RectI& r : rects_) {
        if (r.contains(x, y)) return true;
    }
    return false;
}

RectI Region::bounds() const {
    RectI b;
    // b starts empty and Union ignores an empty operand, so the origin is not drawn into the
    // result.
    for (const RectI& r : rects_) b = Union(b, r);
    return b;
}

// The caller owns the region and frees it with DeleteObject.
HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    HRGN r = new Region;
    r->setRect(left, top, right, bottom);
    return r;
}

bool SetRectRgn(HRGN r, int left, int top, int right, int bottom) {
    if (!r) return false;
    r->setRect(left, top, right, bottom);
    return true;
}

int RegionKind(const Region& r) {
    if (r.rects_.empty()) return NULLREGION;
    return r.rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
    if (!dest || !a || mode < RGN_AND || mode > RGN_COPY || (!b && mode != RGN_COPY)) return RGN_ERROR;
    static const std::vector<RectI> none;
    // Combine builds a new vector before the assignment, so dest may also be an operand. A null b,
    // allowed for RGN_COPY alone, counts as empty.
    dest->rects_ = Combine(a->rects_, b ? b->rects_ : none, mode);
    return RegionKind(*dest);
}

void DeleteObject(HRGN r) { delete r; }
