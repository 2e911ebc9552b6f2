// Raster operations between surfaces, flood fills and the clip selection.
#include "platform/raster/raster.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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
// A row that is not a multiple of eight ends with the last eight pixels, worked out from the
// destination as it was before the loop and stored after it, so that the rows of a piece's
// cell (52 pixels) need no narrower step.
template <uint32_t Rop>
__attribute__((target("avx2"))) void CombineRowAvx2(uint32_t* dp, const uint32_t* sp, int n) {
    using V8 = uint32_t __attribute__((vector_size(32)));
    if (n < 8) {
        CombineRow<Rop>(dp, sp, n);
        return;
    }
    V8 d, s, last;
    std::memcpy(&d, dp + n - 8, sizeof d);
    std::memcpy(&s, sp + n - 8, sizeof s);
    TESELORA_COMBINING_RULES(TESELORA_APPLY_RULE)
    last = d;
    for (int i = 0; i + 8 <= n; i += 8) {
        std::memcpy(&d, dp + i, sizeof d);
        std::memcpy(&s, sp + i, sizeof s);
        TESELORA_COMBINING_RULES(TESELORA_APPLY_RULE)
        std::memcpy(dp + i, &d, sizeof d);
    }
    std::memcpy(dp + n - 8, &last, sizeof last);
}
#endif

// The row kernel of a combining operation, for this processor.
RowKernel CombiningKernel(uint32_t rop) {
#if defined(__x86_64__)
    const bool avx2 = raster_detail::UseAvx2();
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

// A masked picture over a background, a row at a time: d = ((b & m) ^ i) | opaque, the rules
// of SRCAND and then SRCINVERT. d may be b.
using ComposeKernel = void (*)(uint32_t* d, const uint32_t* b, const uint32_t* m, const uint32_t* i, int n);

void ComposeRow(uint32_t* d, const uint32_t* b, const uint32_t* m, const uint32_t* im, int n) {
    using raster_detail::V4;
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        const V4 v = (raster_detail::Load4(b + k) & raster_detail::Load4(m + k)) ^ raster_detail::Load4(im + k);
        raster_detail::Store4(d + k, v | kOpaque);
    }
    for (; k < n; ++k) d[k] = ((b[k] & m[k]) ^ im[k]) | kOpaque;
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void ComposeRowAvx2(uint32_t* d, const uint32_t* b, const uint32_t* m,
                                                    const uint32_t* im, int n) {
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kOpaque));
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        const __m256i v = _mm256_xor_si256(
            _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + k)),
                             _mm256_loadu_si256(reinterpret_cast<const __m256i*>(m + k))),
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(im + k)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + k), _mm256_or_si256(v, opaque));
    }
    ComposeRow(d + k, b + k, m + k, im + k, n - k);
}
#endif

ComposeKernel ComposingKernel() {
#if defined(__x86_64__)
    if (raster_detail::UseAvx2()) return ComposeRowAvx2;
#endif
    return ComposeRow;
}

// Every other pixel, s[0], s[2], ... s[2 n - 2], for halving (the model picture). The
// vectors read no further than the last pixel taken.
using SampleKernel = void (*)(uint32_t* out, const uint32_t* s, int n);

void HalveRow(uint32_t* out, const uint32_t* s, int n) {
    using raster_detail::V4;
    int i = 0;
    for (; i + 4 < n; i += 4) {
        const V4 a = raster_detail::Load4(s + 2 * i), b = raster_detail::Load4(s + 2 * i + 4);
        raster_detail::Store4(out + i, __builtin_shufflevector(a, b, 0, 2, 4, 6));
    }
    for (; i < n; ++i) out[i] = s[2 * i];
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void HalveRowAvx2(uint32_t* out, const uint32_t* s, int n) {
    int i = 0;
    for (; i + 8 < n; i += 8) {
        const __m256 a = _mm256_loadu_ps(reinterpret_cast<const float*>(s + 2 * i));
        const __m256 b = _mm256_loadu_ps(reinterpret_cast<const float*>(s + 2 * i + 8));
        // s0 s2 s8 s10 | s4 s6 s12 s14, then the middle quarters swapped.
        const __m256 even = _mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0));
        const __m256i v = _mm256_permute4x64_epi64(_mm256_castps_si256(even), _MM_SHUFFLE(3, 1, 2, 0));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), v);
    }
    HalveRow(out + i, s + 2 * i, n - i);
}
#endif

// Eight destination columns whose source columns lie within sixteen from `base`: their
// offsets from it. A base of -1: they lie further apart (or too near the row's end to read
// sixteen), and are taken one by one.
struct StretchBlock {
    int base;
    int32_t at[8];
};
thread_local std::vector<StretchBlock> t_blocks;  // the columns of a stretch, eight at a time

// A row of n destination pixels, blocks of eight from blocks[0], the rest by `cols`.
using StretchKernel = void (*)(uint32_t* out, const uint32_t* row, const StretchBlock* blocks, const int* cols, int n);

void StretchRow(uint32_t* out, const uint32_t* row, const StretchBlock* /*blocks*/, const int* cols, int n) {
    for (int i = 0; i < n; ++i) out[i] = row[cols[i]];
}

#if defined(__x86_64__)
// Two loads of eight and a permute of each, one picked by lane.
__attribute__((target("avx2"))) void StretchRowAvx2(uint32_t* out, const uint32_t* row, const StretchBlock* blocks,
                                                    const int* cols, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const StretchBlock& b = blocks[i / 8];
        if (b.base < 0) {
            for (int k = i; k < i + 8; ++k) out[k] = row[cols[k]];
            continue;
        }
        const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b.at));
        const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + b.base));
        const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + b.base + 8));
        const __m256i fromHi = _mm256_cmpgt_epi32(at, _mm256_set1_epi32(7));
        const __m256i v =
            _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(lo, at), _mm256_permutevar8x32_epi32(hi, at), fromHi);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), v);
    }
    for (; i < n; ++i) out[i] = row[cols[i]];
}
#endif

StretchKernel StretchingKernel() {
#if defined(__x86_64__)
    if (raster_detail::UseAvx2()) return StretchRowAvx2;
#endif
    return StretchRow;
}

SampleKernel HalvingKernel() {
#if defined(__x86_64__)
    if (raster_detail::UseAvx2()) return HalveRowAvx2;
#endif
    return HalveRow;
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
    raster_detail::SettleDeferred();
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
    const bool everyPixel = rop == SRCCOPY && !overlap && parts.size() == 1 && parts[0] == dest.Bounds();
    uint32_t* to = everyPixel ? dest.BitsToOverwrite() : dest.Bits();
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

bool ComposeThroughMask(Surface& dest, int x, int y, int w, int h, const Surface& back, const Surface& mask,
                        const Surface& image, Surface& work) {
    raster_detail::SettleDeferred();
    if (w <= 0 || h <= 0) return true;
    const RectI cell = RectOf(x, y, w, h);
    const RectI toDest = Intersection(cell, dest.Bounds());
    const bool distinct = &work != &back && &work != &mask && &work != &image && &dest != &work && &dest != &mask &&
                          &dest != &image;
    const bool whole = mask.Width() >= w && mask.Height() >= h && image.Width() >= w && image.Height() >= h;
    // Every pixel that reaches dest has its background pixel: what the work surface held
    // before cannot show.
    const bool covered = Intersection(toDest, back.Bounds()) == toDest;
    if (!distinct || !whole || !covered) {
        BitBlt(work, 0, 0, w, h, back, x, y, SRCCOPY);
        BitBlt(work, 0, 0, w, h, mask, 0, 0, SRCAND);
        BitBlt(work, 0, 0, w, h, image, 0, 0, SRCINVERT);
        return BitBlt(dest, x, y, w, h, work, 0, 0, SRCCOPY);
    }
    const std::vector<RectI>& parts = ClipParts(dest, toDest);
    if (parts.empty()) return true;
    // One pass: each pixel read once from each source and written once. When dest is the back
    // surface each pixel is read before it is written.
    const ComposeKernel compose = ComposingKernel();
    uint32_t* to = dest.Bits();
    const uint32_t* under = back.Bits();
    const uint32_t* m = mask.Bits();
    const uint32_t* img = image.Bits();
    RectI touched;
    for (const RectI& p : parts) {
        const int n = p.width(), i0 = p.left - x;
        for (int by = p.top; by < p.bottom; ++by) {
            const int64_t j = by - y;
            compose(to + static_cast<int64_t>(by) * dest.Stride() + p.left,
                    under + static_cast<int64_t>(by) * back.Stride() + p.left, m + j * mask.Stride() + i0,
                    img + j * image.Stride() + i0, n);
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

namespace {

// The pixels a stretch reads: a surface's, or a picture's that no surface holds.
struct StretchSource {
    const uint32_t* bits;
    int width, height;
    bool isDest;  // the destination surface itself
};

// Nearest neighbour: destination pixel i of a run of w takes the source pixel under its
// centre, floor((i + 0.5) * sw / w), in both directions. Every stretch mode does this.
bool Stretch(Surface& dest, int x, int y, int w, int h, const StretchSource& src, int sx, int sy, int sw, int sh,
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
    const auto [c0, c1] = insideRun(w, sw, sx, src.width);
    const auto [r0, r1] = insideRun(h, sh, sy, src.height);
    const RectI area = Intersection(RectOf(int64_t{x} + c0, int64_t{y} + r0, c1 - c0, r1 - r0), dest.Bounds());
    const std::vector<RectI>& parts = ClipParts(dest, area);
    if (parts.empty()) return true;

    const uint32_t* from = src.bits;
    int64_t fromStride = src.width, fx = 0, fy = 0;  // source pixel (u, v) is from[(v - fy) * stride + u - fx]
    if (src.isDest) {
        // Read the whole source range first: the destination may cover it.
        const RectI s = Intersection(RectOf(sx, sy, sw, sh), RectI{0, 0, src.width, src.height});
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
    // column i takes source column first + i * step. Otherwise each part's columns come from
    // a table worked out once.
    const int step = sw % w == 0 ? sw / w : 0;
    if (!step) {
        const int n = area.width();
        t_columns.resize(n);
        for (int i = 0; i < n; ++i) {
            t_columns[i] = static_cast<int>(sx + sample(area.left + i - int64_t{x}, w, sw) - fx);
        }
        t_blocks.resize(n / 8);
        for (int b = 0; b < n / 8; ++b) {
            const int* c = t_columns.data() + 8 * b;
            StretchBlock& k = t_blocks[b];
            k.base = c[7] - c[0] < 16 && c[0] + 16 <= fromStride ? c[0] : -1;
            for (int j = 0; j < 8; ++j) k.at[j] = c[j] - c[0];
        }
    }
    const SampleKernel halve = HalvingKernel();
    const StretchKernel stretch = StretchingKernel();
    // One row of a part from its source row; `first` is the source column of the part's first
    // column (with an even step).
    auto sampleRow = [&](uint32_t* out, const uint32_t* row, int left, int64_t first, int n) {
        if (!step) {
            // The table's blocks start at the area's left: a part that starts elsewhere takes
            // its first columns one by one.
            const int* cols = t_columns.data() + (left - area.left);
            const int head = std::min(n, (8 - (left - area.left) % 8) % 8);
            for (int i = 0; i < head; ++i) out[i] = row[cols[i]];
            stretch(out + head, row, t_blocks.data() + (left - area.left + head) / 8, cols + head, n - head);
        } else if (step == 1) {
            std::memcpy(out, row + first, n * sizeof(uint32_t));
        } else if (step == 2) {
            halve(out, row + first, n);
        } else {
            const uint32_t* s = row + first;
            for (int i = 0; i < n; ++i) out[i] = s[i * step];
        }
    };
    uint32_t* to = dest.Bits();
    const int64_t toStride = dest.Stride();
    RectI touched;
    for (const RectI& p : parts) touched = Union(touched, p);
    const RowKernel combine = rop == SRCCOPY ? nullptr : CombiningKernel(rop);
    t_row.resize(area.width());
    for (const RectI& p : parts) {
        const int64_t first = sx + sample(p.left - int64_t{x}, w, sw) - fx;
        const uint32_t* last = nullptr;  // the source row of the row before
        for (int py = p.top; py < p.bottom; ++py) {
            const uint32_t* row = from + (sy + sample(py - int64_t{y}, h, sh) - fy) * fromStride;
            uint32_t* d = to + py * toStride + p.left;
            // An enlarged picture repeats rows: the row before is copied, or its samples reused.
            if (combine) {
                if (row != last) sampleRow(t_row.data(), row, p.left, first, p.width());
                combine(d, t_row.data(), p.width());
            } else if (row == last) {
                std::memcpy(d, d - toStride, p.width() * sizeof(uint32_t));
            } else {
                sampleRow(d, row, p.left, first, p.width());
            }
            last = row;
        }
    }
    dest.Changed(touched);
    return true;
}

}  // namespace

bool StretchBlt(Surface& dest, int x, int y, int w, int h, const Surface& src, int sx, int sy, int sw, int sh,
                uint32_t rop) {
    raster_detail::SettleDeferred();
    return Stretch(dest, x, y, w, h, StretchSource{src.Bits(), src.Width(), src.Height(), &dest == &src}, sx, sy, sw,
                   sh, rop);
}

bool StretchBlt(Surface& dest, int x, int y, int w, int h, const Picture& src, int sx, int sy, int sw, int sh,
                uint32_t rop) {
    raster_detail::SettleDeferred();
    // A picture without all its pixels is read as an empty one, as a surface takes it.
    const bool whole = src.pixels.size() >= static_cast<std::size_t>(std::max(src.width, 0)) * std::max(src.height, 0);
    const StretchSource from{src.pixels.data(), whole ? src.width : 0, whole ? src.height : 0, false};
    return Stretch(dest, x, y, w, h, from, sx, sy, sw, sh, rop);
}

namespace {

// The pixel kernels of the fill: which of n <= 64 pixels of a row from x on have the area's
// colour (Equal) or another (a border fill), as a mask with pixel x + i in bit i; and a run
// filled with one pixel value.
template <bool Equal>
struct PortableFillKernels {
    static uint64_t Mask(const uint32_t* row, int x, int n, int /*width*/, uint32_t colour) {
        uint64_t m = 0;
        for (int i = 0; i < n; ++i) m |= uint64_t{((row[x + i] & kRgbMask) == colour) == Equal} << i;
        return m;
    }
    static void Fill(uint32_t* d, int n, uint32_t pixel) { raster_detail::FillRow(d, n, pixel); }
};

#if defined(__x86_64__)
template <bool Equal>
struct Avx2FillKernels {
    // Lanes of eight pixels equal to the colour.
    __attribute__((target("avx2"))) static __m256i Same8(const uint32_t* p, uint32_t colour) {
        const __m256i v = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)),
                                           _mm256_set1_epi32(static_cast<int>(kRgbMask)));
        return _mm256_cmpeq_epi32(v, _mm256_set1_epi32(static_cast<int>(colour)));
    }
    __attribute__((target("avx2"))) static uint32_t Bits8(__m256i lanes) {
        return static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(lanes)));
    }
    __attribute__((target("avx2"))) static uint32_t Mask8(const uint32_t* p, uint32_t colour) {
        const uint32_t same = Bits8(Same8(p, colour));
        return Equal ? same : ~same & 0xFF;
    }
    __attribute__((target("avx2"))) static uint64_t Mask(const uint32_t* row, int x, int n, int width,
                                                         uint32_t colour) {
        if (n == 64) {
            const uint32_t* p = row + x;
            const __m256i c0 = Same8(p, colour), c1 = Same8(p + 8, colour), c2 = Same8(p + 16, colour),
                          c3 = Same8(p + 24, colour), c4 = Same8(p + 32, colour), c5 = Same8(p + 40, colour),
                          c6 = Same8(p + 48, colour), c7 = Same8(p + 56, colour);
            // Inside a large area whole words are in it: one test for all 64 pixels first.
            if constexpr (Equal) {
                const __m256i all = _mm256_and_si256(
                    _mm256_and_si256(_mm256_and_si256(c0, c1), _mm256_and_si256(c2, c3)),
                    _mm256_and_si256(_mm256_and_si256(c4, c5), _mm256_and_si256(c6, c7)));
                if (_mm256_testc_si256(all, _mm256_set1_epi32(-1))) return ~uint64_t{0};
            } else {
                const __m256i any = _mm256_or_si256(_mm256_or_si256(_mm256_or_si256(c0, c1), _mm256_or_si256(c2, c3)),
                                                    _mm256_or_si256(_mm256_or_si256(c4, c5), _mm256_or_si256(c6, c7)));
                if (_mm256_testz_si256(any, any)) return ~uint64_t{0};
            }
            const uint64_t same = uint64_t{Bits8(c0)} | uint64_t{Bits8(c1)} << 8 | uint64_t{Bits8(c2)} << 16 |
                                  uint64_t{Bits8(c3)} << 24 | uint64_t{Bits8(c4)} << 32 | uint64_t{Bits8(c5)} << 40 |
                                  uint64_t{Bits8(c6)} << 48 | uint64_t{Bits8(c7)} << 56;
            return Equal ? same : ~same;
        }
        // The last word of a row.
        uint64_t m = 0;
        int i = 0;
        for (; i + 8 <= n; i += 8) m |= uint64_t{Mask8(row + x + i, colour)} << i;
        if (i < n) {
            // The last few pixels: eight read from no further right than the row's end.
            const int s = x + i, r = n - i;
            uint32_t tail;
            if (width >= 8) {
                const int from = std::min(s, width - 8);
                tail = Mask8(row + from, colour) >> (s - from);
            } else {
                tail = static_cast<uint32_t>(PortableFillKernels<Equal>::Mask(row, s, r, width, colour));
            }
            m |= uint64_t{tail & ((1u << r) - 1)} << i;
        }
        return m;
    }
    // Short runs (most of a small fill's rows) as two overlapping stores, no loop.
    __attribute__((target("avx2"))) static void Fill(uint32_t* d, int n, uint32_t pixel) {
        if (n >= 8) {
            const __m256i v = _mm256_set1_epi32(static_cast<int>(pixel));
            auto* p = reinterpret_cast<__m256i*>(d);
            int i = 0;
            for (; i + 32 <= n; i += 32, p += 4) {  // four stores a turn: the loop costs more than a store
                _mm256_storeu_si256(p, v);
                _mm256_storeu_si256(p + 1, v);
                _mm256_storeu_si256(p + 2, v);
                _mm256_storeu_si256(p + 3, v);
            }
            for (; i + 8 <= n; i += 8) _mm256_storeu_si256(p++, v);
            if (i < n) _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + n - 8), v);
        } else if (n >= 4) {
            const __m128i v = _mm_set1_epi32(static_cast<int>(pixel));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), v);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + n - 4), v);
        } else {
            d[0] = pixel;
            d[n / 2] = pixel;
            d[n - 1] = pixel;
        }
    }
};
#endif

// Bits a..b (inclusive) of a row of 64-bit words, set or cleared.
template <bool On>
void SetBits(uint64_t* row, int a, int b) {
    const int i = a >> 6, j = b >> 6;
    const uint64_t first = ~uint64_t{0} << (a & 63), last = ~uint64_t{0} >> (63 - (b & 63));
    if (i == j) {
        row[i] = On ? row[i] | (first & last) : row[i] & ~(first & last);
        return;
    }
    row[i] = On ? row[i] | first : row[i] & ~first;
    for (int k = i + 1; k < j; ++k) row[k] = On ? ~uint64_t{0} : 0;
    row[j] = On ? row[j] | last : row[j] & ~last;
}

// A run filled on row y, from left to right inclusive, whose neighbours on row y + dy are
// still to be looked at.
struct Seg {
    int y, left, right, dy;
};

// Reused between calls: nothing is allocated once warmed up.
thread_local std::vector<Seg> t_segs;
thread_local std::vector<uint64_t> t_area;  // the area, one bit a pixel, rows of 64-pixel words
thread_local std::vector<uint8_t> t_known;  // whether each word of t_area has been worked out
thread_local std::vector<uint64_t> t_clip;  // the clip region, laid out as t_area

// What a flood fill covers: the pixels whose colour is `colour` (Equal) or is not (a border
// fill) and that lie in the clip region.
struct FillArea {
    uint32_t* bits;
    int64_t stride;
    int width, height;
    uint32_t colour;       // RGB
    uint32_t fill;         // the pixel written
    const uint64_t* clip;  // as t_area; null without a clip region
};

// Scanline seed fill (after Heckbert): fills the 4-connected part of the area around a seed.
// The area is kept as one bit a pixel, each 64-pixel word worked out from the pixels when
// first needed and cleared where filled, so the search reads no pixel twice, finds the ends
// of runs a word at a time, and a fill whose colour is itself in the area needs nothing
// more. Each run filled leaves a segment whose next row is looked at only over the run's
// extent; a run found there is followed beyond the extent, and the part beyond is looked at
// back on the row it came from ("leaks round the end").
template <class K, bool OneWord>
class SpanFill {
public:
    explicit SpanFill(const FillArea& a) : a_(a), words_((a.width + 63) / 64) {
        const std::size_t n = static_cast<std::size_t>(words_) * a.height;
        if (t_area.size() < n) t_area.resize(n);
        t_known.assign(n, 0);
        area_ = t_area.data();
        known_ = t_known.data();
        if (t_segs.size() < 64) t_segs.resize(64);
        segs_ = t_segs.data();
        capacity_ = t_segs.size();
    }

    RectI run(int x, int y) {  // the seed must lie in the area
        const int left = x - runLeft(y, x), right = x - 1 + runRight(y, x);
        paint(y, left, right);
        push(y, left, right, 1);
        push(y, left, right, -1);
        while (top_ > 0) scan(segs_[--top_]);  // a copy: scanning pushes over it
        return {minX_, minY_, maxX_ + 1, maxY_ + 1};
    }

private:
    // The area's bits of pixels 64 i .. 64 i + 63 of row y, none past the row's end.
    uint64_t word(int y, int i) {
        const int64_t k = y * words_ + i;
        if (!known_[k]) {
            const int x = i * 64;
            uint64_t m = K::Mask(a_.bits + y * a_.stride, x, std::min(64, a_.width - x), a_.width, a_.colour);
            if (a_.clip) m &= a_.clip[k];
            area_[k] = m;
            known_[k] = 1;
        }
        return area_[k];
    }
    // Area pixels from x rightwards, and from x - 1 leftwards, without a break.
    int runRight(int y, int x) {
        if constexpr (OneWord) return x < a_.width ? std::countr_one(word(y, 0) >> x) : 0;
        const int start = x;
        while (x < a_.width) {
            const int s = x & 63, k = std::countr_one(word(y, x >> 6) >> s);
            x += k;
            if (k < 64 - s) break;
        }
        return x - start;
    }
    int runLeft(int y, int x) {
        if constexpr (OneWord) return x > 0 ? std::countl_one(word(y, 0) << (64 - x)) : 0;
        const int start = x;
        while (x > 0) {
            const int e = (x - 1) & 63, k = std::countl_one(word(y, (x - 1) >> 6) << (63 - e));
            x -= k;
            if (k <= e) break;
        }
        return start - x;
    }
    void paint(int y, int left, int right) {
        K::Fill(a_.bits + y * a_.stride + left, right - left + 1, a_.fill);
        SetBits<false>(area_ + y * words_, left, right);
        minX_ = std::min(minX_, left);
        maxX_ = std::max(maxX_, right);
        minY_ = std::min(minY_, y);
        maxY_ = std::max(maxY_, y);
    }
    void push(int y, int left, int right, int dy) {
        if (static_cast<unsigned>(y + dy) >= static_cast<unsigned>(a_.height)) return;
        if (top_ == capacity_) {
            t_segs.resize(2 * capacity_);
            segs_ = t_segs.data();
            capacity_ = t_segs.size();
        }
        segs_[top_++] = {y, left, right, dy};
    }
    // The first area pixel of row y from x to last, or last + 1.
    int nextInArea(int y, int x, int last) {
        if constexpr (OneWord) {
            const uint64_t w = x <= last ? word(y, 0) >> x : 0;
            return w ? std::min(x + std::countr_zero(w), last + 1) : last + 1;
        }
        while (x <= last) {
            const uint64_t w = word(y, x >> 6) >> (x & 63);
            if (w) return std::min(x + std::countr_zero(w), last + 1);
            x = (x | 63) + 1;
        }
        return last + 1;
    }
    // Fills the runs of row s.y + s.dy that meet s's extent, each followed beyond it, and
    // queues their neighbours. The last run's next row is taken at once, not through the
    // stack: most rows of a fill hold one run.
    void scan(Seg s) {
        for (;;) {
            const int row = s.y + s.dy;
            Seg next{row, 0, -1, s.dy};
            for (int x = nextInArea(row, s.left, s.right); x <= s.right; x = nextInArea(row, x, s.right)) {
                const int left = x == s.left ? x - runLeft(row, x) : x;
                const int right = x - 1 + runRight(row, x);
                paint(row, left, right);
                if (next.left <= next.right) push(row, next.left, next.right, s.dy);
                next.left = left;
                next.right = right;
                // Leaks round the ends. The pixels just beyond a segment's ends are out of
                // the area (its run's ends, or filled), so a run that goes one pixel further
                // leaks nowhere.
                if (left < s.left - 1) push(row, left, s.left - 2, -s.dy);
                if (right > s.right + 1) push(row, s.right + 2, right, -s.dy);
                x = right + 2;  // right + 1 is out of the area
            }
            const bool inside = static_cast<unsigned>(row + s.dy) < static_cast<unsigned>(a_.height);
            if (next.left > next.right || !inside) return;
            s = next;
        }
    }

    const FillArea a_;
    const int64_t words_;
    uint64_t* area_;
    uint8_t* known_;
    Seg* segs_;  // a stack in t_segs
    std::size_t top_ = 0, capacity_;
    int minX_ = std::numeric_limits<int>::max(), minY_ = std::numeric_limits<int>::max();
    int maxX_ = -1, maxY_ = -1;
};

// The fill with the kernels of this processor. With AVX2 the whole fill is built for it, so
// that its kernels are inlined.
// Surfaces up to 64 pixels wide (buttons, the cells of small pieces) have rows of one word.
template <bool Equal>
RectI PortableSpanFill(const FillArea& a, int x, int y) {
    if (a.width <= 64) return SpanFill<PortableFillKernels<Equal>, true>(a).run(x, y);
    return SpanFill<PortableFillKernels<Equal>, false>(a).run(x, y);
}
#if defined(__x86_64__)
template <bool Equal>
__attribute__((target("avx2"), flatten)) RectI Avx2SpanFill(const FillArea& a, int x, int y) {
    if (a.width <= 64) return SpanFill<Avx2FillKernels<Equal>, true>(a).run(x, y);
    return SpanFill<Avx2FillKernels<Equal>, false>(a).run(x, y);
}
#endif

// Fills with dest.FillColor the area around (x, y) of `colour` (Equal) or bounded by it.
// Outside the clip region is outside the area.
template <bool Equal>
bool AreaFill(Surface& dest, int x, int y, uint32_t colour) {
    const int width = dest.Width(), height = dest.Height();
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const Region* clip = dest.ClipRegion();
    if (clip && !clip->contains(x, y)) return false;
    FillArea a{dest.Bits(), dest.Stride(), width, height, colour, PixelFromColor(dest.FillColor), nullptr};
    if (((a.bits[y * a.stride + x] & kRgbMask) == colour) != Equal) return false;
    if (clip) {
        const int words = (width + 63) / 64;
        t_clip.assign(static_cast<std::size_t>(words) * height, 0);
        for (const RectI& r : clip->rects()) {
            const RectI part = Intersection(r, dest.Bounds());
            for (int py = part.top; py < part.bottom; ++py) {
                SetBits<true>(t_clip.data() + py * words, part.left, part.right - 1);
            }
        }
        a.clip = t_clip.data();
    }
#if defined(__x86_64__)
    const RectI touched = raster_detail::UseAvx2() ? Avx2SpanFill<Equal>(a, x, y) : PortableSpanFill<Equal>(a, x, y);
#else
    const RectI touched = PortableSpanFill<Equal>(a, x, y);
#endif
    dest.Changed(touched);
    return true;
}

}  // namespace

bool FloodFill(Surface& dest, int x, int y, Color border) { return ExtFloodFill(dest, x, y, border, FLOODFILLBORDER); }

bool ExtFloodFill(Surface& dest, int x, int y, Color c, int type) {
    raster_detail::SettleDeferred();
    const uint32_t colour = PixelFromColor(c) & kRgbMask;
    if (type == FLOODFILLSURFACE) {
        if ((PixelFromColor(dest.FillColor) & kRgbMask) == colour) {  // nothing would change; answer as the fill would
            const Color seed = dest.Point(x, y);
            const Region* clip = dest.ClipRegion();
            return seed >= 0 && (PixelFromColor(seed) & kRgbMask) == colour && (!clip || clip->contains(x, y));
        }
        return AreaFill<true>(dest, x, y, colour);
    }
    return AreaFill<false>(dest, x, y, colour);
}

int SelectClipRgn(Surface& dest, HRGN r) {
    dest.SelectClipRgn(r);
    return r ? RegionKind(*r) : SIMPLEREGION;
}
