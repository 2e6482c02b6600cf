// Room 3, the nursery, played headless on the real game the way a child plays it: the dirty
// diaper dragged into the hand, the wipe rubbed on the bottom, the fresh diaper dropped and
// tapped shut, the milk made on the table, the bottle held to the mouth, a song started, the
// light switched off and the device tilted thirty times; for one baby and for twins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "DrawOrder.h"
#include "GameStage.h"
#include "ScreenBoxes.h"
#include "game/EatMusicPlayer.h"
#include "nest/audio/RecordingAudioBackend.h"
#include "nest/io/Settings.h"
#include "nest/runtime/Device.h"
#include "nest/scene/Sprite.h"
#include "nursery/BabyOnBed.h"
#include "nursery/CareScene.h"
#include "nursery/TableWithFood.h"
#include "widgets/DragSprite.h"
#include "widgets/SpriteButton.h"

using nest::Vec2;

namespace {

struct Family {
    int mother;
    bool twins;
    int first, second; // 1 = boy, 0 = girl
};

const nest::Vec2 kBottom(241, 239); // the diaper's place in the cot

class NurseryTest : public ::testing::Test {
protected:
    explicit NurseryTest(nest::Size screen = {1024, 768}) : stage(GameStage::Setup{screen, 1, ""}) {}
    ~NurseryTest() override { nest::Device::setAccelerometerEnabled(false); }

    // Home → Start → the mother → room 3 (opened beforehand), the family set as if drawn.
    void enter(Family family) {
        stage.enterRoom(3, family.mother, family.twins, family.first, family.second);
        ASSERT_EQ(stage.contentName(), "CareScene");
        scene = static_cast<CareScene*>(stage.content());
        stage.advance(0.4); // the title has landed: the babies are on their way in
        stage.audio().clearRecords();
    }

    static Vec2 world(const nest::Node* node) { return nest::Stage::worldPosition(node); }
    static Vec2 onBaby(BabyOnBed* b, Vec2 cotPoint) { return b->convertToWorldSpace(cotPoint); }

    // Steps frames until the condition holds (true) or the time is up (false).
    bool waitFor(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            stage.frame();
        }
        return done();
    }
    // A finger moves from its current place through the points, 8 points a frame.
    Vec2 slide(int finger, Vec2 from, std::initializer_list<Vec2> points) {
        for (Vec2 to : points) {
            int steps = std::max(1, int(std::ceil(from.distance(to) / 8)));
            for (int i = 1; i <= steps; ++i) {
                stage.move(finger, from + (to - from) * (float(i) / float(steps)));
                stage.frame();
            }
            from = to;
        }
        return from;
    }
    // Picks the node up and drops it so that its anchor lands on `to`.
    void dragTo(nest::Node* node, Vec2 to, int finger = 0) {
        Vec2 from = world(node);
        stage.press(finger, from);
        stage.frame();
        Vec2 at = slide(finger, from, {to});
        stage.release(finger, at);
        stage.frame();
    }
    int played(const std::string& file) const {
        return stage.audio().timesPlayed(file);
    }
    bool looping(const std::string& file) const {
        return stage.audio().isLooping(file);
    }
    std::vector<BabyOnBed*> babies() const {
        std::vector<BabyOnBed*> out{scene->getBaby()};
        if (scene->getSecondBaby()) out.push_back(scene->getSecondBaby());
        return out;
    }
    bool handIdle() const { return !scene->getHand()->getActionByTag(CareScene::kHandSlideTag) && scene->getHand()->getNumberOfRunningActions() == 0; }

    // ------------------------------------------------------------ the chain, step by step
    void dirtyDiaperIntoHand(BabyOnBed* b) {
        ASSERT_TRUE(waitFor([&] { return b->getDiaper() && b->getDiaper()->dragEnabled && handIdle() && world(scene->getHand()).x > 0; }, 12));
        int trash = played("trash.mp3");
        dragTo(b->getDiaper(), world(scene->getHand()));
        EXPECT_EQ(played("trash.mp3"), trash + 1);
        EXPECT_EQ(b->getDiaper()->getParent(), scene->getHand());
    }
    void wipeBottom(BabyOnBed* b) {
        ASSERT_TRUE(waitFor([&] { return scene->getWipe() && scene->getWipe()->dragEnabled && handIdle(); }, 4));
        DragSprite* wipe = scene->getWipe();
        Vec2 from = world(wipe);
        stage.press(0, from);
        stage.frame();
        Vec2 at = slide(0, from, {onBaby(b, kBottom)});
        // The rub starts as soon as the wipe reaches the stain, before it is let go.
        EXPECT_TRUE(looping("throw.mp3"));
        EXPECT_FALSE(wipe->isVisible());
        stage.release(0, at);
        stage.advance(2.1);
        EXPECT_FALSE(looping("throw.mp3"));
        EXPECT_TRUE(b->bottomCleaned);
    }
    void freshDiaperOn(BabyOnBed* b) {
        ASSERT_TRUE(waitFor([&] { return scene->getFreshDiaper() && scene->getFreshDiaper()->dragEnabled && handIdle(); }, 4));
        dragTo(scene->getFreshDiaper(), onBaby(b, kBottom));
        ASSERT_TRUE(b->newDiaperOn);
        EXPECT_EQ(b->getNewDiaper()->getPictureName(), "diaper_1.png");
    }
    void foldShut(BabyOnBed* b) {
        for (int i = 0; i < 3; ++i) stage.tap(world(b->getBody()));
        EXPECT_EQ(b->getNewDiaper()->getPictureName(), "diaper_4.png");
    }

    // One baby's whole diaper task, then the milk table comes; false if it never does.
    bool changedUntilTheMilkTable(BabyOnBed* b) {
        dirtyDiaperIntoHand(b);
        wipeBottom(b);
        freshDiaperOn(b);
        foldShut(b);
        return !::testing::Test::HasFatalFailure() && waitFor([&] { return table() != nullptr; }, 8);
    }

    TableWithFood* table() const { return scene->getMilkTable(); }
    void pourWater(int i) {
        const auto& bottle = table()->bottle(i);
        ASSERT_TRUE(waitFor([&] { return table()->getJug()->dragEnabled; }, 6));
        dragTo(table()->getJug(), world(bottle.bottleBack.get()));
        EXPECT_TRUE(looping("add_water.mp3"));
        stage.advance(4.1);
        EXPECT_TRUE(bottle.hasWater);
    }
    // The ladle's centre for its bowl (a quarter of its width left of the centre) to be at p.
    Vec2 ladleFor(Vec2 bowl) const { return bowl + Vec2(table()->getLadle()->getContentSize().width / 4, 0); }
    void scoop(int i) {
        const auto& bottle = table()->bottle(i);
        int before = bottle.scoops;
        ASSERT_TRUE(waitFor([&] { return table()->getLadle()->dragEnabled; }, 3));
        DragSprite* ladle = table()->getLadle();
        Vec2 from = world(ladle);
        Vec2 tin = ladleFor(table()->getTin()->convertToWorldSpace(Vec2(82, 180)));
        Vec2 mouth = ladleFor(bottle.bottleFront->convertToWorldSpace(Vec2(62, 225)));
        stage.press(0, from);
        stage.frame();
        Vec2 at = slide(0, from, {tin, Vec2(tin.x, mouth.y + 90)});
        EXPECT_TRUE(table()->ladleHasPowder());
        at = slide(0, at, {Vec2(mouth.x, mouth.y + 90), mouth});
        EXPECT_TRUE(looping("add_powder.mp3"));
        stage.release(0, at);
        stage.advance(2.1);
        EXPECT_EQ(bottle.scoops, before + 1);
    }
    void shake(int i) { stage.tap(world(table()->bottle(i).bottleLid)); }

    // Holds a bottle so that its teat corner sits in the middle of the mouth area for 7 s.
    void feed(DragSprite* bottle, nest::Rect mouth, bool mirrored, double seconds = 7.2, int finger = 0) {
        nest::Size size = bottle->getContentSize();
        Vec2 teatOffset(mirrored ? size.width / 2 : -size.width / 2, size.height / 2);
        Vec2 target = Vec2(mouth.getMidX(), mouth.getMidY()) - teatOffset;
        Vec2 from = world(bottle);
        stage.press(finger, from);
        stage.frame();
        Vec2 at = slide(finger, from, {from + (target - bottle->getPosition())});
        for (int i = 0; i < int(seconds * 60); ++i) {
            stage.move(finger, at + Vec2(float(std::sin(i * 0.2) * 4), 0)); // a little wobble
            stage.frame();
        }
        stage.release(finger, at);
        stage.frame();
    }
    void rock(int swings) {
        for (int i = 0; i < swings; ++i) {
            stage.tilt(i % 2 ? -0.8 : 0.8);
            stage.advance(0.45);
        }
    }

    // The whole room, as a child plays it.
    void playThrough() {
        auto all = babies();
        for (BabyOnBed* b : all) dirtyDiaperIntoHand(b);
        wipeBottom(all.front());
        if (all.size() > 1) wipeBottom(all.back());
        // The twins' fresh diapers go to whichever baby they are dropped on: the second first.
        for (auto it = all.rbegin(); it != all.rend(); ++it) freshDiaperOn(*it);
        ASSERT_TRUE(waitFor([&] { return handIdle(); }, 3));
        EXPECT_LT(world(scene->getHand()).x, 0) << "the hand stays away when the diapers are done";
        for (BabyOnBed* b : all) foldShut(b);

        ASSERT_TRUE(waitFor([&] { return table() != nullptr; }, 8)) << "the milk table comes when every baby is hungry";
        stage.advance(0.5);
        for (BabyOnBed* b : all) EXPECT_TRUE(b->crying);
        const int bottles = table()->bottleCount();
        ASSERT_EQ(bottles, int(all.size()));
        // Bottle 1 takes water first, bottle 2 powder first.
        pourWater(0);
        for (int k = 0; k < 3; ++k) scoop(0);
        if (bottles > 1) {
            for (int k = 0; k < 3; ++k) scoop(1);
            pourWater(1);
        }
        EXPECT_FALSE(table()->getLadle()->dragEnabled) << "every bottle has its three scoops";
        EXPECT_FALSE(table()->getJug()->dragEnabled) << "every bottle has its water";
        for (int i = 0; i < bottles; ++i) shake(i);
        EXPECT_TRUE(looping("stir.mp3"));
        ASSERT_TRUE(waitFor([&] { return scene->getBottle() != nullptr; }, 5));
        EXPECT_FALSE(looping("stir.mp3"));

        feed(scene->getBottle(), scene->getMouthArea(), true);
        EXPECT_FALSE(scene->getBottle()) << "the first bottle has been drunk";
        EXPECT_TRUE(all.front()->hasDrunk);
        if (all.size() > 1) {
            stage.advance(5.5);
            EXPECT_FALSE(scene->getMusicButton()) << "nothing more until the second twin has drunk";
            feed(scene->getSecondBottle(), scene->getSecondMouthArea(), false);
            EXPECT_FALSE(scene->getSecondBottle());
        }

        ASSERT_TRUE(waitFor([&] { return scene->getMusicButton() && scene->getMusicButton()->getNumberOfRunningActions() == 0; }, 6.5));
        stage.advance(0.2);
        EXPECT_TRUE(looping("baby_cry.mp3")) << "crying again";
        stage.tap(world(scene->getMusicButton()));
        ASSERT_TRUE(scene->getMusicPlayer());
        // The open player leaves its button in sight.
        auto onScreen = [](nest::Node* n) {
            return n->getParent()->getNodeToWorldTransform().apply(n->getBoundingBox());
        };
        EXPECT_FALSE(onScreen(scene->getMusicPlayer()).intersectsRect(onScreen(scene->getMusicButton())));
        stage.tap(world(scene->getMusicPlayer()->getChildByTag(EatMusicPlayer::kPlayTag)));
        EXPECT_TRUE(scene->getMusicPlayer()->isPlayingSong());
        stage.frame();
        EXPECT_FALSE(looping("baby_cry.mp3")) << "the lullaby calms the babies";

        EXPECT_TRUE(scene->isLightOn());
        stage.tap(world(scene->getLightSwitch()));
        EXPECT_FALSE(scene->isLightOn());
        ASSERT_TRUE(scene->getDarkOverlay());
        EXPECT_TRUE(stage.findByTag(CareScene::kRockPromptTag));
        // In the dark, the prompt and the open player stay bright, in front of the overlay.
        EXPECT_TRUE(drawing::drawnInFrontOf(scene, stage.findByTag(CareScene::kRockPromptTag), scene->getDarkOverlay()));
        EXPECT_TRUE(drawing::drawnInFrontOf(scene, scene->getMusicPlayer(), scene->getDarkOverlay()));
        stage.tap(world(scene->getLightSwitch()));
        EXPECT_FALSE(scene->isLightOn()) << "the switch is dead once the hint has been followed";
        stage.advance(2.1);
        EXPECT_TRUE(nest::Device::isAccelerometerEnabled());
        rock(30);
        EXPECT_FALSE(stage.findByTag(CareScene::kRockPromptTag));
        for (BabyOnBed* b : all) {
            EXPECT_EQ(b->getRockCount(), 30);
            EXPECT_FLOAT_EQ(b->getRotation(), 0);
        }
        EXPECT_EQ(played("complete.mp3"), int(all.size()));
        EXPECT_TRUE(stage.findByTag(BabyOnBed::kBannerTag));

        stage.tapNext();
        stage.settle();
        EXPECT_EQ(stage.contentName(), "RoomChooseScene");
        EXPECT_TRUE(stage.audio().playingLoops().empty());
        EXPECT_TRUE(stage.failedLookups().empty());
    }

    GameStage stage;
    CareScene* scene = nullptr;
};

TEST_F(NurseryTest, OneBabyFromTheDiaperToSleep) {
    enter({1, false, 1, 0});
    BabyOnBed* baby = scene->getBaby();
    ASSERT_TRUE(baby);
    EXPECT_EQ(baby->getPictureName(), "boy_bed.png");
    stage.advance(2.1); // slid in
    ASSERT_TRUE(baby->getHead());
    EXPECT_EQ(baby->getHead()->getPictureName(), "baby1_boy_common.png");
    EXPECT_NEAR(world(baby).x, GameStage::design(520, 350).x, 0.5);
    // The mouth area is on the baby's mouth.
    EXPECT_TRUE(nest::Rect(GameStage::design(495, 430).x, GameStage::design(495, 430).y, 50, 30)
                    .containsPoint(onBaby(baby, Vec2(250, 550 - 78))));
    playThrough();
}

struct TwinsCase {
    int mother;
    int first, second;
};

class NurseryTwinsTest : public NurseryTest, public ::testing::WithParamInterface<TwinsCase> {};

TEST_P(NurseryTwinsTest, BothBabiesThroughEveryTask) {
    const TwinsCase c = GetParam();
    enter({c.mother, true, c.first, c.second});
    ASSERT_TRUE(scene->getSecondBaby());
    const char* gender[] = {"girl", "boy"};
    EXPECT_EQ(scene->getBaby()->getPictureName(), std::string(gender[c.first]) + "_bed.png");
    EXPECT_EQ(scene->getSecondBaby()->getPictureName(), std::string(gender[c.second]) + "_bed.png");
    playThrough();
}

INSTANTIATE_TEST_SUITE_P(Families, NurseryTwinsTest,
                         ::testing::Values(TwinsCase{0, 1, 0}, TwinsCase{2, 0, 0}, TwinsCase{1, 1, 1}));

namespace {
// The light switch hangs whole on the wall, clear of the cots and of Home.
void expectSwitchClear(CareScene* scene) {
    const nest::Rect plate = screen::boxOf(scene->getLightSwitch()->getParent());
    EXPECT_TRUE(screen::within(plate, screen::visible()));
    const nest::Rect home(GameStage::design(957, 700, true, false, false, true) - Vec2(50, 50), nest::Size(100, 100));
    EXPECT_FALSE(plate.intersectsRect(home));
    // The cot pictures leave 33 clear at their sides and 7 at the top.
    for (BabyOnBed* cot : {scene->getBaby(), scene->getSecondBaby()}) {
        if (!cot) continue;
        nest::Rect box = screen::boxOf(cot);
        nest::Rect painted(box.getMinX() + 33, box.getMinY(), box.size.width - 66, box.size.height - 7);
        EXPECT_FALSE(plate.intersectsRect(painted));
    }
}
} // namespace

TEST_F(NurseryTest, TheLightSwitchOfOneBabyHangsClearOfTheCot) {
    enter({0, false, 0, 1});
    stage.advance(4); // the cot has landed
    expectSwitchClear(scene);
}

TEST_F(NurseryTest, TheTwinsLightSwitchHangsClearOfBothCots) {
    enter({0, true, 0, 1});
    stage.advance(4);
    expectSwitchClear(scene);
}

TEST_F(NurseryTest, TwinsHandComesBackEmptyForTheSecondDiaper) {
    enter({0, true, 0, 1});
    BabyOnBed* first = scene->getBaby();
    BabyOnBed* second = scene->getSecondBaby();
    dirtyDiaperIntoHand(first);
    // While the hand carries one diaper, the other one goes back to its baby.
    int trash = played("trash.mp3");
    dragTo(second->getDiaper(), world(scene->getHand()));
    EXPECT_EQ(played("trash.mp3"), trash);
    EXPECT_EQ(second->getDiaper()->getParent(), second);
    ASSERT_TRUE(waitFor([&] { return handIdle(); }, 3));
    stage.advance(0.1);
    ASSERT_TRUE(waitFor([&] { return handIdle(); }, 3));
    EXPECT_GT(world(scene->getHand()).x, 0);
    EXPECT_EQ(scene->getHand()->getChildrenCount(), 0u) << "empty, for the other diaper";
    EXPECT_FALSE(first->dirtyDiaperOn);
    dirtyDiaperIntoHand(second);
    ASSERT_TRUE(waitFor([&] { return scene->getWipe() != nullptr; }, 3));
    // One wipe for both bottoms; the hand stays until both are clean.
    wipeBottom(second);
    EXPECT_TRUE(scene->getWipe() && scene->getWipe()->dragEnabled);
    wipeBottom(first);
    freshDiaperOn(first);
    freshDiaperOn(second);
    ASSERT_TRUE(waitFor([&] { return handIdle(); }, 3));
    EXPECT_EQ(scene->getHand()->getChildrenCount(), 0u);
    // The first baby closed and woken alone only cries: the table waits for the second.
    foldShut(first);
    stage.advance(7.5);
    EXPECT_TRUE(first->crying);
    EXPECT_FALSE(scene->getMilkTable());
    foldShut(second);
    stage.advance(7.5);
    EXPECT_TRUE(scene->getMilkTable());
}

TEST_F(NurseryTest, DiaperDroppedIntoTheArrivingHandIsCarriedAwayOnceItIsIn) {
    enter({0, false, 0, 0});
    BabyOnBed* baby = scene->getBaby();
    ASSERT_TRUE(waitFor([&] { return baby->getDiaper() && baby->getDiaper()->dragEnabled; }, 12));
    ASSERT_TRUE(scene->getHand()->getActionByTag(CareScene::kHandSlideTag)) << "the hand is on its way in";
    Vec2 from = world(baby->getDiaper());
    stage.press(0, from);
    stage.frame();
    for (int i = 1; i <= 6; ++i) { // a quick flick to the moving hand
        stage.move(0, from + (world(scene->getHand()) - from) * (float(i) / 6));
        stage.frame();
    }
    stage.move(0, world(scene->getHand()));
    stage.release(0, world(scene->getHand()));
    stage.frame();
    ASSERT_EQ(baby->getDiaper()->getParent(), scene->getHand()) << "dropped while the hand still moved";
    ASSERT_TRUE(scene->getHand()->getActionByTag(CareScene::kHandSlideTag));
    // Once in, the hand leaves with it and comes back with the wipe.
    ASSERT_TRUE(waitFor([&] { return scene->getWipe() && scene->getWipe()->dragEnabled; }, 3.5));
    EXPECT_FALSE(baby->dirtyDiaperOn);
    wipeBottom(baby);
}

TEST_F(NurseryTest, MisplacedToolsJumpHome) {
    enter({0, false, 1, 0});
    BabyOnBed* baby = scene->getBaby();
    ASSERT_TRUE(waitFor([&] { return baby->getDiaper() && baby->getDiaper()->dragEnabled && handIdle() && world(scene->getHand()).x > 0; }, 12));
    // The dirty diaper dropped beside the hand goes back to the baby.
    dragTo(baby->getDiaper(), GameStage::design(700, 650));
    EXPECT_EQ(baby->getDiaper()->getParent(), baby);
    EXPECT_EQ(baby->getDiaper()->getPosition(), kBottom);
    // Put away in the middle of a drag, the lifted diaper goes back into the cot, not to the
    // cot's point in the room.
    Vec2 from = world(baby->getDiaper());
    stage.press(0, from);
    stage.frame();
    Vec2 at = slide(0, from, {GameStage::design(700, 500)});
    EXPECT_EQ(baby->getDiaper()->getParent(), scene);
    stage.enterBackground();
    stage.cancel(0, at);
    stage.enterForeground();
    stage.frame();
    EXPECT_EQ(baby->getDiaper()->getParent(), baby);
    EXPECT_EQ(baby->getDiaper()->getPosition(), kBottom);
    dirtyDiaperIntoHand(baby);
    ASSERT_TRUE(waitFor([&] { return scene->getWipe() && scene->getWipe()->dragEnabled && handIdle(); }, 4));
    Vec2 home = scene->getWipe()->getPosition();
    dragTo(scene->getWipe(), GameStage::design(800, 600));
    EXPECT_EQ(scene->getWipe()->getPosition(), home);
    EXPECT_FALSE(baby->bottomCleaned);
    EXPECT_EQ(played("throw.mp3"), 0);
}

TEST_F(NurseryTest, LightTogglesForFunButNotWhileTheMilkIsMade) {
    enter({0, false, 0, 0});
    stage.advance(4);
    stage.tap(world(scene->getLightSwitch()));
    EXPECT_FALSE(scene->isLightOn());
    EXPECT_EQ(scene->getLightSwitch()->getPictureName(), "switch_off.png");
    EXPECT_FALSE(stage.findByTag(CareScene::kRockPromptTag)) << "no prompt before the music";
    stage.tap(world(scene->getLightSwitch()));
    EXPECT_TRUE(scene->isLightOn());
    EXPECT_FALSE(scene->getDarkOverlay());
    BabyOnBed* baby = scene->getBaby();
    ASSERT_TRUE(changedUntilTheMilkTable(baby));
    stage.tap(world(scene->getLightSwitch()));
    EXPECT_TRUE(scene->isLightOn()) << "locked under the milk table";
}

// Next in the middle of a drink, and in the middle of a swing, leaves at once and silences it.
TEST_F(NurseryTest, NextInTheMiddleOfADrinkOrASwingStopsEverything) {
    enter({2, false, 0, 0});
    BabyOnBed* baby = scene->getBaby();
    ASSERT_TRUE(changedUntilTheMilkTable(baby));
    for (int k = 0; k < 3; ++k) scoop(0);
    pourWater(0);
    shake(0);
    ASSERT_TRUE(waitFor([&] { return scene->getBottle() != nullptr; }, 5));

    // Hold the bottle at the mouth with one finger and press Next with another after 3 s.
    DragSprite* bottle = scene->getBottle();
    nest::Size size = bottle->getContentSize();
    nest::Rect mouth = scene->getMouthArea();
    Vec2 target = Vec2(mouth.getMidX(), mouth.getMidY()) - Vec2(size.width / 2, size.height / 2);
    Vec2 from = world(bottle);
    stage.press(1, from);
    stage.frame();
    slide(1, from, {from + (target - bottle->getPosition())});
    stage.advance(3);
    ASSERT_TRUE(baby->getChildByTag(BabyOnBed::kHeartBarTag));
    ASSERT_TRUE(looping("mom_drink.mp3"));
    stage.tapNext();
    EXPECT_TRUE(stage.audio().playingLoops().empty());
    stage.advance(0.5);
    EXPECT_TRUE(stage.audio().playingLoops().empty()) << "nothing starts again during the fade";
    EXPECT_FALSE(baby->getChildByTag(BabyOnBed::kHeartBarTag));
    stage.settle();
    EXPECT_EQ(stage.contentName(), "RoomChooseScene");
}

TEST_F(NurseryTest, NextInTheMiddleOfASwingStopsTheCot) {
    enter({0, false, 1, 0});
    stage.advance(5); // the babies are in and listening
    // A room already dark when the song starts shows the prompt at once; rocking is on 2 s later.
    stage.tap(world(scene->getLightSwitch()));
    scene->beginPlayMusicCallback();
    EXPECT_TRUE(stage.findByTag(CareScene::kRockPromptTag));
    stage.advance(2.1);
    ASSERT_TRUE(nest::Device::isAccelerometerEnabled());
    BabyOnBed* baby = scene->getBaby();
    stage.tilt(1);
    stage.advance(0.1);
    float mid = baby->getRotation();
    ASSERT_GT(mid, 0);
    stage.tapNext();
    stage.frame();
    float stopped = baby->getRotation();
    EXPECT_LT(stopped, 20.0f);
    stage.advance(0.3);
    EXPECT_FLOAT_EQ(baby->getRotation(), stopped) << "the swing stops with the room";
    EXPECT_EQ(baby->getRockCount(), 0);
    stage.settle();
    EXPECT_EQ(stage.contentName(), "RoomChooseScene");
    EXPECT_TRUE(stage.audio().playingLoops().empty());
}

// Sent home in the middle of a pour (the game went to the background) and dragged straight back
// to the mouth: the pour under way finishes alone, no second powder loop starts beside it.
TEST_F(NurseryTest, NoPowderLoopOutlivesItsPour) {
    enter({1, false, 0, 0});
    ASSERT_TRUE(changedUntilTheMilkTable(scene->getBaby()));
    const auto& bottle = table()->bottle(0);
    ASSERT_TRUE(waitFor([&] { return table()->getLadle()->dragEnabled; }, 3));
    DragSprite* ladle = table()->getLadle();
    Vec2 tin = ladleFor(table()->getTin()->convertToWorldSpace(Vec2(82, 180)));
    Vec2 mouth = ladleFor(bottle.bottleFront->convertToWorldSpace(Vec2(62, 225)));
    Vec2 from = world(ladle);
    stage.press(0, from);
    stage.frame();
    Vec2 at = slide(0, from, {tin, Vec2(tin.x, mouth.y + 90), Vec2(mouth.x, mouth.y + 90), mouth});
    ASSERT_TRUE(looping("add_powder.mp3"));
    stage.advance(0.5);
    stage.enterBackground();
    stage.cancel(0, at);
    stage.enterForeground();
    stage.frame();
    // Straight back to the mouth while the first pour still runs.
    from = world(ladle);
    stage.press(1, from);
    stage.frame();
    at = slide(1, from, {Vec2(mouth.x, mouth.y + 90), mouth});
    stage.release(1, at);
    stage.frame();
    int loops = 0;
    for (const std::string& name : stage.audio().playingLoops()) loops += name == "add_powder.mp3";
    EXPECT_LE(loops, 1) << "one pour, one loop";
    stage.advance(2.5);
    EXPECT_FALSE(looping("add_powder.mp3")) << "the loop ends with its pour";
    EXPECT_EQ(bottle.scoops, 1);
    EXPECT_TRUE(ladle->dragEnabled) << "the ladle is free again for the next scoop";
    scoop(0);
    stage.advance(3);
    EXPECT_EQ(bottle.scoops, 2);
    EXPECT_FALSE(looping("add_powder.mp3"));
}

// The room at the other screen shapes: the hand keeps to the left edge, the tools still land.
class NurseryShapeTest : public NurseryTest, public ::testing::WithParamInterface<nest::Size> {
protected:
    NurseryShapeTest() : NurseryTest(GetParam()) {}
};

TEST_P(NurseryShapeTest, DiaperTaskWorksAtEveryShape) {
    enter({1, false, 0, 0});
    BabyOnBed* baby = scene->getBaby();
    ASSERT_TRUE(changedUntilTheMilkTable(baby));
}

// The tin's lid flies off the screen when the ladle is first taken, and not half off it.
TEST_P(NurseryShapeTest, TheTinsLidFliesWhollyOffTheScreen) {
    enter({1, false, 0, 0});
    ASSERT_TRUE(changedUntilTheMilkTable(scene->getBaby()));
    ASSERT_TRUE(waitFor([&] { return table()->getLadle()->dragEnabled; }, 6));
    const Vec2 ladle = world(table()->getLadle());
    stage.press(0, ladle);
    stage.advance(1.5);
    EXPECT_FALSE(screen::boxOf(table()->getTinLid()).intersectsRect(screen::visible()));
    stage.release(0, ladle);
}

// The milk table's painted wood (x 9..891, y 10..590 of its picture), laid out for one baby or
// for twins, stands clear of Next and of the twins' light switch.
TEST_P(NurseryShapeTest, TheMilkTableStandsClearOfNextAndTheSwitch) {
    enter({0, true, 0, 1});
    stage.advance(4);
    const nest::Rect next(GameStage::design(957, 155, false, true, false, true) - Vec2(50, 50), nest::Size(100, 100));
    const nest::Rect plate = screen::boxOf(scene->getLightSwitch()->getParent());
    for (bool twins : {false, true}) {
        SCOPED_TRACE(twins ? "twins" : "one baby");
        GameController::getInstance()->isTwins = twins;
        auto* table = TableWithFood::create();
        ASSERT_NE(table, nullptr);
        scene->addChild(table, 81);
        const nest::Rect wood =
            table->getTableTop()->getNodeToWorldTransform().apply(nest::Rect(9, 10, 882, 580));
        EXPECT_FALSE(wood.intersectsRect(next));
        EXPECT_FALSE(wood.intersectsRect(plate));
        table->removeFromParent();
    }
    GameController::getInstance()->isTwins = true;
}

// The twins' cots, as painted (their pictures leave 33 clear at each side and 7 at the top),
// keep a finger's breadth from the light switch, from each other and from Home and Next (100
// across at their edge-flagged places), and show whole.
TEST_P(NurseryShapeTest, TheTwinsCotsStandClearOfTheSwitchEachOtherAndTheButtons) {
    enter({0, true, 0, 1});
    stage.advance(4); // the cots have landed
    const float gap = 16;
    auto grown = [gap](const nest::Rect& r) {
        return nest::Rect(r.getMinX() - gap, r.getMinY() - gap, r.size.width + 2 * gap, r.size.height + 2 * gap);
    };
    auto button = [](const Vec2& centre) { return nest::Rect(centre - Vec2(50, 50), nest::Size(100, 100)); };
    const nest::Rect home = button(GameStage::design(957, 700, true, false, false, true));
    const nest::Rect next = button(GameStage::design(957, 155, false, true, false, true));
    const nest::Rect plate = screen::boxOf(scene->getLightSwitch()->getParent());
    std::vector<nest::Rect> cots;
    for (BabyOnBed* cot : {scene->getBaby(), scene->getSecondBaby()}) {
        ASSERT_NE(cot, nullptr);
        const nest::Size size = cot->getContentSize();
        cots.push_back(cot->getNodeToWorldTransform().apply(nest::Rect(33, 0, size.width - 66, size.height - 7)));
    }
    for (const nest::Rect& cot : cots) {
        EXPECT_TRUE(screen::within(cot, screen::visible()));
        for (const nest::Rect& other : {plate, home, next}) EXPECT_FALSE(grown(cot).intersectsRect(other));
    }
    EXPECT_FALSE(grown(cots[0]).intersectsRect(cots[1]));
}

INSTANTIATE_TEST_SUITE_P(Screens, NurseryShapeTest,
                         ::testing::Values(nest::Size(1920, 1080), nest::Size(2340, 1080), nest::Size(1024, 768)));

} // namespace
