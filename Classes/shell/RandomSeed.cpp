// The launch seed.
#include "shell/RandomSeed.h"

#include <ctime>
#include <optional>

namespace {
// Once set, a fixed seed wins over the clock, even if it is zero, until cleared.
std::optional<long> fixedSeed;
}

long launchSeed() { return fixedSeed ? *fixedSeed : long(std::time(nullptr)); }
void setFixedLaunchSeed(long seed) { fixedSeed = seed; }
void clearFixedLaunchSeed() { fixedSeed.reset(); }
