// The game's one random draw, shared from the widgets up.
#pragma once

// A uniformly drawn integer from lo to hi, both included, from the high bits of the process's
// lrand48 generator (so --seed N gives the same draws every time).
int randomBetween(int lo, int hi);
