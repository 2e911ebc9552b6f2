// Raster operations against a plain memcpy of the same bytes, measured in the same run.
// Each benchmark reports the best time of its operation ("op_ns"), of a memcpy of the bytes
// the operation writes ("memcpy_ns"), and their ratio ("x_memcpy") as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/raster/raster.h"

namespace {

using Clock = std::chrono::steady_clock;

void Scribble(Surface& s, uint32_t seed) {
    for (int i = 0; i < s.Width() * s.Height(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        s.Bits()[i] = 0xFF000000u | (seed >> 8);
    }
}

// Nanoseconds per call of f, over a round of at least 2 ms.
template <class F>
double RoundNs(F f) {
    std::size_t n = 0;
    double elapsed = 0;
    const auto start = Clock::now();
    do {
        for (int k = 0; k < 8; ++k) {
            f();
            benchmark::ClobberMemory();
        }
        n += 8;
        elapsed = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    } while (elapsed < 2e6);
    return elapsed / n;
}

// Runs `op` as the benchmark's body. The ratio to a memcpy of `bytes` (what the operation
// writes) comes from alternating rounds of both, the best of seven each, so that load from
// elsewhere on the machine weighs on both alike.
template <class Op>
void Measure(benchmark::State& state, std::size_t bytes, Op op) {
    for (auto _ : state) {
        op();
        benchmark::ClobberMemory();
    }
    std::vector<char> from(bytes, 1), to(bytes, 2);
    auto copy = [&] {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
    };
    double opNs = 1e30, refNs = 1e30;
    for (int round = 0; round < 7; ++round) {
        opNs = std::min(opNs, RoundNs(op));
        refNs = std::min(refNs, RoundNs(copy));
    }
    state.counters["op_ns"] = opNs;
    state.counters["memcpy_ns"] = refNs;
    state.counters["x_memcpy"] = opNs / refNs;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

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

void BM_StretchBlt(benchmark::State& state) {
    Surface dest(512, 384), src(1024, 768);
    Scribble(src, 3);
    SetStretchBltMode(dest, COLORONCOLOR);
    Measure(state, 512 * 384 * 4, [&] { StretchBlt(dest, 0, 0, 512, 384, src, 0, 0, 1024, 768, SRCCOPY); });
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
BENCHMARK(BM_StretchBlt);
BENCHMARK_CAPTURE(BM_FloodFill, surface, FLOODFILLSURFACE);
BENCHMARK_CAPTURE(BM_FloodFill, border, FLOODFILLBORDER);
BENCHMARK(BM_ClippedCopy);
