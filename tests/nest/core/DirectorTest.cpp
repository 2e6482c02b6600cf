// The director's scene stack, the fade transition, and stopping / starting the animation
// when the game goes to the background and comes back.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "nest/actions/CompositeActions.h"
#include "nest/actions/InstantActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/runtime/TransitionScene.h"
#include "tests/nest/core/CoreStage.h"

using namespace nest;
using namespace nest::core_tests;

namespace {

// A scene that counts how many of its kind were destroyed and how many frames it animated.
class CountedScene : public Scene {
public:
    static inline int destroyed = 0;
    static CountedScene* create(const char* name) {
        auto* s = new CountedScene();
        s->init();
        s->setName(name);
        s->autorelease();
        // Animates every frame it is allowed to.
        s->runAction(RepeatForever::create(CallFunc::create([s] { ++s->framesAnimated; })));
        return s;
    }
    int framesAnimated = 0;

protected:
    ~CountedScene() override { ++destroyed; }
};

class Scenes : public ::testing::Test {
protected:
    Scenes() { CountedScene::destroyed = 0; }
    static Director& director() { return Director::getInstance(); }
    std::string running() const { return stage.runningScene() ? stage.runningScene()->getName() : "-"; }
    Stage stage;
};

} // namespace

TEST_F(Scenes, PushAndPopToTheBottomKeepTheBottomSceneAndReleaseTheOthers) {
    RefPtr<CountedScene> bottom = CountedScene::create("bottom");
    director().runWithScene(bottom.get());
    stage.frame();
    director().pushScene(CountedScene::create("middle"));
    stage.frame();
    director().pushScene(CountedScene::create("top"));
    stage.frame();
    EXPECT_EQ(running(), "top");
    EXPECT_EQ(director().getSceneStackDepth(), 3u);
    EXPECT_FALSE(bottom->isRunning()) << "a covered scene is off stage";
    int bottomFrames = bottom->framesAnimated;

    director().popToRootScene();
    stage.frame();
    EXPECT_EQ(running(), "bottom");
    EXPECT_EQ(director().getSceneStackDepth(), 1u);
    EXPECT_TRUE(bottom->isRunning());
    EXPECT_EQ(CountedScene::destroyed, 2);
    // The bottom scene picks up where it was: it did not animate while covered.
    EXPECT_EQ(bottom->framesAnimated, bottomFrames + 1);

    // Push then pop: back to the bottom, the popped scene released.
    director().pushScene(CountedScene::create("again"));
    stage.frame();
    director().popScene();
    stage.frame();
    EXPECT_EQ(running(), "bottom");
    EXPECT_EQ(CountedScene::destroyed, 3);
}

TEST_F(Scenes, ReplaceSwitchesAtOnceAndReleasesTheOldSceneAndEndStopsTheGame) {
    director().runWithScene(CountedScene::create("first"));
    stage.frame();
    director().replaceScene(CountedScene::create("second"));
    EXPECT_EQ(director().getSceneStackDepth(), 1u);
    stage.frame();
    EXPECT_EQ(running(), "second");
    EXPECT_EQ(CountedScene::destroyed, 1);

    director().end();
    EXPECT_TRUE(director().isEnded());
    unsigned long frames = director().getTotalFrames();
    stage.frame();
    EXPECT_EQ(director().getTotalFrames(), frames);
}

TEST_F(Scenes, FadeRunsBothScenesBlocksInputAndReleasesTheOutgoingOneAtTheEnd) {
    RefPtr<CountedScene> root = CountedScene::create("root");
    director().runWithScene(root.get());
    stage.frame();
    CountedScene* outgoing = CountedScene::create("outgoing"); // not owned: the stack holds it
    director().pushScene(outgoing);
    stage.frame();
    RefPtr<CountedScene> incoming = CountedScene::create("incoming");
    std::vector<std::string> heard;
    for (Scene* s : {static_cast<Scene*>(outgoing), static_cast<Scene*>(incoming.get())}) {
        Node* pad = Probe::create(s->getName().c_str(), nullptr, Size(1024, 768));
        s->addChild(pad);
        listenTo(pad, heard);
    }
    stage.press(0, Vec2(10, 10)); // held on the outgoing scene when the fade starts

    director().replaceScene(TransitionFade::create(1.0f, incoming.get()));
    stage.frame();
    auto* fade = dynamic_cast<TransitionFade*>(stage.runningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(director().isInTransition());
    EXPECT_TRUE(incoming->isRunning()) << "the incoming scene is on stage from the start";
    EXPECT_TRUE(outgoing->isRunning());
    EXPECT_EQ(heard, (std::vector<std::string>{"outgoing:began", "outgoing:cancelled"}));
    EXPECT_EQ(director().getSceneStackDepth(), 2u);

    int outgoingFrames = outgoing->framesAnimated, incomingFrames = incoming->framesAnimated;
    heard.clear();
    stage.tap(Vec2(20, 20));
    stage.key(KeyCode::KEY_BACK);
    stage.advance(0.4);
    EXPECT_TRUE(heard.empty()) << "no input while the fade runs";
    EXPECT_EQ(outgoing->framesAnimated, outgoingFrames + 26) << "the outgoing scene keeps animating";
    EXPECT_LT(fade->getOverlayOpacity(), 255);
    EXPECT_GT(fade->getOverlayOpacity(), 200);
    EXPECT_EQ(incoming->framesAnimated, incomingFrames + 26);
    stage.advance(0.05); // the 30th frame of 60
    EXPECT_EQ(fade->getOverlayOpacity(), 255) << "black half way";
    EXPECT_EQ(CountedScene::destroyed, 0);

    stage.advance(0.5);
    EXPECT_EQ(running(), "incoming");
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(CountedScene::destroyed, 1) << "the outgoing scene is released";
    EXPECT_EQ(director().getSceneStackDepth(), 2u);
    EXPECT_FALSE(root->isRunning());

    stage.tap(Vec2(20, 20));
    EXPECT_EQ(heard, (std::vector<std::string>{"incoming:began", "incoming:ended"}));

    // The root is still under it.
    director().popScene();
    stage.frame();
    EXPECT_EQ(running(), "root");
}

TEST_F(Scenes, StoppedAnimationHaltsSteppingAndStartingResumesWithoutATimeJump) {
    RefPtr<CountedScene> scene = CountedScene::create("scene");
    Node* walker = Node::create();
    scene->addChild(walker);
    walker->runAction(MoveBy::create(10, Vec2(600, 0))); // 1 unit per frame
    director().runWithScene(scene.get());
    stage.advance(0.5);
    EXPECT_NEAR(walker->getPositionX(), 30, 1e-3);
    double time = stage.time();
    int frames = scene->framesAnimated;

    stage.enterBackground();
    EXPECT_FALSE(director().isAnimating());
    director().step(3.0f); // a long time passes in the background
    director().step(3.0f);
    EXPECT_EQ(stage.time(), time);
    EXPECT_EQ(scene->framesAnimated, frames);
    EXPECT_NEAR(walker->getPositionX(), 30, 1e-3);

    stage.enterForeground();
    director().step(3.0f); // the first frame back is measured across the pause: it is clamped
    EXPECT_NEAR(stage.time() - time, Stage::kFrame, 1e-6);
    EXPECT_NEAR(walker->getPositionX(), 31, 1e-3);
    EXPECT_EQ(scene->framesAnimated, frames + 1);
}

// A window that skips unchanged frames still draws whatever may have changed.
TEST_F(Scenes, SkippingUnchangedFramesDrawsOnlyWhenSomethingMayHaveChanged) {
    Scene* still = Scene::create();
    director().runWithScene(still);
    director().setSkipUnchangedFrames(true);
    auto drawnOver = [&](int frames) {
        int drawn = 0;
        for (int i = 0; i < frames; ++i) {
            stage.frame();
            drawn += director().wasFrameDrawn();
        }
        return drawn;
    };
    EXPECT_EQ(drawnOver(1), 1);          // a new scene
    EXPECT_EQ(drawnOver(5), 0);          // nothing moves
    director().setNeedsRedraw();         // input, a resize
    EXPECT_EQ(drawnOver(5), 1);
    still->addChild(Node::create());     // the graph changed
    EXPECT_EQ(drawnOver(5), 1);
    still->runAction(DelayTime::create(0.05f)); // three frames of an action, the last one included
    EXPECT_EQ(drawnOver(10), 3);
    EXPECT_EQ(drawnOver(16), 1);         // the quarter-second safety net
    director().setSkipUnchangedFrames(false);
    EXPECT_EQ(drawnOver(3), 3);
}

// The step observer runs with every step that runs (not in the background) and, unlike a timer,
// keeps no still screen drawing.
TEST_F(Scenes, TheStepObserverSeesRunningStepsOnlyAndDrawsNothing) {
    director().runWithScene(Scene::create());
    director().setSkipUnchangedFrames(true);
    stage.frame();
    double observed = 0;
    int drawn = 0;
    director().setStepObserver([&](float dt) { observed += dt; });
    for (int i = 0; i < 6; ++i) {
        stage.frame();
        drawn += director().wasFrameDrawn();
    }
    EXPECT_NEAR(observed, 6 * Stage::kFrame, 1e-6);
    EXPECT_EQ(drawn, 0);
    stage.enterBackground();
    director().step(3.0f);
    EXPECT_NEAR(observed, 6 * Stage::kFrame, 1e-6);
    stage.enterForeground();
    director().reset();
    director().runWithScene(Scene::create());
    stage.frame();
    EXPECT_NEAR(observed, 6 * Stage::kFrame, 1e-6) << "a reset removes it";
}
