// The clocks: the time of day in range and agreeing with the system, pauses at least as long as asked.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "platform/system/timeofday.h"

namespace {

TEST(TimeOfDay, TimerIsSecondsSinceLocalMidnight) {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    const float expected = static_cast<float>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
    const float timer = Timer();
    ASSERT_GE(timer, 0.0f);
    ASSERT_LT(timer, 86400.0f);
    // Allow for crossing midnight between the two readings.
    const float diff = std::fabs(timer - expected);
    EXPECT_TRUE(diff < 2.0f || diff > 86398.0f) << timer << " vs " << expected;
}

TEST(TimeOfDay, MonotonicNeverGoesBack) {
    int64_t last = MonotonicMicroseconds();
    for (int i = 0; i < 10000; ++i) {
        const int64_t now = MonotonicMicroseconds();
        ASSERT_GE(now, last);
        last = now;
    }
}

TEST(TimeOfDay, PauseLastsAtLeastWhatWasAsked) {
    for (int64_t us : {0, 300, 2500, 20000}) {
        const int64_t start = MonotonicMicroseconds();
        PauseMicroseconds(us);
        EXPECT_GE(MonotonicMicroseconds() - start, us) << us;
    }
    const int64_t start = MonotonicMicroseconds();
    PauseMicroseconds(-5);
    EXPECT_LT(MonotonicMicroseconds() - start, 100000);  // a negative pause returns, it does not hang
}

}  // namespace
