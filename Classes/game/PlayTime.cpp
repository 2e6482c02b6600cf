// The day's count of play time.
#include "game/PlayTime.h"

#include <algorithm>
#include <string>

#include "game/ParentSettings.h"
#include "nest/base/WallClock.h"
#include "nest/io/Settings.h"

namespace PlayTime {

namespace {
const char* const kDay = "playday";
const char* const kSeconds = "playseconds";
double unsaved = 0; // counted since the file was last written

nest::Settings& settings() { return nest::Settings::getInstance(); }

// Whether the stored count is today's: the day only ever moves forwards. A stored day later
// than today means the clock was set back, and the count stays that day's.
bool storedIsCurrent(const std::string& today) {
    std::string stored = settings().getStringForKey(kDay);
    return !stored.empty() && (today.empty() || today <= stored);
}

void write() {
    settings().flush();
    unsaved = 0;
}
} // namespace

double usedToday() {
    if (!storedIsCurrent(nest::localDate(nest::wallClockNow()))) return 0;
    return std::max(0.0f, settings().getFloatForKey(kSeconds, 0));
}

bool isUp() {
    int limit = ParentSettings::playLimitMinutes();
    return limit > 0 && usedToday() >= limit * 60.0;
}

void count(double seconds) {
    if (ParentSettings::playLimitMinutes() <= 0 || seconds <= 0) return;
    const bool wasUp = isUp();
    std::string today = nest::localDate(nest::wallClockNow());
    double used = usedToday() + seconds;
    if (!storedIsCurrent(today)) settings().setStringForKey(kDay, today);
    settings().setFloatForKey(kSeconds, float(used));
    unsaved += seconds;
    if (unsaved >= kSaveEvery || (isUp() && !wasUp)) write();
}

void resetToday() {
    std::string today = nest::localDate(nest::wallClockNow());
    if (!storedIsCurrent(today)) settings().setStringForKey(kDay, today);
    settings().setFloatForKey(kSeconds, 0);
    write();
}

void save() {
    if (unsaved > 0) write();
}

} // namespace PlayTime
