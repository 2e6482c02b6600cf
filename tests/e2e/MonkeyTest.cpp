// The monkey plays the whole game from a few seeds: nothing may crash, fail to load, pile up
// scenes or nodes, or keep sounding after a room is left. Each seed is its own test so the
// seeds run side by side.
#include <gtest/gtest.h>

#include "monkey/Monkey.h"

namespace {

void playSeed(uint32_t seed, double minutes) {
    monkey::Config config;
    config.seed = seed;
    config.seconds = minutes * 60;
    monkey::Report report = monkey::play(config);
    std::printf("monkey %s\n", report.summary().c_str());
    ASSERT_TRUE(report.ok()) << report.describe();
    // It did play: it got past the home screen into the rooms.
    EXPECT_GT(report.sceneVisits["RoomChooseScene"], 0u) << report.summary();
    EXPECT_GE(report.simulatedSeconds, config.seconds - 1);
}

} // namespace

TEST(Monkey, Seed1) { playSeed(1, 4); }
