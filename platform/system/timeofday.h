// Clocks: the time of day as the game reads it, and a monotonic clock for pacing pauses.
#pragma once

#include <cstdint>

float Timer();                     // seconds since local midnight, with a fraction

// The local date and time of day, to the second.
struct LocalDateTime {
    int year = 0, month = 0, day = 0;  // month and day from 1
    int hour = 0, minute = 0, second = 0;
};
LocalDateTime Now();
int64_t MonotonicMicroseconds();   // never goes back, unaffected by clock changes

// Busy pause of `us` microseconds on the monotonic clock, serving nothing. Sleeps for the bulk
// and spins the last part, so it ends on time without burning a core for long pauses.
void PauseMicroseconds(int64_t us);
