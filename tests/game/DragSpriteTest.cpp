// The draggable tool and the hint finger on a bare scene of the real game: claiming and
// swallowing, locks, both kinds of return home, and the interruptions that send tools home.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GameStage.h"
#include "nest/input/NotificationCenter.h"
#include "nest/input/Touch.h"
#include "nest/scene/Scene.h"
#include "widgets/DragSprite.h"
#include "widgets/TipFinger.h"

using nest::Vec2;

namespace {

// An owner that writes down every call, as "<phase> <ID>".
class Recorder : public DragSpriteDelegate {
public:
    void DragSpriteTouchBegin(nest::Touch*, nest::Node* s) override { note("begin", s); }
    void DragSpriteTouchMove(nest::Touch*, nest::Node* s) override { note("move", s); }
    void DragSpriteTouchEnd(nest::Touch*, nest::Node* s) override { note("end", s); }
    void DragSpriteTouchCancel(nest::Touch*, nest::Node* s) override { note("cancel", s); }
    void DragSpriteIdentityEnd(nest::Node* s) override { note("home", s); }
    std::vector<std::string> calls;

private:
    void note(const char* what, nest::Node* s) {
        calls.push_back(std::string(what) + " " + std::to_string(static_cast<DragSprite*>(s)->getID()));
    }
};

// Two 124 x 124 tools overlapping by 84 points; the second (ID 2) is drawn on top.
class DragSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = nest::Scene::create();
        nest::Director::getInstance().replaceScene(scene);
        below = make(1, Vec2(300, 300));
        above = make(2, Vec2(340, 300));
        stage.frame();
    }
    DragSprite* make(int id, Vec2 home) {
        DragSprite* s = DragSprite::create("icon_1.png");
        s->setID(id);
        s->setPosition(home);
        s->setIdentityPos(home);
        s->setDragSpriteDelegate(&owner);
        scene->addChild(s);
        return s;
    }
    GameStage stage;
    Recorder owner;
    nest::Scene* scene = nullptr;
    DragSprite* below = nullptr;
    DragSprite* above = nullptr;
};

using Calls = std::vector<std::string>;

} // namespace

TEST_F(DragSpriteTest, TopSpriteClaimsAndSwallowsWhatMissesPassesOn) {
    stage.press(0, Vec2(320, 300)); // over both
    stage.move(0, Vec2(370, 320));
    stage.release(0, Vec2(370, 320));
    EXPECT_EQ(owner.calls, (Calls{"begin 2", "move 2", "end 2"}));
    EXPECT_EQ(above->getPosition(), Vec2(390, 320)); // moved by the finger's movement
    EXPECT_EQ(below->getPosition(), Vec2(300, 300));

    owner.calls.clear();
    stage.press(0, Vec2(245, 300)); // only the lower one
    stage.release(0, Vec2(245, 300));
    stage.press(0, Vec2(700, 700)); // neither
    stage.move(0, Vec2(710, 700));
    stage.release(0, Vec2(710, 700));
    EXPECT_EQ(owner.calls, (Calls{"begin 1", "end 1"}));
}

TEST_F(DragSpriteTest, LockedSpriteNeitherMovesNorReports) {
    above->dragEnabled = false;
    stage.press(0, Vec2(320, 300)); // reaches the sprite below
    stage.move(0, Vec2(330, 300));
    stage.release(0, Vec2(330, 300));
    EXPECT_EQ(owner.calls, (Calls{"begin 1", "move 1", "end 1"}));
    EXPECT_EQ(above->getPosition(), Vec2(340, 300));

    // Locked in the middle of a drag: the rest of the touch goes unreported, also a cancel.
    owner.calls.clear();
    above->dragEnabled = true;
    stage.press(0, Vec2(380, 300));
    above->dragEnabled = false;
    stage.move(0, Vec2(400, 300));
    stage.cancel(0, Vec2(400, 300));
    EXPECT_EQ(owner.calls, (Calls{"begin 2"}));
    EXPECT_EQ(above->getPosition(), Vec2(340, 300));
}

TEST_F(DragSpriteTest, InstantReturnStopsFollowingButTheEndIsStillReported) {
    stage.press(0, Vec2(380, 300));
    stage.move(0, Vec2(480, 300));
    above->DragSpriteIdentity(false);
    EXPECT_EQ(above->getPosition(), Vec2(340, 300));
    stage.move(0, Vec2(500, 300));
    stage.release(0, Vec2(500, 300));
    EXPECT_EQ(above->getPosition(), Vec2(340, 300));
    EXPECT_EQ(owner.calls, (Calls{"begin 2", "move 2", "home 2", "end 2"}));
    EXPECT_TRUE(above->dragEnabled);

    // A home never given is (0, 0): the instant return stays put, the animated one goes there.
    DragSprite* homeless = DragSprite::create("icon_1.png");
    homeless->setID(3);
    homeless->setDragSpriteDelegate(&owner);
    homeless->setPosition(700, 500);
    scene->addChild(homeless);
    owner.calls.clear();
    homeless->DragSpriteIdentity(false);
    EXPECT_EQ(homeless->getPosition(), Vec2(700, 500));
    homeless->DragSpriteIdentity(true);
    stage.advance(0.6);
    EXPECT_TRUE(homeless->getPosition().fuzzyEquals(Vec2(0, 0), 0.01f));
    EXPECT_EQ(owner.calls, (Calls{"home 3", "home 3"}));
}

TEST_F(DragSpriteTest, AnimatedReturnOvershootsAndIgnoresTouchesOnTheWay) {
    stage.press(0, Vec2(380, 300));
    stage.move(0, Vec2(580, 300)); // dropped 200 to the right of home
    above->DragSpriteIdentity(true);
    stage.release(0, Vec2(580, 300)); // lifted while locked: not reported
    float lowest = 1e9f;
    for (int frame = 0; frame < 24; ++frame) {
        stage.frame();
        lowest = std::min(lowest, above->getPositionX());
        if (frame == 5) { // a new touch on the travelling sprite (clear of the one below)
            stage.press(1, nest::Stage::worldPosition(above) + Vec2(55, 0));
            stage.move(1, nest::Stage::worldPosition(above) + Vec2(65, 0));
            stage.release(1, nest::Stage::worldPosition(above) + Vec2(65, 0));
        }
        if (frame == 10) above->dragEnabled = false; // undone by the end of the return
    }
    EXPECT_LT(lowest, 340.0f - 1); // swung past home before settling
    EXPECT_FALSE(above->dragEnabled);
    stage.advance(0.2);
    EXPECT_TRUE(above->getPosition().fuzzyEquals(Vec2(340, 300), 0.01f));
    EXPECT_TRUE(above->dragEnabled);
    EXPECT_EQ(owner.calls, (Calls{"begin 2", "move 2", "home 2"}));
}

TEST_F(DragSpriteTest, WithIdentityDisabledNeitherReturnMovesOrReports) {
    above->identityEnabled = false;
    above->setPosition(600, 600);
    above->DragSpriteIdentity(false);
    above->DragSpriteIdentity(true);
    stage.advance(0.6);
    EXPECT_EQ(above->getPosition(), Vec2(600, 600));
    EXPECT_TRUE(above->dragEnabled);
    EXPECT_TRUE(owner.calls.empty());
}

TEST_F(DragSpriteTest, InterruptionsSendEverySpriteOnStageHomeAtOnce) {
    struct Case {
        const char* what;
        std::function<void(GameStage&)> interrupt;
    };
    const Case cases[] = {
        {"background", [](GameStage& s) { s.enterBackground(); }},
        {"interstitial", [](GameStage&) { nest::NotificationCenter::getInstance().postNotification("interstitialDidShow"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        below->setPosition(100, 100); // dropped and kept by its owner
        stage.press(0, Vec2(380, 300));
        stage.move(0, Vec2(600, 400));
        owner.calls.clear();
        c.interrupt(stage);
        EXPECT_EQ(below->getPosition(), Vec2(300, 300));
        EXPECT_EQ(above->getPosition(), Vec2(340, 300));
        EXPECT_EQ(owner.calls, (Calls{"home 1", "home 2"}));
        stage.enterForeground();
        stage.move(0, Vec2(650, 400)); // the held tool no longer follows
        stage.release(0, Vec2(650, 400));
        EXPECT_EQ(above->getPosition(), Vec2(340, 300));
    }
    // Off stage a sprite hears nothing.
    nest::RefPtr<DragSprite> kept(above);
    above->removeFromParent();
    owner.calls.clear();
    nest::NotificationCenter::getInstance().postNotification("interstitialDidShow");
    EXPECT_EQ(owner.calls, (Calls{"home 1"}));
}

TEST(TipFinger, SitsBesideTheParentsCentreByContentSizeAndBlinksUntilEnded) {
    GameStage stage;
    nest::Scene* scene = nest::Scene::create();
    nest::Director::getInstance().replaceScene(scene);
    stage.frame();
    nest::Sprite* button = nest::Sprite::create("icon_1.png"); // 124 x 124
    button->setScale(2);                                        // scales do not count
    scene->addChild(button);
    nest::Node* empty = nest::Node::create();
    scene->addChild(empty);

    TipFinger* finger = TipFinger::create(); // 130 x 130
    button->addChild(finger);
    TipFinger* other = TipFinger::create();
    empty->addChild(other);
    EXPECT_EQ(finger->getPosition(), Vec2(62 + 65, 62 - 65 + 20));
    EXPECT_EQ(other->getPosition(), Vec2(65, 20 - 65));

    // Each second: hidden for the first half, shown for the second, on and on.
    const bool shownAt[] = {false, true, false, true}; // 0.25 s, 0.75 s, 1.25 s, 1.75 s
    stage.advance(0.25);
    for (bool shown : shownAt) {
        EXPECT_EQ(finger->isVisible(), shown);
        stage.advance(0.5);
    }

    finger->endTipAnimation();
    EXPECT_EQ(button->getChildrenCount(), 0u);
    EXPECT_EQ(stage.findAll<TipFinger>().size(), 1u);
}
