// The grown-ups' choices, stored at once.
#include "game/ParentSettings.h"

#include <algorithm>

#include "nest/io/Settings.h"

namespace ParentSettings {

namespace {
// Keeps two choices in the shared settings, with each setter flushing straight after its write.
// The play limit is raised to at least 0 on both reading and writing, so callers never see a
// negative one.
const char* const kGentleRace = "gentlerace";
const char* const kPlayLimit = "playlimit";
constexpr int kLimits[] = {0, 10, 20, 30, 45};
nest::Settings& settings() { return nest::Settings::getInstance(); }
} // namespace

bool gentleRace() { return settings().getBoolForKey(kGentleRace, false); }

void setGentleRace(bool on) {
    settings().setBoolForKey(kGentleRace, on);
    settings().flush();
}

int playLimitMinutes() { return std::max(0, settings().getIntegerForKey(kPlayLimit, 0)); }

void setPlayLimitMinutes(int minutes) {
    settings().setIntegerForKey(kPlayLimit, std::max(0, minutes));
    settings().flush();
}

int nextPlayLimit(int minutes) {
    // Relies on kLimits rising: the first larger entry is the next choice. 15 gives 20, while 45
    // finds nothing larger and gives 0.
    for (int limit : kLimits)
        if (limit > minutes) return limit;
    return 0;
}

} // namespace ParentSettings
