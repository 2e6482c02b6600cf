// Room 5, grooming, played headless on the real game the way a child plays it: tools pressed in
// the cabinet, slid onto the baby and rubbed there with a finger, for one baby and for twins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DrawOrder.h"
#include "GameStage.h"
#include "ScreenBoxes.h"
#include "grooming/BeautifyBaby.h"
#include "grooming/BeautifyScene.h"
#include "nest/audio/RecordingAudioBackend.h"
#include "nest/io/Settings.h"
#include "nest/scene/Sprite.h"
#include "nest/ui/ParticleSystemQuad.h"
#include "shell/RoomChooseScene.h"
#include "widgets/DragSprite.h"

using nest::Vec2;

namespace {

struct Family {
    bool twins;
    int first, second;
};

// Where on a baby a tool is taken, in the sofa's own space (the nose is the tissue's spot, so
// it is the baby's own nose position).
enum class Spot { Head, Body, Nose, Away };

const char* spotName(Spot spot) {
    switch (spot) {
    case Spot::Head: return "head";
    case Spot::Body: return "body";
    case Spot::Nose: return "nose";
    default: return "sofa arm";
    }
}

class GroomingTest : public ::testing::Test {
protected:
    // Home → Start → the first mother → room 5, opened beforehand, with the family set as if
    // the mother choice had drawn it.
    void enterRoom(Family family = {false, 0, 0}) {
        stage.enterRoom(5, 0, family.twins, family.first, family.second);
        ASSERT_EQ(stage.contentName(), "BeautifyScene");
        scene = static_cast<BeautifyScene*>(stage.content());
        ASSERT_NE(scene->getFirstBaby(), nullptr);
        stage.audio().clearRecords();
    }

    DragSprite* tool(int tag) const { return static_cast<DragSprite*>(stage.findByTag(tag, scene->getCabinet())); }
    BeautifyBaby* baby(int i) const { return i == 0 ? scene->getFirstBaby() : scene->getSecondBaby(); }

    Vec2 at(BeautifyBaby* b, Spot spot) const {
        switch (spot) {
        case Spot::Head: return b->convertToWorldSpace(Vec2(275, 480));
        case Spot::Body: return b->convertToWorldSpace(Vec2(272, 212));
        case Spot::Nose: return b->getSnotPosition();
        default: return b->convertToWorldSpace(Vec2(480, 120));
        }
    }

    // Presses the tool at its centre and carries it to `to` the way round, above the room for
    // a point on the upper half of the screen, below it otherwise, so that it passes over
    // nothing else on its way; moves of at most 10 points, one a frame.
    void pickAndSlide(int finger, int tag, Vec2 to) {
        Vec2 from = nest::Stage::worldPosition(tool(tag));
        stage.press(finger, from);
        stage.frame();
        const float lane = to.y > GameStage::design(0, 384).y ? GameStage::design(0, 762).y : GameStage::design(0, 8).y;
        Vec2 at = from;
        for (Vec2 next : {Vec2(from.x, lane), Vec2(to.x, lane), to}) {
            int steps = std::max(1, int(std::ceil(at.distance(next) / 10)));
            for (int i = 1; i <= steps; ++i) {
                stage.move(finger, at + (next - at) * (float(i) / float(steps)));
                stage.frame();
            }
            at = next;
        }
        fingerAt = to;
    }
    // Small circles around the spot, one move a frame.
    void rub(int finger, int moves) {
        for (int i = 0; i < moves; ++i) {
            stage.move(finger, fingerAt + Vec2(float(6 * std::sin(i * 0.7)), float(6 * std::cos(i * 0.7))));
            stage.frame();
        }
    }
    void release(int finger) {
        stage.release(finger, fingerAt);
        stage.frame();
    }
    // The whole treatment of one blemish, as a child rubs until it is gone.
    void treat(int tag, BeautifyBaby* b, Spot spot, bool (BeautifyBaby::*done)() const) {
        pickAndSlide(0, tag, at(b, spot));
        for (int i = 0; i < 300 && !(b->*done)(); ++i) rub(0, 1);
        release(0);
        EXPECT_TRUE((b->*done)()) << "tool " << tag << " on the " << spotName(spot);
    }
    void cure(BeautifyBaby* b) {
        treat(BeautifyScene::kCreamTag, b, Spot::Head, &BeautifyBaby::getIsPimpleCleaned);
        treat(BeautifyScene::kTissueTag, b, Spot::Nose, &BeautifyBaby::getIsSnotCleaned);
        treat(BeautifyScene::kPuffTag, b, Spot::Body, &BeautifyBaby::getIsMiliariaCleaned);
    }

    int played(const std::string& file) const {
        return stage.audio().timesPlayed(file);
    }
    std::vector<std::string> loops() const { return stage.audio().playingLoops(); }
    int wellDones() const {
        int n = 0;
        for (auto* sprite : stage.findAll<nest::Sprite>(scene)) n += sprite->getPictureName() == "well_done.png";
        return n;
    }
    int balloons() const {
        int n = 0;
        for (auto* sprite : stage.findAll<nest::Sprite>(scene)) n += sprite->getPictureName().rfind("qiqiu_", 0) == 0;
        return n;
    }
    // Opacities of face rash, body rash, nose, hair.
    std::vector<int> blemishes(BeautifyBaby* b) const {
        return {b->getFaceEczema()->getOpacity(), b->getBodyEczema()->getOpacity(), b->getSnot()->getOpacity(),
                b->getMessyHair()->getOpacity()};
    }

    GameStage stage;
    BeautifyScene* scene = nullptr;
    Vec2 fingerAt;
};

using Names = std::vector<std::string>;

} // namespace

TEST_F(GroomingTest, TheRoomAtRest) {
    enterRoom({false, 1, 0});
    BeautifyBaby* b = baby(0);
    EXPECT_EQ(b->getPosition(), GameStage::design(600, 340));
    EXPECT_EQ(b->getScale(), 1.0f);
    EXPECT_EQ(scene->getSecondBaby(), nullptr);
    EXPECT_EQ(b->getHead()->getPictureName(), "baby0_boy_common.png");
    EXPECT_EQ(scene->getCabinet()->getPosition(), GameStage::design(223, 434, false, false, true, false));
    // The babies are drawn before the cabinet, so a tool held over them is in front.
    EXPECT_LT(scene->getChildren().getIndex(b), scene->getChildren().getIndex(scene->getCabinet()));
    struct Home {
        int tag;
        const char* picture;
        Vec2 home;
    };
    for (const Home& h : {Home{1001, "bear.png", {69, 534}}, Home{1002, "comb.png", {194, 540}},
                          Home{1003, "paper_2.png", {127, 353}}, Home{1004, "eczema_creams.png", {54, 160}},
                          Home{1005, "talcum_powder_3.png", {195, 125}}}) {
        DragSprite* t = tool(h.tag);
        ASSERT_NE(t, nullptr) << h.tag;
        EXPECT_EQ(t->getPictureName(), h.picture);
        EXPECT_EQ(t->getPosition(), h.home);
        EXPECT_EQ(t->getIdentityPos(), h.home);
    }
    EXPECT_EQ(desktopAds().calls().back(), "showBanner");
    EXPECT_TRUE(stage.failedLookups().empty());
}

// Every tool on every spot: the right tool on the right spot fades its blemish by 2 a rub and
// plays its loop; anything else changes nothing and is silent.
TEST_F(GroomingTest, ToolTimesSpot) {
    struct Case {
        int tag;
        Spot spot;
        int fades; // index into blemishes(), -1: nothing
        const char* loop;
    };
    const Case cases[] = {
        {1004, Spot::Head, 0, "brush.mp3"}, {1004, Spot::Nose, 0, "brush.mp3"}, {1004, Spot::Body, -1, nullptr},
        {1004, Spot::Away, -1, nullptr},    {1005, Spot::Body, 1, "brush.mp3"}, {1005, Spot::Head, -1, nullptr},
        {1005, Spot::Away, -1, nullptr},    {1003, Spot::Nose, 2, "nose.mp3"},  {1003, Spot::Head, -1, nullptr},
        {1003, Spot::Body, -1, nullptr},    {1002, Spot::Head, 3, "hair.mp3"},  {1002, Spot::Body, -1, nullptr},
        {1002, Spot::Away, -1, nullptr},    {1001, Spot::Head, -1, nullptr},    {1001, Spot::Away, -1, nullptr},
    };
    enterRoom();
    BeautifyBaby* b = baby(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tag) + " on the " + spotName(c.spot));
        std::vector<int> before = blemishes(b);
        pickAndSlide(0, c.tag, at(b, c.spot));
        if (c.fades < 0) {
            EXPECT_EQ(blemishes(b), before) << "nothing on the way";
        }
        std::vector<int> slid = blemishes(b);
        rub(0, 10);
        std::vector<int> expected = slid;
        if (c.fades >= 0) expected[size_t(c.fades)] -= 20;
        EXPECT_EQ(blemishes(b), expected);
        EXPECT_EQ(loops(), c.loop ? Names{c.loop} : Names{});
        release(0);
        EXPECT_EQ(loops(), Names{});
        EXPECT_EQ(tool(c.tag)->getPosition(), tool(c.tag)->getIdentityPos()) << "home at once";
        EXPECT_EQ(tool(c.tag)->getLocalZOrder(), 0);
    }
    EXPECT_FALSE(b->getBear()->isVisible());
    EXPECT_EQ(played("smile.mp3"), 0);
}

TEST_F(GroomingTest, TheLoopStopsWhenTheFingerLeavesTheSpotAndComesBack) {
    enterRoom();
    BeautifyBaby* b = baby(0);
    pickAndSlide(0, 1004, at(b, Spot::Head));
    rub(0, 3);
    EXPECT_EQ(loops(), Names{"brush.mp3"});
    const int brushes = played("brush.mp3");
    stage.move(0, at(b, Spot::Away));
    stage.frame();
    EXPECT_EQ(loops(), Names{});
    // The rash counts a rub only where the finger is; the cream's picture over the face while
    // the finger is off the head does nothing.
    const int face = b->getFaceEczema()->getOpacity();
    stage.move(0, at(b, Spot::Away) + Vec2(2, 2));
    stage.frame();
    EXPECT_EQ(b->getFaceEczema()->getOpacity(), face);
    stage.move(0, at(b, Spot::Head));
    stage.frame();
    EXPECT_EQ(loops(), Names{"brush.mp3"});
    EXPECT_EQ(played("brush.mp3"), brushes + 1);
    release(0);
}

TEST_F(GroomingTest, TheCreamOpensWhileHeldAndThePowderFollowsThePuff) {
    enterRoom();
    BeautifyBaby* b = baby(0);
    DragSprite* cream = tool(1004);
    pickAndSlide(0, 1004, at(b, Spot::Head));
    stage.advance(0.25);
    EXPECT_EQ(cream->getPictureName(), "eczema_creams_open.png");
    EXPECT_EQ(cream->getRotation(), 30);
    EXPECT_EQ(cream->getLocalZOrder(), 50);
    release(0);
    EXPECT_EQ(cream->getPosition(), cream->getIdentityPos());
    stage.advance(0.25);
    EXPECT_EQ(cream->getRotation(), 0);
    EXPECT_EQ(cream->getPictureName(), "eczema_creams.png");

    EXPECT_EQ(scene->getPowderParticle(), nullptr);
    pickAndSlide(0, 1005, at(b, Spot::Body));
    nest::ParticleSystemQuad* powder = scene->getPowderParticle();
    ASSERT_NE(powder, nullptr);
    EXPECT_EQ(powder->getParent(), scene->getCabinet());
    rub(0, 5);
    EXPECT_EQ(powder->getPosition(), tool(1005)->getPosition());
    release(0);
    EXPECT_EQ(scene->getPowderParticle(), nullptr);
    EXPECT_TRUE(stage.findAll<nest::ParticleSystemQuad>(scene->getCabinet()).empty());
}

TEST_F(GroomingTest, TheBearIsGivenTheMomentItTouchesTheBodyAndOnlyOnce) {
    enterRoom();
    BeautifyBaby* b = baby(0);
    DragSprite* bear = tool(1001);
    // Dropped anywhere else it just goes home.
    pickAndSlide(0, 1001, at(b, Spot::Away));
    release(0);
    EXPECT_FALSE(b->getBear()->isVisible());
    EXPECT_EQ(bear->getPosition(), bear->getIdentityPos());
    // Slid onto the body, it is given on the way, before the finger lets go.
    pickAndSlide(0, 1001, at(b, Spot::Body));
    EXPECT_TRUE(b->getBear()->isVisible());
    EXPECT_EQ(bear->getPosition(), bear->getIdentityPos());
    EXPECT_EQ(played("smile.mp3"), 1);
    release(0);
    pickAndSlide(0, 1001, at(b, Spot::Body));
    release(0);
    EXPECT_EQ(played("smile.mp3"), 1);
}

TEST_F(GroomingTest, OneBabyInAnyOrderCelebratesOnceWithCombAndBearAsExtras) {
    enterRoom({false, 0, 0});
    BeautifyBaby* b = baby(0);
    treat(1003, b, Spot::Nose, &BeautifyBaby::getIsSnotCleaned);
    treat(1002, b, Spot::Head, &BeautifyBaby::getIsHairCombed);
    treat(1005, b, Spot::Body, &BeautifyBaby::getIsMiliariaCleaned);
    EXPECT_EQ(played("star_particle.mp3"), 3);
    EXPECT_EQ(wellDones(), 0);
    treat(1004, b, Spot::Head, &BeautifyBaby::getIsPimpleCleaned);
    EXPECT_EQ(blemishes(b), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(wellDones(), 1);
    EXPECT_EQ(played("complete.mp3"), 1);
    EXPECT_EQ(loops(), Names{});
    for (int tag = 1001; tag <= 1005; ++tag) EXPECT_FALSE(tool(tag)->dragEnabled) << tag;
    stage.advance(1.1);
    EXPECT_EQ(balloons(), 20);
    EXPECT_TRUE(drawing::balloonsInFrontOfTheBanner(scene));
    // The tools are locked: the bear can no longer be given, nothing celebrates again.
    pickAndSlide(0, 1001, at(b, Spot::Body));
    release(0);
    EXPECT_FALSE(b->getBear()->isVisible());
    EXPECT_EQ(played("complete.mp3"), 1);
    EXPECT_EQ(wellDones(), 1);
    stage.tapNext();
    stage.settle();
    EXPECT_EQ(stage.contentName(), "RoomChooseScene");
    EXPECT_TRUE(stage.failedLookups().empty());
}

TEST_F(GroomingTest, TwinsOfDifferentGendersEachCountForTheBabyUnderTheTool) {
    enterRoom({true, 1, 0});
    BeautifyBaby* first = baby(0);
    BeautifyBaby* second = baby(1);
    ASSERT_NE(second, nullptr);
    // On the 4:3 screen the left twin's teddy and sofa stay clear of the cabinet, and the right
    // sofa is whole and clear of Next.
    const nest::Rect next(GameStage::design(957, 155, false, true, false, true) - Vec2(50, 50), nest::Size(100, 100));
    EXPECT_FALSE(screen::boxOf(first->getBear()).intersectsRect(screen::boxOf(scene->getCabinet())));
    EXPECT_FALSE(screen::boxOf(first).intersectsRect(screen::boxOf(scene->getCabinet())));
    EXPECT_TRUE(screen::within(screen::boxOf(second), screen::visible()));
    EXPECT_FALSE(screen::boxOf(second).intersectsRect(next));
    EXPECT_EQ(first->getHead()->getPictureName(), "baby0_boy_common.png");
    EXPECT_EQ(second->getHead()->getPictureName(), "baby0_girl_common.png");

    // A rub on the second baby's face counts for the second only.
    pickAndSlide(0, 1004, at(second, Spot::Head));
    rub(0, 10);
    release(0);
    EXPECT_EQ(first->getFaceEczema()->getOpacity(), 255);
    EXPECT_LT(second->getFaceEczema()->getOpacity(), 255);

    // The first baby is cured: sparkles, no celebration.
    cure(first);
    EXPECT_TRUE(first->getIsBabyCleaned());
    EXPECT_EQ(played("star_particle.mp3"), 3);
    EXPECT_EQ(wellDones(), 0);
    // The cream over the cured first baby does nothing more there, then works on the second.
    pickAndSlide(0, 1004, at(first, Spot::Head));
    rub(0, 5);
    EXPECT_EQ(loops(), Names{});
    release(0);
    EXPECT_EQ(wellDones(), 0);
    // The bear for the second twin; the first one's arms stay empty.
    pickAndSlide(0, 1001, at(second, Spot::Body));
    release(0);
    EXPECT_TRUE(second->getBear()->isVisible());
    EXPECT_FALSE(first->getBear()->isVisible());

    cure(second);
    EXPECT_EQ(wellDones(), 1);
    EXPECT_EQ(played("complete.mp3"), 1);
    stage.advance(1.1);
    EXPECT_EQ(balloons(), 20);
    EXPECT_TRUE(stage.failedLookups().empty());
}

TEST_F(GroomingTest, NextMidRubStopsEveryLoop) {
    enterRoom({true, 0, 1});
    // Two fingers rubbing at once: the cream on one twin's face, the puff on the other's body.
    pickAndSlide(0, 1004, at(baby(0), Spot::Head));
    Vec2 first = fingerAt;
    pickAndSlide(1, 1005, at(baby(1), Spot::Body));
    rub(1, 3);
    fingerAt = first;
    rub(0, 3);
    EXPECT_EQ(loops(), (Names{"brush.mp3", "brush.mp3"}));
    stage.tapNext();
    EXPECT_EQ(loops(), Names{});
    stage.settle();
    EXPECT_EQ(stage.contentName(), "RoomChooseScene");
    EXPECT_EQ(loops(), Names{});
}

// A touch the platform takes away (an advertisement coming up) puts the tool away like a
// release: no loop keeps playing, no powder keeps flying, the cream closes.
TEST_F(GroomingTest, ACancelledTouchPutsTheToolAway) {
    enterRoom();
    BeautifyBaby* b = baby(0);
    pickAndSlide(0, 1005, at(b, Spot::Body));
    pickAndSlide(1, 1004, at(b, Spot::Head));
    rub(1, 3);
    EXPECT_EQ(loops().size(), 2u);
    stage.cancel(0, at(b, Spot::Body));
    stage.cancel(1, fingerAt);
    stage.advance(0.3);
    EXPECT_EQ(loops(), Names{});
    EXPECT_EQ(scene->getPowderParticle(), nullptr);
    EXPECT_EQ(tool(1004)->getPictureName(), "eczema_creams.png");
    EXPECT_EQ(tool(1004)->getPosition(), tool(1004)->getIdentityPos());
    EXPECT_EQ(tool(1005)->getPosition(), tool(1005)->getIdentityPos());
}
