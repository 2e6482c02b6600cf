// The game's draws from the process's generator.
#include "basics/RandomDraw.h"

#include <cstdlib>

int randomBetween(int lo, int hi) {
    // Plain modulo of the generator's 31-bit value, as the game's draws have always been made.
    long r = lrand48();
    return lo + int(r % (long(hi) - long(lo) + 1));
}
