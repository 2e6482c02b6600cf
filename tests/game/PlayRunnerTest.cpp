// The scripted child's coroutines: pauses reach the runner in order, results come back through
// nested steps, stopping destroys the script where it stands, and long scripts keep the stack flat.
#include <gtest/gtest.h>

#include <vector>

#include "autoplay/Play.h"

namespace {

struct Guard {
    int& alive;
    explicit Guard(int& count) : alive(count) { ++alive; }
    ~Guard() { --alive; }
};

Task<int> count(std::vector<double>& log, int n) {
    for (int i = 0; i < n; ++i) co_await Pause{0.5 * (i + 1)};
    log.push_back(-n);
    co_return n * 10;
}

Play script(std::vector<double>& log) {
    const int a = co_await count(log, 2);
    co_await Pause{9, true}; // skipped: no pause reaches the runner
    const int b = co_await count(log, 0);
    co_return a == 20 && b == 0;
}

Task<> holdOn(int& alive) {
    Guard inner(alive);
    for (;;) co_await Pause{1};
}

Play heldScript(int& alive) {
    Guard outer(alive);
    co_await holdOn(alive);
    co_return true;
}

Task<int> immediately(int i) { co_return i; }

Play manySteps(long steps, long& sum) {
    for (long i = 0; i < steps; ++i) sum += co_await immediately(1);
    co_return true;
}

} // namespace

TEST(PlayRunner, PausesReachTheRunnerInOrderAndResultsComeBackThroughNestedSteps) {
    std::vector<double> log;
    PlayRunner runner;
    runner.start(script(log));
    EXPECT_FALSE(runner.finished());
    std::vector<double> pauses;
    while (runner.run()) pauses.push_back(runner.pauseSeconds());
    EXPECT_EQ(pauses, (std::vector<double>{0.5, 1.0}));
    EXPECT_EQ(log, (std::vector<double>{-2, 0}));
    EXPECT_TRUE(runner.finished());
    EXPECT_TRUE(runner.result());
    EXPECT_FALSE(runner.run()) << "a finished script does not run again";
}

TEST(PlayRunner, StoppingDestroysEveryStepWhereItStands) {
    int alive = 0;
    PlayRunner runner;
    runner.start(heldScript(alive));
    EXPECT_EQ(alive, 0) << "a script starts on the first run, not before";
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(runner.run());
    EXPECT_EQ(alive, 2);
    runner.stop();
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(runner.finished());
    EXPECT_FALSE(runner.result());
    EXPECT_FALSE(runner.run());
}

TEST(PlayRunner, AMillionStepsThatNeverPauseKeepTheStackFlat) {
    // Each step is resumed from the runner's loop: a runner that resumed them from inside one
    // another would need a million nested calls and overflow the stack.
    long sum = 0;
    PlayRunner runner;
    runner.start(manySteps(1000000, sum));
    EXPECT_FALSE(runner.run());
    EXPECT_EQ(sum, 1000000);
    EXPECT_TRUE(runner.result());
}
