// Internal to the raster library: pixel kernels and the painter that every pen and fill
// of a surface goes through, so that clipping and draw modes are decided in one place.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/raster/surface.h"

namespace raster_detail {

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kRgbMask = 0x00FFFFFFu;

// Pixel of a real coordinate: rounding to nearest, halves up. Out-of-range values and NaN
// are pinned far outside any surface so that the integer arithmetic stays defined.
int ToGrid(double v);

// The pen's draw mode on one pixel (the control's DrawMode values 1..16).
uint32_t Rop2(int mode, uint32_t dest, uint32_t pen);

// Four pixels at a time through the compiler's vector extension: plain loops are not
// vectorised at -O2, and these run on every mouse move of a drag.
using V4 = uint32_t __attribute__((vector_size(16)));
inline V4 Load4(const uint32_t* p) {
    V4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void Store4(uint32_t* p, V4 v) { std::memcpy(p, &v, sizeof v); }

void FillRow(uint32_t* d, int n, uint32_t pixel);

// Whether the raster operations take their AVX2 kernels: where the processor has AVX2, unless
// turned off, which is how the tests run the portable kernels as well.
bool UseAvx2();
void AllowAvx2(bool allowed);

// A pixel of a primitive's path; ordered row by row so that duplicates can be removed.
struct Pt {
    int x, y;
    bool operator==(const Pt&) const = default;
    bool operator<(const Pt& o) const { return y != o.y ? y < o.y : x < o.x; }
};

// Puts one primitive on a surface: every pixel is clipped to the surface and its clip
// region and combined by the surface's DrawMode; the box of what was touched is reported
// through Surface::Changed when the painter goes away.
class Painter {
public:
    explicit Painter(Surface& s);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void span(int y, int x0, int x1, uint32_t pixel);                  // x0..x1 inclusive
    void rect(int left, int top, int right, int bottom, uint32_t pixel);  // corners inclusive
    void point(int x, int y, uint32_t pixel);
    // Each listed pixel; the list must hold no pixel twice.
    void points(const std::vector<Pt>& pts, uint32_t pixel);
    // span() without the pixels of `skip` (sorted, no duplicates): a fill under a wide pen.
    void spanExcept(int y, int x0, int x1, uint32_t pixel, const std::vector<Pt>& skip);

private:
    void clippedSpan(int y, int x0, int x1, uint32_t pixel);  // already inside the surface
    Surface& s_;
    const Region* clip_;
    int mode_;
    RectI touched_;
};

}  // namespace raster_detail
