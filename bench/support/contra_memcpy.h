// Timing an operation against a plain memcpy measured in the same run. These machines are
// shared and noisy, so each benchmark reports a ratio: alternating rounds of the operation
// and of a memcpy of `bytes`, the best of seven each, so that load from elsewhere weighs on
// both alike. Counters: "op_ns", "memcpy_ns", "x_memcpy" (their ratio) and "bytes".
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <vector>

namespace contra_memcpy {

// Nanoseconds per call of f, over a round of at least 2 ms.
template <class F>
double RoundNs(F f) {
    using Clock = std::chrono::steady_clock;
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

// Nanoseconds per call of op with prepare run, untimed, before each call, over at least 2 ms of
// calls: for an operation that changes what it works on.
template <class Prepare, class Op>
double RoundPreparedNs(Prepare prepare, Op op) {
    using Clock = std::chrono::steady_clock;
    std::size_t n = 0;
    double elapsed = 0;
    do {
        prepare();
        const auto start = Clock::now();
        op();
        benchmark::ClobberMemory();
        elapsed += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        ++n;
    } while (elapsed < 2e6);
    return elapsed / n;
}

// The alternating rounds of `round` (nanoseconds per call of the operation) and of a memcpy of
// `bytes`, and the counters.
template <class Round>
void Compare(benchmark::State& state, std::size_t bytes, Round round) {
    std::vector<char> from(bytes, 1), to(bytes, 2);
    auto copy = [&] {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
    };
    double opNs = 1e30, refNs = 1e30;
    for (int r = 0; r < 7; ++r) {
        opNs = std::min(opNs, round());
        refNs = std::min(refNs, RoundNs(copy));
    }
    state.counters["op_ns"] = opNs;
    state.counters["memcpy_ns"] = refNs;
    state.counters["x_memcpy"] = opNs / refNs;
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// Runs `op` as the benchmark's body, then the alternating rounds.
template <class Op>
void Measure(benchmark::State& state, std::size_t bytes, Op op) {
    for (auto _ : state) {
        op();
        benchmark::ClobberMemory();
    }
    Compare(state, bytes, [&] { return RoundNs(op); });
}

// The same for an operation that needs `prepare` before every call, which is not timed.
template <class Prepare, class Op>
void MeasurePrepared(benchmark::State& state, std::size_t bytes, Prepare prepare, Op op) {
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        op();
        benchmark::ClobberMemory();
    }
    Compare(state, bytes, [&] { return RoundPreparedNs(prepare, op); });
}

}  // namespace contra_memcpy
