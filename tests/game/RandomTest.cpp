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

TEST(RandomBetween, IsLoPlusTheGeneratorModuloTheRange) {
    srand48(1234);
    long r = lrand48();
    srand48(1234);
    EXPECT_EQ(randomBetween(10, 16), 10 + int(r % 7));
}
