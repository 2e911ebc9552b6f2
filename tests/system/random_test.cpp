// The one generator: range, repeatability, and reseeding.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "platform/system/random.h"
#include "tests/support/semilla.h"

namespace {

std::vector<float> Draw(int n) {
    std::vector<float> v;
    for (int i = 0; i < n; ++i) v.push_back(Rnd());
    return v;
}

TEST(Random, SeedGivesTheSameSequence) {
    SeedRandom(1234);
    const auto a = Draw(100);
    SeedRandom(1234);
    EXPECT_EQ(Draw(100), a);
    SeedRandom(1235);
    EXPECT_NE(Draw(100), a);
}

TEST(Random, GoldenSequenceIsTheSameOnEveryMachine) {
    // mt19937's first output for seed 5489 is fixed by the standard (3499211612).
    SeedRandom(5489);
    EXPECT_EQ(Rnd(), static_cast<float>(3499211612u >> 8) / 16777216.0f);
}

TEST(Random, UniformInZeroToOne) {
    SeedRandom(7);
    int buckets[10] = {};
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        const float r = Rnd();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        ++buckets[static_cast<int>(r * 10)];
    }
    for (int b : buckets) {  // 10000 expected, sigma about 95
        EXPECT_GT(b, 9500);
        EXPECT_LT(b, 10500);
    }
}

TEST(Random, PickingAPositionCoversEveryIndex) {
    // The shuffle's Int(n * r) + 1 must reach 1 and n and never n + 1.
    SeedRandom(99);
    const int n = 800;
    std::set<int> seen;
    for (int i = 0; i < 200000; ++i) {
        const int k = static_cast<int>(n * static_cast<double>(Rnd())) + 1;
        ASSERT_GE(k, 1);
        ASSERT_LE(k, n);
        seen.insert(k);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(n));
}

TEST(Random, RandomizeReseedsFromTheClock) {
    SeedRandom(42);
    const auto fixed = Draw(8);
    Randomize();
    const auto a = Draw(8);
    Randomize();
    const auto b = Draw(8);
    EXPECT_NE(a, fixed);
    EXPECT_NE(a, b);  // two reseeds in quick succession still differ
}

// Test support's seeds: each reseed takes the next seed of the run, so the same first seed
// gives the same deals again; once they are gone, reseeding is back on the clock.
TEST(Random, DealSeedsReplayAndThenGiveWayToTheClock) {
    auto deals = [] {
        std::vector<float> v;
        for (int deal = 0; deal < 3; ++deal) {
            Randomize();
            for (float r : Draw(4)) v.push_back(r);
        }
        return v;
    };
    std::vector<float> first;
    {
        const SemillasDeReparto seeds(77);
        first = deals();
    }
    {
        const SemillasDeReparto seeds(77);
        EXPECT_EQ(deals(), first);
    }
    SeedRandom(78);
    EXPECT_EQ(Draw(4), std::vector<float>(first.begin() + 4, first.begin() + 8)) << "the second deal's seed is 78";

    Randomize();
    const auto clock = Draw(4);
    SeedRandom(77);
    EXPECT_NE(clock, Draw(4));

    setenv("TESELORA_SEMILLA", "123456", 1);
    EXPECT_EQ(SemillasDeReparto().Primera(), 123456u);
    unsetenv("TESELORA_SEMILLA");
}

}  // namespace
