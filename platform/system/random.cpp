/*
 * One Mersenne Twister, built on first use, feeds Rnd; Randomize and SeedRandom restart its
 * sequence.
 */
#include "platform/system/random.h"
#include "platform/system/random_testing.h"

#include <chrono>
#include <random>

namespace {
// mt19937 is fully specified by the standard: the sequence of a seed is the same everywhere.
std::mt19937& Generator() {
    static std::mt19937 gen(5489u);
    return gen;
}
RandomizeSeedSource seedSource = nullptr;
}  // namespace

// Dropping the low 8 bits leaves 24, which a float holds exactly: the largest, 16777215, gives 1 -
// 2^-24, while all 32 bits could round up to 1.
float Rnd() { return static_cast<float>(Generator()() >> 8) * (1.0f / 16777216.0f); }

void Randomize() {
    if (seedSource) {
        Generator().seed(seedSource());
        return;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ns = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    std::seed_seq seq{static_cast<uint32_t>(ns), static_cast<uint32_t>(ns >> 32)};
    Generator().seed(seq);
}

void SeedRandom(uint32_t seed) { Generator().seed(seed); }

void SetRandomizeSeedSource(RandomizeSeedSource source) { seedSource = source; }
