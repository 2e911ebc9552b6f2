// Clocks: the time of day as the game reads it, and a monotonic clock for pacing pauses.
#pragma once

#include <cstdint>

float Timer();                     // seconds since local midnight, with a fraction
int64_t MonotonicMicroseconds();   // never goes back, unaffected by clock changes

// Busy pause of `us` microseconds on the monotonic clock, serving nothing. Sleeps for the bulk
// and spins the last part, so it ends on time without burning a core for long pauses.
void PauseMicroseconds(int64_t us);
