// The calendar clock: the system's time, or one a test has set. Game time (the director's) only
// runs while the game is in front; this clock is for what goes by the calendar, such as the day.
#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace nest {

// Seconds since the epoch.
std::time_t wallClockNow();
// Replaces the system's clock (null brings it back).
void setWallClock(std::function<std::time_t()> clock);
// The local calendar date of a moment, as "YYYY-MM-DD" (so that dates compare as strings do).
std::string localDate(std::time_t moment);

} // namespace nest
