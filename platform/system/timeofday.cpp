#include "platform/system/timeofday.h"

#include <chrono>
#include <ctime>
#include <thread>

float Timer() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto sinceSecond = now - std::chrono::system_clock::from_time_t(t);
    const double fraction = std::chrono::duration<double>(sinceSecond).count();
    const float seconds = static_cast<float>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + fraction);
    return seconds < 86400.0f ? seconds : 86399.992f;  // the last float below a whole day
}

int64_t MonotonicMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void PauseMicroseconds(int64_t us) {
    if (us <= 0) return;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::microseconds(us);
    // The scheduler may wake a sleeper late by a millisecond or so: sleep short of that, then spin.
    constexpr auto spin = std::chrono::microseconds(1500);
    if (deadline - Clock::now() > spin) std::this_thread::sleep_until(deadline - spin);
    while (Clock::now() < deadline) {
    }
}
