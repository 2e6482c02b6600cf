// Actions: start order, leftover time in sequences, stopping and removal from call-backs,
// repeats, easing curves and frame animations.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "nest/actions/ActionManager.h"
#include "nest/actions/Animate.h"
#include "nest/actions/CompositeActions.h"
#include "nest/actions/EaseActions.h"
#include "nest/actions/InstantActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/base/RefPtr.h"
#include "nest/scene/Sprite.h"
#include "tests/nest/core/CoreStage.h"

using namespace nest;
using namespace nest::core_tests;

namespace {

// Runs actions on nodes of a headless stage, one fixed frame of 1/60 s at a time, and checks the
// frame in which things happen as well as the end result. The tests start actions on a node,
// advance the stage and then read the node's state, or counters and logs filled by call-backs.
// Expected numbers are therefore frame counts, such as 30 for half a second. Call-backs capture
// test locals by reference, so those locals must outlive the frames in which the action runs.
class Actions : public CoreStage {
protected:
    // The scene keeps the node alive, so the returned pointer is good only until the node is
    // removed.
    Node* addNode() {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
    // An action that does `f` once every frame, for ever.
    static Action* everyFrame(std::function<void()> f) { return RepeatForever::create(CallFunc::create(std::move(f))); }
};

} // namespace

TEST_F(Actions, SequenceCallsBackInTheFrameItsTimeIsReached) {
    struct Case {
        const char* what;
        std::function<FiniteTimeAction*()> timed;
        // The frame in which the call-back must come, which is the duration times 60: 0.25 s gives
        // frame 15, and 0.2 s followed by 0.3 s gives 30 with no frame lost at the join.
        int frame;
    };
    const Case cases[] = {
        {"move 0.5 s", [] { return MoveBy::create(0.5f, Vec2(60, 0)); }, 30},
        {"delay 0.25 s", [] { return DelayTime::create(0.25f); }, 15},
        {"delay 0.2 s then 0.3 s", [] { return Sequence::create({DelayTime::create(0.2f), DelayTime::create(0.3f)}); }, 30},
        {"move 1 s", [] { return MoveBy::create(1.0f, Vec2(60, 0)); }, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = addNode();
        bool called = false;
        float xWhenCalled = -1;
        node->runAction(Sequence::create({c.timed(), CallFunc::create([&] {
                                              called = true;
                                              xWhenCalled = node->getPositionX();
                                          })}));
        // If the call-back never comes, framesUntil gives up and returns 601, so the case fails
        // instead of hanging.
        EXPECT_EQ(framesUntil([&] { return called; }), c.frame);
        // Only the cases named "move..." change x. A value of exactly 60 shows that the move
        // reached its end before the next step of the sequence ran.
        if (std::string(c.what).rfind("move", 0) == 0) {
            EXPECT_FLOAT_EQ(xWhenCalled, 60);
        }
        node->removeFromParent();
    }
}

TEST_F(Actions, ActionsOfATargetStepInTheOrderTheyWereStarted) {
    Node* node = addNode();
    std::string order;
    // Starts three separate actions. Each lambda copies its own letter but shares order, so the
    // string shows the stepping order within a frame and across frames.
    for (char c : std::string("abc")) node->runAction(everyFrame([&order, c] { order += c; }));
    stage.advance(2 * Stage::kFrame);
    EXPECT_EQ(order, "abcabc");
}

TEST_F(Actions, RemovingTheTargetWithCleanUpFromItsOwnCallBackStopsItsOtherActionsThatFrame) {
    Node* node = addNode(); // owned by the scene only: the removal destroys it
    int laterSteps = 0, stepsAtRemoval = -1;
    // The delay of 0.1 s ends in frame 6. This sequence was started before the counter below, so
    // it steps first and the counter has run only in frames 1 to 5. Had the counter still stepped
    // in the removal frame, laterSteps would be 6.
    node->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
                                          stepsAtRemoval = laterSteps;
                                          node->removeFromParentAndCleanup(true);
                                      })}));
    node->runAction(everyFrame([&] { ++laterSteps; }));
    node->runAction(MoveBy::create(1, Vec2(100, 0)));
    stage.advance(0.5);
    EXPECT_EQ(stepsAtRemoval, 5); // ran in the five frames before the removal, not in its frame
    EXPECT_EQ(laterSteps, 5);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Counts over the whole manager, so it also shows that the unfinished MoveBy went with its
    // node.
    EXPECT_EQ(director().getActionManager().getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, AnActionStoppedFromACallBackNeverRunsAgain) {
    Node* node = addNode();
    std::vector<std::string> ran;
    // Declared ahead of the call-back that captures it by reference, and filled in below before
    // the first frame runs that call-back.
    Action* later = nullptr;
    Action* first = node->runAction(Sequence::create({CallFunc::create([&] {
                                                           ran.push_back("stop");
                                                           node->stopAction(later);
                                                       }),
                                                       CallFunc::create([&] { ran.push_back("first-2"); })}));
    later = node->runAction(everyFrame([&] { ran.push_back("later"); }));
    // The first action stops itself between its own steps.
    Action* self = nullptr;
    // The call-back reads self through a reference, which works because actions first step in a
    // later frame, after this assignment is done.
    self = node->runAction(Sequence::create({CallFunc::create([&] {
                                                  ran.push_back("self");
                                                  node->stopAction(self);
                                              }),
                                              CallFunc::create([&] { ran.push_back("self-2"); })}));
    (void)first;
    stage.advance(3 * Stage::kFrame);
    // "later" is missing because it was stopped earlier in the same frame, before its first step.
    // "first-2" still runs, since stopping another action does not disturb the one at work, while
    // "self-2" is lost with the sequence that stopped itself.
    EXPECT_EQ(ran, (std::vector<std::string>{"stop", "first-2", "self"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, StopByTagAndGetByTagFindTheTaggedAction) {
    Node* node = addNode();
    int a = 0, b = 0;
    node->runAction(everyFrame([&] { ++a; }))->setTag(7);
    node->runAction(everyFrame([&] { ++b; }))->setTag(8);
    ASSERT_NE(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getActionByTag(99), nullptr);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    stage.advance(2 * Stage::kFrame);
    // Stopped before any frame had passed, so the action never took a step.
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);
    node->stopAllActions();
    stage.frame();
    EXPECT_EQ(b, 2);
}

TEST_F(Actions, RepeatRunsItsCountAndTheLargestCountIsEndless) {
    struct Case {
        unsigned times;
        int expectedAfter10s; // -1: still running
    };
    // The last count is the largest signed 32-bit integer, which Repeat treats as endless; the
    // smaller counts must finish and leave the node with no action.
    for (Case c : {Case{1, 1}, Case{3, 3}, Case{2147483647u, -1}}) {
        SCOPED_TRACE(c.times);
        Node* node = addNode();
        int calls = 0;
        node->runAction(Repeat::create(Sequence::create({DelayTime::create(0.05f), CallFunc::create([&] { ++calls; })}),
                                       c.times));
        stage.advance(10);
        if (c.expectedAfter10s >= 0) {
            EXPECT_EQ(calls, c.expectedAfter10s);
            EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        } else {
            // 10 s is 600 frames and a round of 0.05 s takes 3, giving 200 calls.
            EXPECT_EQ(calls, 200); // one call every 3 frames, no time lost between rounds
            EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        }
        node->removeFromParent();
    }

    // Repeat forever keeps going too, and hands leftover time to its next round.
    Node* node = addNode();
    node->runAction(RepeatForever::create(MoveBy::create(0.1f, Vec2(1, 0))));
    stage.advance(10);
    // A round moves 1 unit in 0.1 s, so 10 s makes 100 rounds. Time dropped at the end of each
    // round would add up and leave x short of 100.
    EXPECT_NEAR(node->getPositionX(), 100, 1e-2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(Actions, EasingKeepsTheEndPointsAndBendsTheWayBetween) {
    struct Case {
        const char* name;
        std::function<ActionInterval*(ActionInterval*)> ease;
        std::function<void(float min, float mid, float max)> shape; // of x over the way, 0 → 100
    };
    // A plain move would be at 50 half way, so each shape tests how the curve departs from that:
    // below 40 for a slow start, above 60 for a fast one, under 0 or over 100 for the curves that
    // swing past an end.
    const Case cases[] = {
        {"ease in", [](ActionInterval* a) { return EaseIn::create(a, 2); },
         [](float mn, float mid, float) { EXPECT_LT(mid, 40); EXPECT_GE(mn, 0); }},
        {"ease out", [](ActionInterval* a) { return EaseOut::create(a, 2); },
         [](float, float mid, float mx) { EXPECT_GT(mid, 60); EXPECT_LE(mx, 100.001f); }},
        {"ease in out", [](ActionInterval* a) { return EaseInOut::create(a, 2); },
         [](float, float mid, float) { EXPECT_NEAR(mid, 50, 0.5f); }},
        {"back in", [](ActionInterval* a) { return EaseBackIn::create(a); },
         [](float mn, float, float) { EXPECT_LT(mn, -5); }},
        {"back out", [](ActionInterval* a) { return EaseBackOut::create(a); },
         [](float, float, float mx) { EXPECT_GT(mx, 105); }},
        {"bounce out", [](ActionInterval* a) { return EaseBounceOut::create(a); },
         [](float mn, float mid, float mx) { EXPECT_GE(mn, 0); EXPECT_GT(mid, 70); EXPECT_LE(mx, 100.001f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        node->runAction(c.ease(MoveTo::create(1, Vec2(100, 0))));
        // Both extremes start from the node's starting x of 0, so mn falls below 0 only if the
        // curve backs away from the target.
        float mn = 0, mx = 0, mid = 0;
        for (int frame = 1; frame <= 60; ++frame) {
            stage.frame();
            float x = node->getPositionX();
            mn = std::min(mn, x);
            mx = std::max(mx, x);
            // Frame 30 of 60 is half way through the one-second move.
            if (frame == 30) mid = x;
        }
        EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
        c.shape(mn, mid, mx);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        node->removeFromParent();
    }
}

TEST_F(Actions, PropertyActionsReachTheirTargets) {
    Node* node = addNode();
    node->setRotation(350);
    // The children run side by side and the spawn lasts as long as the longest, 0.5 s or 30
    // frames; the fade is done after 15.
    node->runAction(Spawn::create({ScaleTo::create(0.5f, 2, 3), RotateTo::create(0.5f, 10), FadeOut::create(0.25f),
                                   JumpBy::create(0.5f, Vec2(30, 0), 40, 2)}));
    float highest = 0;
    for (int i = 0; i < 30; ++i) {
        stage.frame();
        highest = std::max(highest, node->getPositionY());
        // Turns the short way: never further than 10 degrees from upright.
        float off = std::remainder(node->getRotation(), 360.0f);
        // The remainder maps 350 to -10, so the short way runs from -10 through 0 to 10. Going the
        // long way round would pass 180 and fail here.
        EXPECT_LE(std::fabs(off), 10.001f) << node->getRotation();
    }
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);
    // Adding 360 before fmod accepts an angle left at 370 as well as one at 10.
    EXPECT_NEAR(std::fmod(node->getRotation() + 360, 360), 10, 1e-3);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getPosition().x, 30, 1e-3);
    EXPECT_NEAR(node->getPosition().y, 0, 1e-3);
    // Two jumps in 30 frames take 15 each, so the middle of a jump falls between frames and the
    // highest sampled y may be a little under 40.
    EXPECT_NEAR(highest, 40, 2);

    // Blink hands back the visibility it found; hide, show and remove-self act at once.
    node->runAction(Sequence::create({Blink::create(0.5f, 5), Hide::create()}));
    stage.advance(0.5);
    EXPECT_FALSE(node->isVisible());
    node->runAction(Sequence::create({Show::create(), RemoveSelf::create()}));
    // One frame is enough for both instant actions. The removal ends the scene's hold on the node,
    // so only the scene is examined afterwards.
    stage.frame();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(Actions, FrameAnimationStepsThroughItsPicturesAndLeavesTheLastShowing) {
    Sprite* sprite = Sprite::create("block64.png");
    ASSERT_NE(sprite, nullptr);
    scene->addChild(sprite);
    RefPtr<Animation> animation = Animation::create(); // reused after the first run
    for (const char* f : {"frame_1.png", "frame_2.png", "frame_3.png"}) animation->addSpriteFrameWithFile(f);
    animation->setDelayPerUnit(0.1f);
    animation->setLoops(2);
    ASSERT_EQ(animation->frameCount(), 3u);
    // Three pictures of 0.1 s shown over two loops make 0.6 s.
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.6f);
    sprite->runAction(Animate::create(animation.get()));

    std::vector<std::string> shown;
    for (int i = 0; i < 60; ++i) {
        stage.frame();
        // Notes a name only when it changes. Sampling starts after the first frame, when
        // frame_1.png already shows, so block64.png is not in the list; the 60 frames run past the
        // 0.6 s to show that nothing changes afterwards.
        if (shown.empty() || shown.back() != sprite->getPictureName()) shown.push_back(sprite->getPictureName());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"frame_1.png", "frame_2.png", "frame_3.png", "frame_1.png",
                                               "frame_2.png", "frame_3.png"}));
    EXPECT_EQ(sprite->getPictureName(), "frame_3.png");
    EXPECT_EQ(sprite->getContentSize(), Size(14, 20));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);

    // Asked to, it puts the sprite's own picture back.
    animation->setLoops(1);
    animation->setRestoreOriginalFrame(true);
    // The first run left frame_3.png showing, so the sprite gets block64.png back before the next
    // run, as the picture to be restored.
    ASSERT_TRUE(sprite->setTexture("block64.png"));
    sprite->runAction(Animate::create(animation.get()));
    // One loop lasts 0.3 s, so the animation is over well before these 0.5 s are up.
    stage.advance(0.5);
    EXPECT_EQ(sprite->getPictureName(), "block64.png");
    EXPECT_EQ(sprite->getContentSize(), Size(64, 64));
}
