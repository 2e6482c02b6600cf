// The seed of the launch's random sequence: the current time in whole seconds, unless the
// program or a test fixed it (the program's --seed option).
#pragma once

long launchSeed();
void setFixedLaunchSeed(long seed);
void clearFixedLaunchSeed();
