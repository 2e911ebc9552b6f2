// Pixel kernels and the painter: the one place where pens and fills meet pixels.
#include "platform/raster/paint.h"

#include <algorithm>
#include <cmath>

namespace raster_detail {

int ToGrid(double v) {
    constexpr double kFar = 1 << 28;  // far outside any surface, small enough for 64-bit products
    if (!(v > -kFar)) return -(1 << 28);  // also NaN
    if (v > kFar) return 1 << 28;
    // Floor, not a bare cast, keeps the rounding even across zero: 2.5 gives 3, -2.5 gives -2 and
    // -2.6 gives -3, where a cast of -2.1 would cut it to -2.
    return static_cast<int>(std::floor(v + 0.5));
}

uint32_t Rop2(int mode, uint32_t d, uint32_t p) {
    uint32_t r;
    switch (mode) {
        case 1: r = 0; break;              // black
        case 2: r = ~(d | p); break;       // not merge pen
        case 3: r = d & ~p; break;         // mask not pen
        case 4: r = ~p; break;             // not copy pen
        case 5: r = p & ~d; break;         // mask pen not
        case 6: r = ~d; break;             // invert
        case 7: r = d ^ p; break;          // xor pen
        case 8: r = ~(d & p); break;       // not mask pen
        case 9: r = d & p; break;          // mask pen
        case 10: r = ~(d ^ p); break;      // not xor pen
        case 11: r = d; break;             // nop
        case 12: r = d | ~p; break;        // merge not pen
        case 14: r = p | ~d; break;        // merge pen not
        case 15: r = d | p; break;         // merge pen
        case 16: r = kRgbMask; break;      // white
        default: r = p; break;             // 13, copy pen
    }
    // The inverting and xor modes disturb the alpha byte too, so it is forced back here: mode 7 on
    // 0xFFFFFFFF with pen 0xFF0000FF gives 0x00FFFF00, returned as 0xFFFFFF00.
    return r | kOpaque;
}

// Whole groups of four go through Store4 and the rest singly: n = 10 takes two stores and two
// single pixels. A zero or negative n writes nothing.
void FillRow(uint32_t* d, int n, uint32_t pixel) {
    const V4 v = {pixel, pixel, pixel, pixel};
    int i = 0;
    for (; i + 4 <= n; i += 4) Store4(d + i, v);
    for (; i < n; ++i) d[i] = pixel;
}

namespace {
bool g_avx2Allowed = true;
}  // namespace

bool UseAvx2() {
#if defined(__x86_64__)
    // The processor is asked once, on the first call; the switch is read on each call, so
    // AllowAvx2 takes effect at any time.
    static const bool has = __builtin_cpu_supports("avx2");
    return has && g_avx2Allowed;
#else
    return false;
#endif
}
void AllowAvx2(bool allowed) { g_avx2Allowed = allowed; }

// The clip pointer and draw mode are taken once, so a change of DrawMode during the painter's life
// does not affect it. A null clip means only the surface's edges limit drawing.
Painter::Painter(Surface& s) : s_(s), clip_(s.ClipRegion()), mode_(s.DrawMode) {}

Painter::~Painter() { s_.Changed(touched_); }

// Expects y and x0..x1 already cut to the surface, as span() does; nothing here checks them again.
// The region's rectangles must not overlap, or a mode such as xor would combine a shared pixel
// twice.
void Painter::clippedSpan(int y, int x0, int x1, uint32_t pixel) {
    uint32_t* row = s_.Bits() + static_cast<std::size_t>(y) * s_.Stride();
    auto put = [&](int a, int b) {  // a..b inclusive, inside the surface and the clip
        touched_ = Union(touched_, RectI{a, y, b + 1, y + 1});
        if (mode_ == DRAWMODE_COPY) {
            FillRow(row + a, b - a + 1, pixel | kOpaque);
        } else {
            for (int x = a; x <= b; ++x) row[x] = Rop2(mode_, row[x], pixel);
        }
    };
    if (!clip_) {
        put(x0, x1);
        return;
    }
    for (const RectI& r : clip_->rects()) {
        if (y < r.top || y >= r.bottom) continue;
        // Region rectangles exclude their right edge while spans include theirs: span 5..20
        // against a rectangle from 10 to 15 paints 10..14.
        const int a = std::max(x0, r.left), b = std::min(x1, r.right - 1);
        if (a <= b) put(a, b);
    }
}

void Painter::span(int y, int x0, int x1, uint32_t pixel) {
    if (y < 0 || y >= s_.Height()) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, s_.Width() - 1);
    if (x0 <= x1) clippedSpan(y, x0, x1, pixel);
}

// Rows are cut before the loop, so coordinates pinned far out by ToGrid do not cost millions of
// empty passes. Reversed corners are not swapped; they paint nothing.
void Painter::rect(int left, int top, int right, int bottom, uint32_t pixel) {
    top = std::max(top, 0);
    bottom = std::min(bottom, s_.Height() - 1);
    for (int y = top; y <= bottom; ++y) span(y, left, right, pixel);
}

void Painter::point(int x, int y, uint32_t pixel) {
    if (x < 0 || y < 0 || x >= s_.Width() || y >= s_.Height()) return;
    if (clip_ && !clip_->contains(x, y)) return;
    uint32_t& d = s_.Bits()[static_cast<std::size_t>(y) * s_.Stride() + x];
    d = Rop2(mode_, d, pixel);
    touched_ = Union(touched_, RectI{x, y, x + 1, y + 1});
}

void Painter::points(const std::vector<Pt>& pts, uint32_t pixel) {
    for (const Pt& p : pts) point(p.x, p.y, pixel);
}

// The order of `skip`, by row and then column, lets lower_bound land on the first pixel at or
// after x0. With 2..9 and skipped pixels 4 and 5, it paints 2..3, then 6..9. Leaving the pen's
// pixels out matters in modes that read the destination, where fill and pen would otherwise mix.
void Painter::spanExcept(int y, int x0, int x1, uint32_t pixel, const std::vector<Pt>& skip) {
    auto it = std::lower_bound(skip.begin(), skip.end(), Pt{x0, y});
    int x = x0;
    for (; it != skip.end() && it->y == y && it->x <= x1; ++it) {
        if (it->x > x) span(y, x, it->x - 1, pixel);
        x = it->x + 1;
    }
    if (x <= x1) span(y, x, x1, pixel);
}

}  // namespace raster_detail
