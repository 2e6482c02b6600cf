// The game's one random draw, shared from the widgets up.
#pragma once

// A uniformly drawn integer from lo to hi, both included, from the process's lrand48 generator.
int randomBetween(int lo, int hi);
