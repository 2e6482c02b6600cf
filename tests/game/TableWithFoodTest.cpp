// The milk table on its own, in a plain scene: the recipe in either order, the refused empty
// ladle, the twins' six scoops, each lid shaking only its own bottle, and where the bottles end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameStage.h"
#include "nest/audio/RecordingAudioBackend.h"
#include "nest/scene/Sprite.h"
#include "nursery/TableWithFood.h"
#include "widgets/DragSprite.h"
#include "widgets/SpriteButton.h"
#include "widgets/TipFinger.h"

using nest::Vec2;

namespace {

// The gestures build on one another: slide moves a held finger, ladleTo presses, slides and lets
// go, and scoop adds the wait after it. They go through the stage's touches and leave the table's
// own state alone, so the drag rules are tested too.
class TableWithFoodTest : public ::testing::Test {
protected:
    // Can be called again within a test: scene and table then point to the new ones. first and
    // second keep the points of the last callback.
    void open(bool twins) {
        // Set before the table is created, because the number of bottles depends on it.
        GameController::getInstance()->isTwins = twins;
        calls = 0;
        scene = nest::Scene::create();
        table = TableWithFood::create();
        table->milkMixedCallback = [this](Vec2 a, Vec2 b) {
            ++calls;
            first = a;
            second = b;
        };
        scene->addChild(table, 81);
        nest::Director::getInstance().replaceScene(scene);
        stage.frame();
        // Cleared after the first frame, so that played() counts what the test does and not what
        // opening the scene played.
        stage.audio().clearRecords();
    }
    static Vec2 world(const nest::Node* n) { return nest::Stage::worldPosition(n); }
    bool looping(const std::string& file) const {
        return stage.audio().isLooping(file);
    }
    int played(const std::string& file) const {
        return stage.audio().timesPlayed(file);
    }
    // Moves the finger at most 8 units per frame, so the game sees a path and not a jump: 100
    // units take ceil(12.5) = 13 frames. The minimum of one step avoids dividing by zero when two
    // points coincide. Returns the last point reached, or the starting point for an empty list.
    Vec2 slide(Vec2 from, std::initializer_list<Vec2> points) {
        for (Vec2 to : points) {
            int steps = std::max(1, int(std::ceil(from.distance(to) / 8)));
            for (int i = 1; i <= steps; ++i) {
                stage.move(0, from + (to - from) * (float(i) / float(steps)));
                stage.frame();
            }
            from = to;
        }
        return from;
    }
    // The bowl sits a quarter of the ladle's width left of its middle, and the finger holds the
    // middle. For a ladle 200 wide, the finger must be 50 to the right of where the bowl should
    // be.
    Vec2 ladleFor(Vec2 bowl) const { return bowl + Vec2(table->getLadle()->getContentSize().width / 4, 0); }
    // Where the ladle's middle must be for its bowl to meet the mouth, not the mouth itself.
    Vec2 mouthOf(int i) const { return ladleFor(table->bottle(i).bottleFront->convertToWorldSpace(Vec2(62, 225))); }
    // Ladle to the tin (if `fill`), then over to bottle i's mouth from above; let go there.
    void ladleTo(int i, bool fill = true) {
        // Read anew on each call, so repeated scoops start from wherever the ladle came to rest.
        Vec2 from = world(table->getLadle());
        Vec2 mouth = mouthOf(i);
        stage.press(0, from);
        stage.frame();
        Vec2 at = from;
        if (fill) {
            Vec2 tin = ladleFor(table->getTin()->convertToWorldSpace(Vec2(82, 180)));
            at = slide(at, {tin});
        }
        // Three legs: vertically to 90 above the mouth's height, across, then straight down, so
        // that the bowl does not cut through the bottle from the side.
        at = slide(at, {Vec2(at.x, mouth.y + 90), Vec2(mouth.x, mouth.y + 90), mouth});
        stage.release(0, at);
        stage.frame();
    }
    // The wait gives the pour and the ladle's return time to finish before the next scoop takes
    // hold of it.
    void scoop(int i) {
        ladleTo(i);
        stage.advance(2.1);
    }
    // Drags the jug's middle onto the bottle's middle and lets the pouring run out.
    void water(int i) {
        Vec2 from = world(table->getJug());
        stage.press(0, from);
        stage.frame();
        Vec2 at = slide(from, {world(table->bottle(i).bottleBack.get())});
        stage.release(0, at);
        stage.advance(4.1);
    }
    void tapLid(int i) { stage.tap(world(table->bottle(i).bottleLid)); }
    // Searches under this bottle's own node, so a finger shown on the other bottle does not count.
    bool fingerOn(int i) const { return stage.findFirst<TipFinger>(table->bottle(i).bottleBack.get()) != nullptr; }

    GameStage stage;
    nest::Scene* scene = nullptr;
    TableWithFood* table = nullptr;
    int calls = 0;
    Vec2 first, second;
};

TEST_F(TableWithFoodTest, WaterOrPowderFirstTheHintComesWithTheSecondIngredient) {
    // Both orders must end in the same state, so the checks after the branches are shared.
    for (bool waterFirst : {true, false}) {
        SCOPED_TRACE(waterFirst ? "water first" : "powder first");
        open(false);
        if (waterFirst) {
            water(0);
            EXPECT_TRUE(table->bottle(0).hasWater);
            EXPECT_FALSE(table->getJug()->dragEnabled) << "the only bottle has water: the jug is done";
            scoop(0);
            scoop(0);
            // Two scoops and water are not enough; the third scoop brings the finger.
            EXPECT_FALSE(fingerOn(0));
            scoop(0);
        } else {
            for (int k = 0; k < 3; ++k) scoop(0);
            EXPECT_FALSE(fingerOn(0));
            water(0);
        }
        EXPECT_EQ(table->bottle(0).scoops, 3);
        EXPECT_TRUE(fingerOn(0));
        EXPECT_FALSE(table->getLadle()->dragEnabled);
        EXPECT_EQ(played("scoop_powder.mp3"), 3);
        EXPECT_TRUE(stage.audio().playingLoops().empty());
        tapLid(0);
        EXPECT_FALSE(fingerOn(0));
        EXPECT_TRUE(looping("stir.mp3"));
        // Shaking lasts about 2 s and the glide away about 1 s more. Each wait adds 0.05 s so that
        // the check falls just after the change.
        stage.advance(2.05);
        EXPECT_EQ(table->bottle(0).waterLevel->getPictureName(), "feeder_qian_6nai.png");
        EXPECT_FALSE(looping("stir.mp3"));
        stage.advance(1.05);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(second, Vec2(0, 0)) << "one baby: the second point is the zero point";
        EXPECT_FALSE(table->getTableTop());
    }
}

TEST_F(TableWithFoodTest, EmptyLadleIsRefusedAtTheMouthAndTheLidFliesOffAtTheFirstTouch) {
    open(false);
    Vec2 home = table->getLadle()->getPosition();
    Vec2 lidAt = table->getTinLid()->getPosition();
    ladleTo(0, false);
    // Checked one frame after letting go: a refused ladle is back at once, without a glide to wait
    // for.
    EXPECT_EQ(table->getLadle()->getPosition(), home);
    EXPECT_EQ(table->bottle(0).scoops, 0);
    EXPECT_EQ(played("add_powder.mp3"), 0);
    stage.advance(1);
    EXPECT_GT(table->getTinLid()->getPositionX(), lidAt.x + 300) << "the lid flew off";
    // The jug's touches never open the tin.
    open(false);
    // Read again because open() made a new table with a new lid.
    lidAt = table->getTinLid()->getPosition();
    water(0);
    EXPECT_EQ(table->getTinLid()->getPosition(), lidAt);
}

TEST_F(TableWithFoodTest, TwinsNeedSixScoopsAndEachLidShakesOnlyItsBottle) {
    open(true);
    // An assertion that stops the test, since everything after it uses bottle(1).
    ASSERT_EQ(table->bottleCount(), 2);
    for (int k = 0; k < 3; ++k) scoop(0);
    EXPECT_TRUE(table->getLadle()->dragEnabled) << "bottle 2 still needs powder";
    stage.advance(0.6);
    // The full bottle's lid has turned to 0, while the other one still stands at -90 below.
    EXPECT_FLOAT_EQ(table->bottle(0).bottleLid->getRotation(), 0);
    // A full ladle over a bottle that has its three scoops keeps its powder.
    Vec2 from = world(table->getLadle());
    // The drag is spelled out instead of using ladleTo because the checks have to run while the
    // ladle is still held over the mouth.
    stage.press(0, from);
    stage.frame();
    Vec2 tin = ladleFor(table->getTin()->convertToWorldSpace(Vec2(82, 180)));
    Vec2 at = slide(from, {tin, Vec2(tin.x, mouthOf(0).y + 90), Vec2(mouthOf(0).x, mouthOf(0).y + 90), mouthOf(0)});
    EXPECT_TRUE(table->ladleHasPowder());
    EXPECT_EQ(table->bottle(0).scoops, 3);
    EXPECT_FLOAT_EQ(table->bottle(1).bottleLid->getRotation(), -90);
    stage.release(0, at);
    stage.frame();
    for (int k = 0; k < 3; ++k) scoop(1);
    EXPECT_FALSE(table->getLadle()->dragEnabled) << "six scoops in all";

    // The lid of a bottle without water does nothing and stays tappable.
    tapLid(1);
    EXPECT_TRUE(table->bottle(1).bottleLid->isEnable());
    EXPECT_FALSE(looping("stir.mp3"));
    water(0);
    EXPECT_TRUE(table->getJug()->dragEnabled) << "bottle 2 still needs water";
    water(1);
    EXPECT_FALSE(table->getJug()->dragEnabled);
    tapLid(1);
    stage.advance(0.1);
    // The second tap falls 0.1 s into the shaking and must not disturb it: the bottle is mixed 2.1
    // s after the first tap.
    tapLid(1);
    stage.advance(2.0);
    EXPECT_TRUE(table->bottle(1).isMixed);
    EXPECT_FALSE(table->bottle(0).isMixed);
    EXPECT_TRUE(table->bottle(0).bottleLid->isEnable());
    // One mixed bottle of two is not the end of the recipe, so no callback yet.
    EXPECT_EQ(calls, 0);
    // Bottle 1 shaken now: five hops and one more, then both leave; the callback comes from
    // bottle 2's glide 1 s later.
    tapLid(0);
    // Counted from this tap, there is no callback at 2.3 s, the table top is gone by 2.5 s and the
    // callback has come by 3.55 s.
    stage.advance(2.3);
    EXPECT_EQ(calls, 0);
    stage.advance(0.2);
    EXPECT_FALSE(table->getTableTop());
    stage.advance(1.05);
    EXPECT_EQ(calls, 1);
    EXPECT_NE(second, Vec2(0, 0));
    // The points come in bottle order, left one first, although the right bottle was mixed first.
    EXPECT_LT(first.x, second.x);
    EXPECT_TRUE(stage.audio().playingLoops().empty());
}

TEST_F(TableWithFoodTest, BottleTwoEndingBottleOnesExtraHopStopsItsShakingSound) {
    open(true);
    // Indexes count from 0 while the comments count from 1: bottle(0) is bottle 1.
    for (int i : {0, 1}) {
        for (int k = 0; k < 3; ++k) scoop(i);
        water(i);
    }
    // Bottle 1 first, bottle 2 a moment later: bottle 2's mix lands in bottle 1's extra hop.
    tapLid(0);
    stage.advance(0.2);
    tapLid(1);
    // By now 2.25 s have passed since the first tap and 2.05 s since the second, so both mixes are
    // over.
    stage.advance(2.05);
    EXPECT_TRUE(table->bottle(0).isMixed);
    EXPECT_TRUE(table->bottle(1).isMixed);
    EXPECT_FALSE(table->getTableTop()) << "both left in bottle 1's extra hop";
    EXPECT_FALSE(looping("stir.mp3"));
    stage.advance(1.1);
    // Exactly one callback, although both bottles finished almost together.
    EXPECT_EQ(calls, 1);
}

} // namespace
