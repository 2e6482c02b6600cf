// The nursery's baby on its own, in a plain scene: its timeline from arrival to the hungry cry,
// the folding taps, drinking with its hearts, the cry loop, and rocking by tilt readings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameStage.h"
#include "nest/audio/RecordingAudioBackend.h"
#include "nest/runtime/Device.h"
#include "nest/scene/Sprite.h"
#include "nursery/BabyOnBed.h"
#include "widgets/DragSprite.h"
#include "widgets/SpriteButton.h"

namespace {

// Starts every test from the same moment: the baby is in a running scene, BabyIn has just been
// called and the sound records are empty, so times in the tests count from there. The three
// callbacks only count, which lets a test check both that an event came and that it came once. The
// room's own part is missing, so tests do its steps by hand.
class BabyOnBedTest : public ::testing::Test {
protected:
    BabyOnBedTest() {
        // Set before the baby is created; the face names the tests expect, such as
        // baby2_boy_common.png, go with this 2 and with the true passed to create.
        GameController::getInstance()->modelIndex = 2;
        scene = nest::Scene::create();
        baby = BabyOnBed::create(true);
        baby->setPosition(520, 350);
        baby->dirtyCallback = [this] { ++soiled; };
        baby->readyToEatCallback = [this] { ++hungry; };
        baby->drinkEndCallback = [this](BabyOnBed*) { ++drunk; };
        scene->addChild(baby);
        nest::Director::getInstance().replaceScene(scene);
        stage.frame();
        baby->BabyIn();
        stage.audio().clearRecords();
    }
    // The accelerometer switch is static and outlives the fixture, and the rocking test turns it
    // on, so it is put back for whichever test runs next.
    ~BabyOnBedTest() override { nest::Device::setAccelerometerEnabled(false); }

    std::string face() const { return baby->getHead()->getPictureName(); }
    int played(const std::string& file) const {
        return stage.audio().timesPlayed(file);
    }
    bool looping(const std::string& file) const {
        return stage.audio().isLooping(file);
    }
    // Returns -1 when there is no heart bar, which differs from 0, a bar whose hearts are all
    // still hidden. The drinking tests rely on that to tell a finished or broken-off drink from
    // one just begun.
    int heartsShown() const {
        nest::Node* bar = baby->getChildByTag(BabyOnBed::kHeartBarTag);
        if (!bar) return -1;
        int n = 0;
        for (nest::Node* heart : bar->getChildren()) n += heart->isVisible();
        return n;
    }
    // Arrival, soiling and the diaper handled as the room does it, up to the fresh diaper laid.
    void toFreshDiaper() {
        // The waits are just past the 7 s to the soiling and the 2 s of the wiping. The flag is
        // cleared by hand because no room is there to do it. Sounds are forgotten at the end, so
        // later counts cover the folding alone.
        stage.advance(7.1);
        baby->getDiaper()->removeFromParentAndCleanup(false); // carried away by the room's hand
        baby->dirtyDiaperOn = false;
        baby->doCleanShitAnimation();
        stage.advance(2.1);
        baby->addNewDiaper();
        stage.audio().clearRecords();
    }
    void tapBaby() { stage.tap(nest::Stage::worldPosition(baby->getBody())); }

    GameStage stage;
    nest::Scene* scene = nullptr;
    BabyOnBed* baby = nullptr;
    int soiled = 0, hungry = 0, drunk = 0;
};

TEST_F(BabyOnBedTest, ArrivesBlinksAndSoilsSevenSecondsLater) {
    EXPECT_EQ(face(), "baby2_boy_common.png");
    EXPECT_EQ(baby->getPictureName(), "boy_bed.png");
    stage.advance(6.9);
    // Timings are checked from both sides: nothing at 6.9 s, soiled by 7.05 s. The old diaper can
    // be dragged only from then on.
    EXPECT_EQ(soiled, 0);
    EXPECT_FALSE(baby->getDiaper()->dragEnabled);
    stage.advance(0.15);
    EXPECT_EQ(soiled, 1);
    EXPECT_TRUE(baby->getDiaper()->dragEnabled);
    EXPECT_GT(baby->getDirtyRect().size.width, 0);
    // The stain lies on the bottom, where the worn diaper is.
    EXPECT_TRUE(baby->getButtockRect().containsPoint(baby->getDiaper()->getPosition()));
    EXPECT_GE(stage.findAll<nest::Sprite>(baby->getDiaper()).size(), 1u);
    // A blink closes the eyes for 0.2 s every 2.2 s.
    bool sawClosed = false;
    // Looks at every frame, since a single long advance could step over the short blink. At sixty
    // frames a second 140 frames are about 2.33 s, longer than one 2.2 s round.
    for (int i = 0; i < 140; ++i) {
        stage.frame();
        sawClosed = sawClosed || face() == "baby2_boy_close_eye.png";
    }
    EXPECT_TRUE(sawClosed);
}

TEST_F(BabyOnBedTest, WipedStainIsGoneForGood) {
    stage.advance(7.1);
    // Taken while the stain is still there, to show below that wiping empties the dirty area but
    // leaves the bottom's own box unchanged.
    nest::Rect box = baby->getButtockRect();
    baby->doCleanShitAnimation();
    stage.advance(1.9);
    EXPECT_FALSE(baby->bottomCleaned);
    stage.advance(0.2);
    EXPECT_TRUE(baby->bottomCleaned);
    EXPECT_EQ(baby->getDirtyRect().size.width, 0);
    EXPECT_EQ(baby->getButtockRect(), box);
}

TEST_F(BabyOnBedTest, ThreeTapsCloseTheFreshDiaperAndOnlyThen) {
    stage.advance(7.1);
    tapBaby();
    EXPECT_EQ(played("diaper.mp3"), 0) << "no fresh diaper yet";
    toFreshDiaper();
    ASSERT_TRUE(baby->getNewDiaper());
    EXPECT_EQ(baby->getNewDiaper()->getLocalZOrder(), 0); // under the body
    const char* stages[] = {"diaper_2.png", "diaper_3.png", "diaper_4.png"};
    for (const char* picture : stages) {
        tapBaby();
        EXPECT_EQ(baby->getNewDiaper()->getPictureName(), picture);
        // The first fold lifts the diaper from behind the body to in front of it, and the later
        // folds keep it there.
        EXPECT_EQ(baby->getNewDiaper()->getLocalZOrder(), 20);
    }
    // A fourth tap must do nothing: the count stays at 4, like the last picture's number, and the
    // sound has played three times, not four.
    tapBaby();
    EXPECT_EQ(baby->getDiaperCount(), 4);
    EXPECT_EQ(played("diaper.mp3"), 3);

    // The nap: 2 s later the blanket and closed eyes, 5 s after that hunger and crying.
    stage.advance(1.9);
    EXPECT_FALSE(baby->getBlanket());
    stage.advance(0.2);
    ASSERT_TRUE(baby->getBlanket());
    EXPECT_EQ(face(), "baby2_boy_close_eye.png");
    // That makes 6.9 s since the folding, just short of the 7 s total; the next step goes to 7.2
    // s.
    stage.advance(4.8);
    EXPECT_EQ(hungry, 0);
    stage.advance(0.3);
    EXPECT_EQ(hungry, 1);
    EXPECT_TRUE(baby->crying);
    EXPECT_TRUE(looping("baby_cry.mp3"));
}

TEST_F(BabyOnBedTest, CriesAloudSixSecondsThenRestsThree) {
    stage.advance(3);
    baby->beginCryAction(0);
    stage.frame();
    struct Moment {
        double at;
        bool loud;
    };
    // One round is 9 s, 6 loud and 3 quiet, so the changes fall at 6, 9 and 15 s and the moments
    // lie on either side of each. Times are absolute; the loop advances by the difference, for
    // example 5.9 - 0.5 = 5.4 s.
    const Moment moments[] = {{0.5, true}, {5.9, true}, {6.1, false}, {8.9, false}, {9.1, true}, {14.9, true}, {15.2, false}};
    double now = 0;
    for (const Moment& m : moments) {
        stage.advance(m.at - now);
        now = m.at;
        EXPECT_EQ(looping("baby_cry.mp3"), m.loud) << "at " << m.at << " s";
    }
}

TEST_F(BabyOnBedTest, HeartsFillOverSevenSeconds) {
    stage.advance(3);
    baby->ShowStarsAnimated();
    EXPECT_TRUE(looping("mom_drink.mp3"));
    struct Moment {
        double at;
        int hearts;
    };
    // Hearts appear at 1, 2.5, 4 and 5.5 s, 1.5 s apart. The fourth is not yet the end: the drink
    // runs on to 7 s, when the bar goes and the callback comes.
    const Moment moments[] = {{0.95, 0}, {1.05, 1}, {2.45, 1}, {2.55, 2}, {3.95, 2}, {4.05, 3}, {5.45, 3}, {5.55, 4}, {6.9, 4}};
    double now = 0;
    for (const Moment& m : moments) {
        stage.advance(m.at - now);
        now = m.at;
        EXPECT_EQ(heartsShown(), m.hearts) << "at " << m.at << " s";
        baby->ShowStarsAnimated(); // a bottle moving at the mouth does not restart the drink
    }
    EXPECT_EQ(drunk, 0);
    stage.advance(0.15);
    EXPECT_EQ(drunk, 1);
    EXPECT_EQ(heartsShown(), -1);
    EXPECT_FALSE(looping("mom_drink.mp3"));
}

TEST_F(BabyOnBedTest, DrinkBrokenOffAtSixPointNineStartsAgainFromEmpty) {
    stage.advance(3);
    baby->StopStarsAction(); // not drinking: nothing
    EXPECT_FALSE(baby->crying);
    baby->ShowStarsAnimated();
    stage.advance(6.9);
    baby->StopStarsAction();
    EXPECT_EQ(heartsShown(), -1);
    EXPECT_TRUE(baby->crying);
    EXPECT_FALSE(looping("mom_drink.mp3"));
    // The crying flag is set at once, but the loop is expected only after a frame has run. The
    // other way round needs no frame: starting to drink silences the cry immediately.
    stage.frame();
    EXPECT_TRUE(looping("baby_cry.mp3"));
    baby->ShowStarsAnimated();
    EXPECT_EQ(heartsShown(), 0);
    EXPECT_FALSE(looping("baby_cry.mp3"));
    // Had the first 6.9 s been kept, the drink would have ended 0.1 s into this wait.
    stage.advance(6.9);
    EXPECT_EQ(drunk, 0);
    stage.advance(0.15);
    EXPECT_EQ(drunk, 1);
}

TEST_F(BabyOnBedTest, RockingCountsEverySwingAndSleepsAtTheThirtieth) {
    stage.advance(1.1); // the listener comes with the fade-in
    nest::Sprite* prompt = nest::Sprite::create("care_prompt.png");
    scene->addChild(prompt, 0, BabyOnBed::kRockPromptTag);
    nest::Device::setAccelerometerEnabled(true);

    // A level reading takes the prompt away but starts no swing, so listening stays on and the
    // count stays at 0.
    stage.tilt(0);
    EXPECT_FALSE(scene->getChildByTag(BabyOnBed::kRockPromptTag)) << "the first reading takes the prompt away";
    EXPECT_TRUE(nest::Device::isAccelerometerEnabled());
    EXPECT_EQ(baby->getRockCount(), 0);

    stage.tilt(0.3);
    EXPECT_FALSE(nest::Device::isAccelerometerEnabled()) << "one reading per swing";
    stage.tilt(-0.3); // unheard while the swing runs
    stage.advance(0.1);
    // Half of the 0.2 s swing has passed, so about half of the 20 degrees. The count rises only
    // when the swing is complete, and listening resumes then too.
    EXPECT_NEAR(baby->getRotation(), 10, 1.5);
    stage.advance(0.12);
    EXPECT_FLOAT_EQ(baby->getRotation(), 20);
    EXPECT_EQ(baby->getRockCount(), 1);
    EXPECT_TRUE(nest::Device::isAccelerometerEnabled());

    // To the other side takes twice as long; the same side again counts in 0.2 s.
    stage.tilt(-0.5);
    // From 20 to -20 is 40 degrees, 0.4 s at the same speed: not counted at 0.3 s, counted by 0.42
    // s. Readings of 0.3 and -0.5 both lead to a full 20 degrees, so the side matters here and not
    // the strength.
    stage.advance(0.3);
    EXPECT_EQ(baby->getRockCount(), 1);
    stage.advance(0.12);
    EXPECT_EQ(baby->getRockCount(), 2);
    EXPECT_FLOAT_EQ(baby->getRotation(), -20);
    stage.tilt(-0.5);
    stage.advance(0.22);
    EXPECT_EQ(baby->getRockCount(), 3);

    // Even swings go to the negative side and odd ones to the positive. The fourth repeats the
    // side of the third, the rest alternate, and 0.42 s is enough for either kind.
    for (int swing = 4; swing <= 30; ++swing) {
        stage.tilt(swing % 2 ? 1 : -1);
        stage.advance(0.42);
    }
    EXPECT_EQ(baby->getRockCount(), 30);
    // The thirtieth swing heads for -20, yet the baby must end upright, asleep and no longer
    // listening.
    EXPECT_FLOAT_EQ(baby->getRotation(), 0);
    EXPECT_FALSE(nest::Device::isAccelerometerEnabled());
    EXPECT_EQ(face(), "baby2_boy_close_eye.png");
    EXPECT_EQ(played("complete.mp3"), 1);
    EXPECT_EQ(stage.findByTag(BabyOnBed::kBannerTag)->getLocalZOrder(), BabyOnBed::kCelebrationZ);

    // Readings the other twin lets through swing and count on, but celebrate no more.
    nest::Device::setAccelerometerEnabled(true);
    stage.tilt(1);
    stage.advance(0.25);
    EXPECT_EQ(baby->getRockCount(), 31);
    EXPECT_EQ(played("complete.mp3"), 1);
}

} // namespace
