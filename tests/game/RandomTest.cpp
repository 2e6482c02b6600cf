// The game's one way of drawing random integers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "basics/RandomDraw.h"

TEST(RandomBetween, EqualEndsAlwaysGiveThatValue) {
    srand48(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(randomBetween(3, 3), 3);
}

TEST(RandomBetween, BothEndsOccurAndNothingOutside) {
    srand48(42);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        int v = randomBetween(0, 1);
        ASSERT_TRUE(v == 0 || v == 1);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 2u);
}

TEST(RandomBetween, SmallDrawsDoNotFollowTheSeedsLowBits) {
    // Seeds alike modulo 4 start the generator with the same low bits; a draw of 0 or 1 must
    // still come out either way, about half the time each.
    for (long residue = 0; residue < 4; ++residue) {
        SCOPED_TRACE(residue);
        for (int draw = 0; draw < 3; ++draw) {
            int ones = 0;
            for (long k = 0; k < 400; ++k) {
                srand48(residue + 4 * k);
                for (int skip = 0; skip < draw; ++skip) lrand48();
                ones += randomBetween(0, 1);
            }
            EXPECT_NEAR(ones, 200, 40) << "draw " << draw;
        }
    }
}
