// Raster operations against a plain memcpy of the same bytes, measured in the same run.
// Each benchmark reports the best time of its operation ("op_ns"), of a memcpy of the bytes
// the operation writes ("memcpy_ns"), and their ratio ("x_memcpy") as counters.
#include <benchmark/benchmark.h>

#include "bench/support/contra_memcpy.h"

#include <cstring>

#include "platform/raster/raster.h"

namespace {

void Scribble(Surface& s, uint32_t seed) {
    for (int i = 0; i < s.Width() * s.Height(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        s.Bits()[i] = 0xFF000000u | (seed >> 8);
    }
}

using contra_memcpy::Measure;

void BM_BitBlt(benchmark::State& state, uint32_t rop, int w, int h) {
    Surface dest(w, h), src(w, h);
    Scribble(dest, 1);
    Scribble(src, 2);
    Measure(state, static_cast<std::size_t>(w) * h * 4, [&] { BitBlt(dest, 0, 0, w, h, src, 0, 0, rop); });
}

// The cell of a 40 x 30 irregular piece, composed on the board.
void BM_BitBltCellOnBoard(benchmark::State& state, uint32_t rop) {
    Surface board(1024, 768), cell(52, 46);
    Scribble(board, 1);
    Scribble(cell, 2);
    Measure(state, 52 * 46 * 4, [&] { BitBlt(board, 301, 207, 52, 46, cell, 0, 0, rop); });
}

void BM_StretchBlt(benchmark::State& state, int sw, int sh, int w, int h) {
    Surface dest(w, h), src(sw, sh);
    Scribble(src, 3);
    SetStretchBltMode(dest, COLORONCOLOR);
    Measure(state, static_cast<std::size_t>(w) * h * 4,
            [&] { StretchBlt(dest, 0, 0, w, h, src, 0, 0, sw, sh, SRCCOPY); });
}

// Fills the area of colour `a` around (x, y) with `b`, then back, alternately; the reference
// copies as many bytes as one fill writes.
void AlternatingFill(benchmark::State& state, Surface& s, int x, int y, Color a, Color b) {
    auto ofColourB = [&] {
        return static_cast<std::size_t>(std::count(s.Bits(), s.Bits() + s.Width() * s.Height(), PixelFromColor(b)));
    };
    const std::size_t already = ofColourB();
    s.FillColor = b;
    ExtFloodFill(s, x, y, a, FLOODFILLSURFACE);
    const std::size_t filled = ofColourB() - already;
    const Color colours[2] = {a, b};
    int k = 1;
    Measure(state, filled * 4, [&] {
        s.FillColor = colours[1 - k];
        ExtFloodFill(s, x, y, colours[k], FLOODFILLSURFACE);
        k = 1 - k;
    });
    state.counters["pixels"] = static_cast<double>(filled);
}

// The whole surface but a few outlines, filled in alternating colours.
void BM_FloodFill(benchmark::State& state, int type) {
    Surface s(1024, 768);
    s.SetBackColor(RGB(255, 255, 255));
    s.Line(100, 100, 400, 300, RGB(0, 0, 0), LineBox::B);
    s.Circle(700, 400, 150, RGB(0, 0, 0));
    s.Line(0, 600, 1023, 500, RGB(0, 0, 0));
    const Color colours[2] = {RGB(255, 0, 0), RGB(255, 255, 255)};
    // The reference copies as many bytes as the fill writes.
    s.FillColor = colours[0];
    ExtFloodFill(s, 5, 5, colours[1], FLOODFILLSURFACE);
    const std::size_t filled = static_cast<std::size_t>(
        std::count(s.Bits(), s.Bits() + 1024 * 768, PixelFromColor(colours[0])));
    s.FillColor = colours[1];
    ExtFloodFill(s, 5, 5, colours[0], FLOODFILLSURFACE);
    int k = 0;
    Measure(state, filled * 4, [&] {
        s.FillColor = colours[k];
        if (type == FLOODFILLSURFACE) {
            ExtFloodFill(s, 5, 5, colours[1 - k], FLOODFILLSURFACE);
        } else {
            FloodFill(s, 5, 5, RGB(0, 0, 0));
        }
        k = 1 - k;
    });
}

// Template A of a 40 x 30 irregular piece (52 x 46 cell) in the templates' surface: the
// outline of shoulders and heads, then the fill of its inside, as the piece cut-out does it.
// The game fills black in black, which cannot be repeated; filling the same inside in
// alternating colours runs the same spans.
void BM_FloodFillKnobTemplate(benchmark::State& state) {
    Surface s(109, 51);
    s.SetBackColor(RGB(255, 255, 255));
    struct Arc {
        double x, y, r, aspect, from, to;  // centre relative to the piece's top-left, degrees
    };
    constexpr double W = 40, H = 30, kH = 0.35, kV = 2.85;
    const Arc arcs[] = {
        {0.22 * W, 0, 0.22 * W, kH, 180, 15},         {0.5 * W, -0.09 * W, 0.115 * W, 1, 290, 250},
        {0.78 * W, 0, 0.22 * W, kH, 165, 0},          {0, 0.22 * H, 0.22 * H, kV, 90, 350},
        {0.09 * H, 0.5 * H, 0.115 * H, 1, 230, 130},  {0, 0.78 * H, 0.22 * H, kV, 10, 270},
        {W, 0.22 * H, 0.22 * H, kV, 190, 90},         {W - 0.09 * H, 0.5 * H, 0.115 * H, 1, 50, 310},
        {W, 0.78 * H, 0.22 * H, kV, 270, 170},        {0.22 * W, H, 0.22 * W, kH, 345, 180},
        {0.5 * W, H + 0.09 * W, 0.115 * W, 1, 110, 70}, {0.78 * W, H, 0.22 * W, kH, 0, 195},
    };
    const double lx = 6, t = 8, deg = 3.14159265358979323846 / 180;
    for (const double x : {lx, lx + W}) {
        for (const double y : {t, t + H}) s.PSet(x, y, RGB(0, 0, 0));
    }
    for (const Arc& a : arcs) s.Circle(lx + a.x, t + a.y, a.r, RGB(0, 0, 0), a.from * deg, a.to * deg, a.aspect);
    AlternatingFill(state, s, 26, 23, RGB(255, 255, 255), RGB(255, 0, 0));
}

// The shadow of a pressed button's picture: the 3-pixel band that a square casts down and to
// the right on the 56 x 56 button, filled away.
void BM_FloodFillButtonShadow(benchmark::State& state) {
    Surface s(56, 56);
    s.SetBackColor(RGB(0xC0, 0xC0, 0xC0));
    s.Line(13, 13, 43, 43, RGB(0, 0, 0x80), LineBox::BF);
    s.Line(10, 10, 40, 40, RGB(0x40, 0x80, 0x40), LineBox::BF);
    AlternatingFill(state, s, 42, 42, RGB(0, 0, 0x80), RGB(255, 0, 0));
}

// A drag step: the old cell minus the new one, here the whole board minus a quarter.
void BM_ClippedCopy(benchmark::State& state) {
    Surface dest(1024, 768), src(1024, 768);
    Scribble(dest, 4);
    Scribble(src, 5);
    Region whole, corner, l;
    whole.setRect(0, 0, 1024, 768);
    corner.setRect(512, 384, 1024, 768);
    CombineRgn(&l, &whole, &corner, RGN_DIFF);
    SelectClipRgn(dest, &l);
    const std::size_t bytes = (1024 * 768 - 512 * 384) * 4;
    Measure(state, bytes, [&] { BitBlt(dest, 0, 0, 1024, 768, src, 0, 0, SRCCOPY); });
}

}  // namespace

BENCHMARK_CAPTURE(BM_BitBlt, srccopy_1024x768, SRCCOPY, 1024, 768);
BENCHMARK_CAPTURE(BM_BitBlt, srcand_1024x768, SRCAND, 1024, 768);
BENCHMARK_CAPTURE(BM_BitBlt, srcinvert_1024x768, SRCINVERT, 1024, 768);
BENCHMARK_CAPTURE(BM_BitBlt, notsrccopy_1024x768, NOTSRCCOPY, 1024, 768);
BENCHMARK_CAPTURE(BM_BitBlt, dstandnotsrc_1024x768, DSTANDNOTSRC, 1024, 768);
BENCHMARK_CAPTURE(BM_BitBlt, srccopy_52x46, SRCCOPY, 52, 46);
BENCHMARK_CAPTURE(BM_BitBlt, srcand_52x46, SRCAND, 52, 46);
BENCHMARK_CAPTURE(BM_BitBlt, srcinvert_52x46, SRCINVERT, 52, 46);
BENCHMARK_CAPTURE(BM_BitBlt, notsrccopy_52x46, NOTSRCCOPY, 52, 46);
BENCHMARK_CAPTURE(BM_BitBlt, dstandnotsrc_52x46, DSTANDNOTSRC, 52, 46);
BENCHMARK_CAPTURE(BM_BitBltCellOnBoard, srccopy, SRCCOPY);
BENCHMARK_CAPTURE(BM_BitBltCellOnBoard, srcand, SRCAND);
BENCHMARK_CAPTURE(BM_BitBltCellOnBoard, srcinvert, SRCINVERT);
BENCHMARK_CAPTURE(BM_StretchBlt, halving_1024x768, 1024, 768, 512, 384);  // the model picture
BENCHMARK_CAPTURE(BM_StretchBlt, zoom75_1024x768, 1024, 768, 768, 576);    // a picture zoomed
BENCHMARK_CAPTURE(BM_StretchBlt, zoom200_512x384, 512, 384, 1024, 768);
BENCHMARK_CAPTURE(BM_FloodFill, surface, FLOODFILLSURFACE);
BENCHMARK_CAPTURE(BM_FloodFill, border, FLOODFILLBORDER);
BENCHMARK(BM_FloodFillKnobTemplate);
BENCHMARK(BM_FloodFillButtonShadow);
BENCHMARK(BM_ClippedCopy);
