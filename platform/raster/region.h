// Clipping regions: unions of disjoint rectangles, right and bottom exclusive.
#pragma once

#include <algorithm>
#include <vector>

struct RectI {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    bool empty() const { return right <= left || bottom <= top; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const RectI&) const = default;
};

// The common part of two rectangles (empty when they do not meet).
inline RectI Intersection(const RectI& a, const RectI& b) {
    RectI r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
    return r.empty() ? RectI{} : r;
}

// The smallest rectangle holding both (an empty one adds nothing).
inline RectI Union(const RectI& a, const RectI& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Kept in a canonical banded form by every operation here: horizontal bands from top to
// bottom, within a band rectangles of equal top and bottom sorted by left and not
// touching, and no two touching bands with the same columns. So two regions covering the
// same pixels have equal `rects_`, and a region is one rectangle exactly when it has one.
class Region {
public:
    Region() = default;
    void setRect(int left, int top, int right, int bottom);  // an inverted rectangle is empty
    const std::vector<RectI>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    bool contains(int x, int y) const;
    RectI bounds() const;
    bool operator==(const Region& o) const { return rects_ == o.rects_; }
    std::vector<RectI> rects_;  // disjoint, none empty
};

using HRGN = Region*;

constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;  // dest = a; b is not read

HRGN CreateRectRgn(int left, int top, int right, int bottom);
bool SetRectRgn(HRGN r, int left, int top, int right, int bottom);
// dest may be a or b. Answers NULLREGION (empty), SIMPLEREGION (one rectangle),
// COMPLEXREGION (more), or RGN_ERROR for a null region or an unknown mode.
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
// NULLREGION, SIMPLEREGION or COMPLEXREGION for what r covers.
int RegionKind(const Region& r);
void DeleteObject(HRGN r);
