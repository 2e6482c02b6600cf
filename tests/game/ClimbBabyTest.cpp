// The crawling baby on a bare scene: which taps it takes, how far it crawls, which pictures it
// shows, and the opponents' drumless crawl.
#include <gtest/gtest.h>

#include "GameStage.h"
#include "nest/scene/Scene.h"
#include "nest/scene/Sprite.h"
#include "race/ClimbBaby.h"

using nest::Vec2;

namespace {

// A plain struct and not a fixture, so each test can choose the baby's index and gender when it
// builds one. The callback captures this object and adds to calls, which therefore counts the taps
// the baby accepted.
struct BabyOnStage {
    GameStage stage;
    ClimbBaby* baby = nullptr;
    int calls = 0;

    explicit BabyOnStage(int index = 1, bool boy = true) {
        stage.toHome();
        nest::Scene* scene = nest::Scene::create();
        nest::Director::getInstance().replaceScene(scene);
        stage.frame();
        baby = ClimbBaby::create(index, boy);
        baby->setPosition(400, 400);
        baby->touchedCallback = [this] { ++calls; };
        scene->addChild(baby);
        stage.frame();
    }
    // Worked out afresh on each call, because a crawling baby takes its drum along and an earlier
    // position would soon miss it.
    Vec2 drum() const { return nest::Stage::worldPosition(baby->getDrum()); }
    std::string picture() const { return baby->getPictureName(); }
    std::string drumPicture() const { return baby->getDrum()->getPictureName(); }
};

} // namespace

// The baby alternates between two pictures while the drum goes through three, so four taps show
// both cycles wrapping: the drum runs 2, 3, 1, 2. Each tap adds 15 units, which ends at 400 + 60 =
// 460.
TEST(ClimbBaby, EachAcceptedTapCrawlsOneStepAndSwitchesBothPictures) {
    BabyOnStage s(1, true);
    EXPECT_EQ(s.picture(), "baby1_boy_run1.png");
    EXPECT_EQ(s.drumPicture(), "drum_1.png");
    s.baby->setEnable(true);
    const std::string crawl[] = {"baby1_boy_run2.png", "baby1_boy_run1.png", "baby1_boy_run2.png",
                                 "baby1_boy_run1.png"};
    const std::string drums[] = {"drum_2.png", "drum_3.png", "drum_1.png", "drum_2.png"};
    for (int i = 0; i < 4; ++i) {
        s.stage.tap(s.drum());
        EXPECT_EQ(s.picture(), crawl[i]) << "tap " << i + 1;
        EXPECT_EQ(s.drumPicture(), drums[i]) << "tap " << i + 1;
        EXPECT_FLOAT_EQ(s.baby->getPositionX(), 400 + 15 * float(i + 1));
    }
    EXPECT_EQ(s.calls, 4);
}

TEST(ClimbBaby, RefusesTapsWhileDisabledAndBesideTheDrum) {
    BabyOnStage s(0, false);
    s.stage.tap(s.drum()); // not enabled yet
    EXPECT_EQ(s.calls, 0);
    EXPECT_EQ(s.picture(), "baby0_girl_run1.png");
    s.baby->setEnable(true);
    // On the baby's body, left of the drum: the drum alone takes the taps.
    s.stage.tap(nest::Stage::worldPosition(s.baby) + Vec2(-100, 0));
    EXPECT_EQ(s.calls, 0);
    EXPECT_FLOAT_EQ(s.baby->getPositionX(), 400);
    s.stage.tap(s.drum());
    EXPECT_EQ(s.calls, 1);
    s.baby->setEnable(false); // the race is over
    s.stage.tap(s.drum());
    EXPECT_EQ(s.calls, 1);
    EXPECT_EQ(s.picture(), "baby0_girl_run2.png");
    EXPECT_EQ(s.drumPicture(), "drum_2.png");
    // Of the four taps in this test one was accepted, hence a single step of 15.
    EXPECT_FLOAT_EQ(s.baby->getPositionX(), 415);
}

// Forbidding movement stops the step forward and nothing else: the tap still counts, and both
// pictures still change.
TEST(ClimbBaby, HoldingStillStillDrumsAndReports) {
    BabyOnStage s;
    s.baby->setEnable(true);
    s.baby->setIsBabyCanmove(false);
    s.stage.tap(s.drum());
    EXPECT_EQ(s.calls, 1);
    EXPECT_EQ(s.picture(), "baby1_boy_run2.png");
    EXPECT_EQ(s.drumPicture(), "drum_2.png");
    EXPECT_FLOAT_EQ(s.baby->getPositionX(), 400);
}

TEST(ClimbBaby, TwoFingersDrummingInTurnCountEveryBeat) {
    BabyOnStage s;
    s.baby->setEnable(true);
    // Each finger lands while the other is still down, as two small hands drum.
    s.stage.press(1, s.drum());
    s.stage.frame();
    for (int beat = 0; beat < 9; ++beat) {
        // Finger 1 is already down, so beat 0 presses 2 and lifts 1, beat 1 presses 1 and lifts 2,
        // and so on. At each press the other finger is still on the drum.
        int down = beat % 2 ? 1 : 2, up = beat % 2 ? 2 : 1;
        s.stage.press(down, s.drum());
        s.stage.frame();
        s.stage.release(up, s.drum());
        s.stage.frame();
    }
    // The first press plus nine beats make ten accepted taps, and 10 * 15 = 150 units.
    EXPECT_EQ(s.calls, 10);
    EXPECT_FLOAT_EQ(s.baby->getPositionX(), 400 + 150);
}

TEST(ClimbBaby, AnOpponentHidesItsDrumIgnoresTapsAndCrawlsByItself) {
    BabyOnStage s(2, false);
    s.baby->disableUserControl();
    // Enabling comes after user control was taken away and must not bring the drum or its taps
    // back.
    s.baby->setEnable(true);
    EXPECT_FALSE(s.baby->getDrum()->isVisible());
    s.stage.tap(s.drum());
    EXPECT_EQ(s.calls, 0);
    EXPECT_EQ(s.picture(), "baby2_girl_run1.png");
    s.baby->runClimbAnimation();
    s.stage.advance(0.1); // look between the picture changes, not on them
    std::vector<std::string> seen;
    // Samples 0.2 s apart must alternate between two pictures, so the first equals the third and
    // the second equals the fourth.
    for (int i = 0; i < 4; ++i) {
        s.stage.advance(0.2);
        seen.push_back(s.picture());
    }
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_EQ(seen[0], seen[2]);
    EXPECT_EQ(seen[1], seen[3]);
    // The crawl animation changes pictures on the spot; moving an opponent along the track is not
    // part of it.
    EXPECT_FLOAT_EQ(s.baby->getPositionX(), 400);
}
