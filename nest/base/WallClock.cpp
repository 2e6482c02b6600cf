// The calendar clock and local dates.
#include "nest/base/WallClock.h"

#include <cstdio>

namespace nest {

namespace {
// Reads the time from a replacement clock if one is set, else from the system, and formats moments
// as local dates.
std::function<std::time_t()>& override() {
    static std::function<std::time_t()> clock;
    return clock;
}
} // namespace

std::time_t wallClockNow() { return override() ? override()() : std::time(nullptr); }

void setWallClock(std::function<std::time_t()> clock) { override() = std::move(clock); }

std::string localDate(std::time_t moment) {
    std::tm local{};
    // A moment that cannot be converted gives an empty string.
    if (!localtime_r(&moment, &local)) return "";
    char text[40];
    // tm_year counts from 1900 and tm_mon from 0.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

} // namespace nest
