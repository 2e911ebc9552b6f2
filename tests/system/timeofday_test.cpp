// The clocks: the time of day in range and agreeing with the system, pauses at least as long as asked.
#include <gtest/gtest.h>

#include <ctime>

#include "platform/system/calendar.h"
#include "platform/system/timeofday.h"

namespace {

TEST(TimeOfDay, TimerIsSecondsSinceLocalMidnight) {
    auto local = [](std::time_t t) {
        std::tm tm{};
        localtime_r(&t, &tm);
        return tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
    };
    const int before = local(std::time(nullptr));
    const float timer = Timer();
    const int after = local(std::time(nullptr)) + 1;  // time() may lag the finer clock a little
    ASSERT_GE(timer, 0.0f);
    ASSERT_LT(timer, 86400.0f);
    // Between the two readings however long they took; after midnight the second one wraps.
    const int second = static_cast<int>(timer);
    const bool between = before <= after ? second >= before && second <= after : second >= before || second <= after;
    EXPECT_TRUE(between) << timer << " read between " << before << " and " << after;
}

TEST(TimeOfDay, NowIsTheLocalDateAndTime) {
    const std::time_t before = std::time(nullptr);
    const LocalDateTime now = Now();
    const std::time_t after = std::time(nullptr);
    std::tm t{};
    t.tm_year = now.year - 1900;
    t.tm_mon = now.month - 1;
    t.tm_mday = now.day;
    t.tm_hour = now.hour;
    t.tm_min = now.minute;
    t.tm_sec = now.second;
    t.tm_isdst = -1;
    const std::time_t back = std::mktime(&t);
    EXPECT_GE(back, before - 1);  // an hour's shift at a change of summer time aside
    EXPECT_LE(back, after + 1);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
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
    EXPECT_LT(MonotonicMicroseconds() - start, 10000000);  // a negative pause returns, it does not hang
}

}  // namespace
