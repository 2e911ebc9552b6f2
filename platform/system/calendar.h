// The calendar date and time of day, as a solved puzzle's record takes them.
// (Apart from timeofday.h, whose Timer() would hide the toolkit's Timer class.)
#pragma once

// The local date and time of day, to the second.
struct LocalDateTime {
    int year = 0, month = 0, day = 0;  // month and day from 1
    int hour = 0, minute = 0, second = 0;
};
LocalDateTime Now();
