// Touch listeners (claiming, swallowing, who is on top, several fingers, changes during
// dispatch), keys, tilts and the notification centre.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "nest/base/RefPtr.h"
#include "nest/input/NotificationCenter.h"
#include "nest/runtime/Device.h"
#include "tests/nest/core/CoreStage.h"

using namespace nest;
using namespace nest::core_tests;

namespace {

// Plays fingers, keys and tilts on a stage and compares, in exact order, what the listeners wrote
// down with what they should have heard. A touch test puts probes into the scene, gives them
// listeners that log lines such as "top:began", then presses, moves and releases. The notification
// tests need no stage but share one centre, so each has to take its observers out again before it
// ends.
class Input : public CoreStage {
protected:
    // A 100 × 100 probe named `name` at `at` (its lower left corner) in `parent`.
    Node* box(const char* name, Vec2 at, Node* parent = nullptr, int z = 0) {
        Node* n = Probe::create(name, nullptr);
        n->setPosition(at);
        (parent ? parent : scene)->addChild(n, z);
        return n;
    }
    using Log = std::vector<std::string>;
};

} // namespace

TEST_F(Input, OfTwoOverlappingSwallowingListenersOnlyTheTopOneHears) {
    struct Case {
        const char* what;
        int zFirst, zSecond;
        bool secondIsChildOfFirst;
        const char* top;
    };
    const Case cases[] = {
        {"the later sibling of equal z", 0, 0, false, "second"},
        {"the higher z, though added first", 1, 0, false, "first"},
        {"a child above its parent", 0, 0, true, "second"},
        {"the parent above a child of negative z", 0, -1, true, "first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log heard;
        Node* first = box("first", Vec2(100, 100), nullptr, c.zFirst);
        // A child is placed relative to its parent: (50, 50) inside first at (100, 100) is (150,
        // 150) on the stage, so second covers the same pixels in all four cases.
        Node* second = box("second", c.secondIsChildOfFirst ? Vec2(50, 50) : Vec2(150, 150),
                           c.secondIsChildOfFirst ? first : nullptr, c.zSecond);
        listenTo(first, heard);
        listenTo(second, heard);
        stage.press(0, Vec2(175, 175)); // inside both
        stage.move(0, Vec2(180, 180));
        stage.release(0, Vec2(180, 180));
        std::string top = c.top;
        EXPECT_EQ(heard, (Log{top + ":began", top + ":moved", top + ":ended"}));

        // Outside the top one, the other hears it.
        heard.clear();
        std::string other = top == "first" ? "second" : "first";
        // First spans 100 to 200 and second 150 to 250, so (240, 240) lies in second alone and
        // (110, 110) in first alone.
        Vec2 onlyOther = top == "first" ? Vec2(240, 240) : Vec2(110, 110);
        stage.tap(onlyOther);
        EXPECT_EQ(heard, (Log{other + ":began", other + ":ended"}));
        // The listeners write into this round's log, which ends with the round; nodes left in the
        // scene would also lie under the next case's touches.
        scene->removeAllChildren();
    }
}

TEST_F(Input, AClaimingListenerAloneGetsTheRestOfTheTouchAndNonSwallowingOnesLetItThrough) {
    Log heard;
    Node* below = box("below", Vec2(0, 0));
    Node* middle = box("middle", Vec2(0, 0));
    Node* top = box("top", Vec2(0, 0));
    listenTo(below, heard);
    listenTo(middle, heard, /*swallow=*/false);
    listenTo(top, heard, /*swallow=*/false, /*claim=*/false);
    // All three have the same place and z, so the one added last is asked first.
    stage.press(0, Vec2(50, 50));
    stage.move(0, Vec2(60, 60));
    stage.release(0, Vec2(60, 60));
    // Top hears the beginning but does not claim, so it gets no move or end. Middle claims without
    // swallowing, so below is still asked, and both claimers follow the touch to its end.
    EXPECT_EQ(heard, (Log{"top:began", "middle:began", "below:began", "middle:moved", "below:moved", "middle:ended",
                          "below:ended"}));

    // A cancelled touch ends as cancelled, for the claimers only.
    heard.clear();
    stage.press(0, Vec2(50, 50));
    stage.cancel(0, Vec2(50, 50));
    EXPECT_EQ(heard, (Log{"top:began", "middle:began", "below:began", "middle:cancelled", "below:cancelled"}));
    EXPECT_EQ(dispatcher().activeTouchCount(), 0u);
}

TEST_F(Input, AListenerOnANodeOffStageOrPausedHearsNothing) {
    Log heard;
    RefPtr<Node> gone = box("gone", Vec2(0, 0));
    Node* paused = box("paused", Vec2(200, 0));
    listenTo(gone.get(), heard);
    listenTo(paused, heard);
    // The RefPtr keeps the node alive once its parent lets go. No cleanup is asked for, so the
    // silence has to come from being off the stage.
    gone->removeFromParentAndCleanup(false);
    paused->pause();
    stage.tap(Vec2(50, 50));
    stage.tap(Vec2(250, 50));
    EXPECT_TRUE(heard.empty());
    // A node that never reached the stage cannot hear either.
    RefPtr<Node> loose = Probe::create("loose", nullptr);
    listenTo(loose.get(), heard);
    stage.tap(Vec2(50, 50));
    EXPECT_TRUE(heard.empty());

    paused->resume();
    stage.tap(Vec2(250, 50));
    EXPECT_EQ(heard, (Log{"paused:began", "paused:ended"}));
}

TEST_F(Input, SeveralFingersAreSeveralTouchesSoTwoSpritesDragAtOnce) {
    Node* a = box("a", Vec2(0, 0));
    Node* b = box("b", Vec2(300, 0));
    for (Node* n : {a, b}) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        // Claiming only inside its own box ties each finger to one node, although both listeners
        // swallow. The node is captured by copy because the loop variable is gone when the touch
        // arrives.
        l->onTouchBegan = [n](Touch* t, Event*) { return n->getBoundingBox().containsPoint(t->getLocation()); };
        l->onTouchMoved = [n](Touch* t, Event*) { n->setPosition(n->getPosition() + t->getDelta()); };
        dispatcher().addEventListenerWithSceneGraphPriority(l, n);
    }
    stage.press(1, Vec2(50, 50));
    stage.press(2, Vec2(350, 50));
    EXPECT_EQ(dispatcher().activeTouchCount(), 2u);
    for (int i = 1; i <= 10; ++i) {
        stage.move(1, Vec2(50, 50 + 10 * i));   // up
        stage.move(2, Vec2(350 + 5 * i, 50));   // right
        stage.frame();
    }
    stage.release(2, Vec2(400, 50));
    stage.move(1, Vec2(50, 200)); // the other finger goes on
    stage.release(1, Vec2(50, 200));
    // Finger 1 rises 10 × 10 in the loop and 50 more after finger 2 has lifted, 150 in all; finger
    // 2 moves 10 × 5 = 50 to the right, from 300 to 350.
    EXPECT_EQ(a->getPosition(), Vec2(0, 150));
    EXPECT_EQ(b->getPosition(), Vec2(350, 0));
}

TEST_F(Input, ListenersAddedOrRemovedDuringDispatchTakeEffectSafely) {
    Log heard;
    Node* below = box("below", Vec2(0, 0));
    Node* top = box("top", Vec2(0, 0));
    // The callback runs for both taps and removes this listener each time, so the reference held
    // here keeps the pointer valid for the second removal.
    RefPtr<EventListener> belowListener = listenTo(below, heard, false); // removed twice below
    Node* late = nullptr;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        heard.push_back("top:began");
        dispatcher().removeEventListener(belowListener.get()); // not asked any more, from this touch on
        if (!late) {
            late = box("late", Vec2(0, 0));
            listenTo(late, heard, false, false); // hears from the next touch on
        }
        // Not claiming lets the touch go on to the nodes underneath, so below stays silent only
        // because its listener was removed.
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l, top);
    stage.tap(Vec2(50, 50));
    EXPECT_EQ(heard, (Log{"top:began"}));

    heard.clear();
    stage.tap(Vec2(50, 50));
    // Late was added last at equal z, so it is now asked before top; it neither claims nor
    // swallows, and top still hears.
    EXPECT_EQ(heard, (Log{"late:began", "top:began"}));

    // A listener that removes itself and its node while handling the touch.
    heard.clear();
    auto* self = EventListenerTouchOneByOne::create();
    self->onTouchBegan = [&, self](Touch*, Event*) {
        heard.push_back("self:began");
        // The callback still uses its captures after this call, so the dispatcher must keep a
        // running listener alive until it returns.
        dispatcher().removeEventListener(self);
        scene->removeAllChildren();
        return true;
    };
    Node* host = box("host", Vec2(0, 0));
    dispatcher().addEventListenerWithSceneGraphPriority(self, host);
    stage.tap(Vec2(50, 50));
    stage.tap(Vec2(50, 50));
    // Late and top lie under the first tap too, but their nodes leave the stage before their turn
    // comes. The second tap finds the scene empty.
    EXPECT_EQ(heard, (Log{"self:began"}));
}

TEST_F(Input, BackKeyIsCodeSixOnRelease) {
    std::vector<int> released, pressed;
    auto* keys = EventListenerKeyboard::create();
    // Kept as plain integers, so that the number behind the key is checked and not just its name.
    keys->onKeyPressed = [&](KeyCode k, Event*) { pressed.push_back(int(k)); };
    keys->onKeyReleased = [&](KeyCode k, Event*) { released.push_back(int(k)); };
    dispatcher().addEventListenerWithSceneGraphPriority(keys, scene);
    stage.backKey();
    EXPECT_EQ(pressed, (std::vector<int>{6}));
    EXPECT_EQ(released, (std::vector<int>{6}));
}

TEST_F(Input, TheAccelerometerSwitchDecidesWhetherTiltsAreHeard) {
    std::vector<double> xs;
    dispatcher().addEventListenerWithSceneGraphPriority(
        EventListenerAcceleration::create([&](Acceleration* a, Event*) { xs.push_back(a->x); }), scene);
    Device::setAccelerometerEnabled(true);
    stage.tilt(0.5);
    Device::setAccelerometerEnabled(false);
    // A tilt while the switch is off is dropped, not kept for later: 0.7 does not turn up after
    // the switch is on again.
    stage.tilt(0.7);
    Device::setAccelerometerEnabled(true);
    stage.tilt(-0.25);
    Device::setAccelerometerEnabled(false);
    EXPECT_EQ(xs, (std::vector<double>{0.5, -0.25}));
}

TEST(NotificationCenter, PostsByNameWithTheObjectAndRemovesEveryObservationOfATarget) {
    NotificationCenter& centre = NotificationCenter::getInstance();
    // Only the addresses of these integers matter: they tell the centre whose observation is
    // whose.
    int first = 0, second = 0;
    std::vector<std::string> log;
    struct Payload : Ref {};
    RefPtr<Payload> payload = new Payload();
    // Gives up the reference that came with new, leaving the RefPtr as the only owner.
    payload->release();
    Ref* received = nullptr;
    centre.addObserver(&first, [&](Ref* o) { received = o; log.push_back("first:show"); }, "show");
    centre.addObserver(&first, [&](Ref*) { log.push_back("first:hide"); }, "hide");
    centre.addObserver(&second, [&](Ref*) { log.push_back("second:show"); }, "show");
    centre.postNotification("show", payload.get());
    EXPECT_EQ(received, payload.get());
    EXPECT_EQ(log, (std::vector<std::string>{"first:show", "second:show"}));

    // The result counts observations, not targets: first had one for "show" and one for "hide".
    EXPECT_EQ(centre.removeAllObservers(&first), 2);
    log.clear();
    centre.postNotification("show");
    centre.postNotification("hide");
    EXPECT_EQ(log, (std::vector<std::string>{"second:show"}));
    EXPECT_EQ(centre.removeAllObservers(&second), 1);
    EXPECT_EQ(centre.removeAllObservers(&second), 0);
}

TEST(NotificationCenter, ObserversRemovedWhilePostingAreNotCalled) {
    NotificationCenter& centre = NotificationCenter::getInstance();
    int a = 0, b = 0, c = 0;
    std::vector<std::string> log;
    centre.addObserver(&a, [&](Ref*) {
        log.push_back("a");
        // The lambda goes on to use centre and b after removing itself, so the centre must not
        // destroy a callback while it runs.
        centre.removeAllObservers(&a); // itself
        centre.removeObserver(&b, "go"); // one further down the list
    }, "go");
    centre.addObserver(&b, [&](Ref*) { log.push_back("b"); }, "go");
    centre.addObserver(&c, [&](Ref*) { log.push_back("c"); }, "go");
    centre.postNotification("go");
    centre.postNotification("go");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "c"}));
    EXPECT_EQ(centre.removeAllObservers(&a), 0);
    EXPECT_EQ(centre.removeAllObservers(&b), 0);
    // Besides proving that c was still registered, this empties the shared centre of a lambda
    // whose captured locals are about to go.
    EXPECT_EQ(centre.removeAllObservers(&c), 1);
}
