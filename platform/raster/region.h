// Clipping regions: unions of disjoint rectangles, right and bottom exclusive.
#pragma once

#include <vector>

struct RectI {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    bool empty() const { return right <= left || bottom <= top; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

class Region {
public:
    Region() = default;
    void setRect(int left, int top, int right, int bottom);
    const std::vector<RectI>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    bool contains(int x, int y) const;
    RectI bounds() const;
    std::vector<RectI> rects_;  // disjoint, none empty
};

using HRGN = Region*;

constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
constexpr int RGN_AND = 1;
constexpr int RGN_DIFF = 4;

HRGN CreateRectRgn(int left, int top, int right, int bottom);
bool SetRectRgn(HRGN r, int left, int top, int right, int bottom);
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);  // NULLREGION, SIMPLEREGION or COMPLEXREGION
void DeleteObject(HRGN r);
