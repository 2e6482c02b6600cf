// Timers (interval, repeat, delay, one-shots, per-frame update), what leaving the stage and
// clean-up do to a node's timers, actions and listeners, and the order of work in one frame.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "nest/actions/CompositeActions.h"
#include "nest/actions/InstantActions.h"
#include "nest/base/RefPtr.h"
#include "nest/scheduler/Scheduler.h"
#include "tests/nest/core/CoreStage.h"

using namespace nest;
using namespace nest::core_tests;

namespace {

class Timers : public CoreStage {
protected:
    Node* addNode() {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
    // The frames (counted from 1) in which `fired` grew, over `frames` frames.
    std::vector<int> firingFrames(const int& fired, int frames) {
        std::vector<int> out;
        for (int i = 1; i <= frames; ++i) {
            int before = fired;
            stage.frame();
            for (int k = before; k < fired; ++k) out.push_back(i);
        }
        return out;
    }
};

// Counts its own destruction into a log, to see when the pool lets it go.
class Marker : public Ref {
public:
    explicit Marker(std::vector<std::string>* log) : log_(log) {}
    ~Marker() override { log_->push_back("drain"); }

private:
    std::vector<std::string>* log_;
};

} // namespace

TEST_F(Timers, IntervalRepeatAndDelayDecideWhenAndHowOftenATimerFires) {
    struct Case {
        const char* what;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> frames; // over 60 frames
    };
    const Case cases[] = {
        {"every 0.1 s, 2 repeats, after 0.5 s", 0.1f, 2, 0.5f, {30, 36, 42}},
        {"every 0.25 s for ever", 0.25f, Node::REPEAT_FOREVER, 0, {15, 30, 45, 60}},
        {"every frame, 3 repeats", 0, 3, 0, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = addNode();
        int fired = 0;
        node->schedule([&](float) { ++fired; }, c.interval, c.repeat, c.delay, "t");
        EXPECT_EQ(firingFrames(fired, 60), c.frames);
        node->removeFromParent();
    }
}

TEST_F(Timers, OneShotFiresOnceAfterItsDelayAndUnscheduleStopsATimer) {
    Node* node = addNode();
    int once = 0, ticks = 0;
    node->scheduleOnce([&](float) { ++once; }, 0.2f, "once");
    node->schedule([&](float) { ++ticks; }, 0, "tick");
    EXPECT_EQ(firingFrames(once, 60), (std::vector<int>{12}));
    EXPECT_FALSE(node->isScheduled("once"));
    EXPECT_TRUE(node->isScheduled("tick"));
    node->unschedule("tick");
    int before = ticks;
    stage.advance(0.1);
    EXPECT_EQ(ticks, before);
}

TEST_F(Timers, APausedNodesOneShotWaitsUntilItResumes) {
    Node* node = addNode();
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0.2f, "once");
    stage.advance(0.1);
    node->pause();
    stage.advance(1);
    EXPECT_EQ(fired, 0);
    node->resume();
    // Only the time it spent running counts: 0.1 s are left.
    EXPECT_EQ(firingFrames(fired, 30), (std::vector<int>{6}));
}

TEST_F(Timers, PerFrameUpdateCallsTheNodeEveryFrameWithTheFrameTime) {
    struct Ticker : Node {
        float total = 0;
        int calls = 0;
        void update(float dt) override {
            total += dt;
            ++calls;
        }
    };
    RefPtr<Ticker> ticker = new Ticker(); // the RefPtr and the scene share it
    ticker->release();
    scene->addChild(ticker.get());
    ticker->scheduleUpdate();
    stage.advance(0.5);
    EXPECT_EQ(ticker->calls, 30);
    EXPECT_NEAR(ticker->total, 0.5, 1e-5);
    ticker->unscheduleUpdate();
    stage.advance(0.5);
    EXPECT_EQ(ticker->calls, 30);
}

TEST_F(Timers, LeavingTheStagePausesTimersActionsAndListenersAndCleanUpEndsThem) {
    RefPtr<Node> node = Node::create(); // kept alive off stage
    node->setContentSize(Size(100, 100));
    node->setName("n");
    scene->addChild(node.get());
    int timer = 0, action = 0;
    std::vector<std::string> heard;
    node->schedule([&](float) { ++timer; }, 0, "t");
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++action; })));
    listenTo(node.get(), heard);

    stage.advance(0.1);
    stage.tap(Vec2(50, 50));
    EXPECT_EQ(timer, 8);
    EXPECT_EQ(action, 8);
    EXPECT_EQ(heard.size(), 2u);

    // Off stage: nothing runs and nothing is heard.
    scene->removeChild(node.get(), /*cleanup=*/false);
    stage.advance(0.5);
    stage.tap(Vec2(50, 50));
    EXPECT_EQ(timer, 8);
    EXPECT_EQ(action, 8);
    EXPECT_EQ(heard.size(), 2u);

    // Back on stage: all of it resumes.
    scene->addChild(node.get());
    stage.frame();
    stage.tap(Vec2(50, 50));
    EXPECT_EQ(timer, 11);
    EXPECT_EQ(action, 11);
    EXPECT_EQ(heard.size(), 4u);

    // Clean-up ends it for good, even when the node comes back.
    scene->removeChild(node.get(), /*cleanup=*/true);
    scene->addChild(node.get());
    stage.advance(0.1);
    stage.tap(Vec2(50, 50));
    EXPECT_EQ(timer, 11);
    EXPECT_EQ(action, 11);
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_FALSE(node->isScheduled("t"));
}

TEST_F(Timers, AFrameRunsActionsThenTimersInScheduleOrderThenDrawsThenDrainsThePool) {
    std::vector<std::string> log;
    Probe* drawn = Probe::create("draw", &log);
    scene->addChild(drawn);
    Node* first = addNode();
    Node* second = addNode();
    // Scheduled in the opposite order of the nodes' creation: the schedule order counts.
    second->schedule([&](float) { log.push_back("timer-second"); }, 0, "t");
    first->schedule([&](float) { log.push_back("timer-first"); }, 0, "t");
    // Rescheduling keeps a timer's place.
    second->schedule([&](float) { log.push_back("timer-second'"); }, 0, "t");
    first->runAction(CallFunc::create([&] {
        log.push_back("action");
        (new Marker(&log))->autorelease();
    }));
    log.clear();
    stage.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"action", "timer-second'", "timer-first", "draw", "drain"}));
}
