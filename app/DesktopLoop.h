// The desktop program's run: window (or offscreen surface), renderer, sound, the game, and the
// frame loop that turns platform events into the game's input.
#pragma once

#include "Options.h"

// Returns the process's exit code.
int runDesktop(const Options& options);
