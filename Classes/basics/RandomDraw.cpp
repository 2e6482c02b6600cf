// The game's draws from the process's generator.
#include "basics/RandomDraw.h"

#include <cstdint>
#include <cstdlib>

int randomBetween(int lo, int hi) {
    // The range is cut from the generator's high bits: its 31-bit value scaled to the span. The
    // low bits of lrand48 are weak (after srand48 the lowest one depends only on the seed modulo
    // 4 and on how many draws came before), so a plain modulo would tie small draws to the seed.
    const uint64_t r = uint64_t(lrand48()); // 0 .. 2^31 - 1
    const uint64_t span = uint64_t(int64_t(hi) - int64_t(lo) + 1);
    return lo + int((r * span) >> 31);
}
