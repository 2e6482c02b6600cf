// The baby on the grooming sofa, on a bare scene of the real game: rubs fade each blemish and
// the last one sparkles away, the owner hears "clean" when face, body and nose are all done,
// the bear is given once, and the baby blinks and smiles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "GameStage.h"
#include "grooming/BeautifyBaby.h"
#include "nest/audio/RecordingAudioBackend.h"
#include "nest/scene/Scene.h"
#include "nest/ui/ParticleSystemQuad.h"

namespace {

// The game runs inside the stage member, which is built before SetUp puts an empty scene on it, so
// each test starts with no baby. Babies come from addBaby, which ties their callback to
// cleanedCalls; the other helpers read results back from the recorded sounds and the node tree.
class BeautifyBabyTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = nest::Scene::create();
        nest::Director::getInstance().replaceScene(scene);
        // One frame is run after the scene change and before any baby is added, so the new scene
        // is in place when a test begins.
        stage.frame();
    }
    // The mother's index goes into the shared controller before create, because the baby's picture
    // names are built from it: mother 2 and a girl give "baby2_girl_common.png". The index is
    // written on each call, so leaving the argument out means mother 0, not the one used last. A
    // null result is passed on for the caller to assert on.
    BeautifyBaby* addBaby(bool boy, int mother = 0) {
        GameController::getInstance()->modelIndex = mother;
        BeautifyBaby* baby = BeautifyBaby::create(boy);
        if (!baby) return nullptr;
        baby->cleanedCallback = [this] { ++cleanedCalls; };
        baby->setPosition(600, 340);
        scene->addChild(baby);
        return baby;
    }
    // Counts over the whole record of effects, which keeps growing during a test. A test that
    // expects the same sound several times must therefore compare with a count taken earlier.
    int played(const std::string& file) const {
        int n = 0;
        for (const auto& name : stage.audio().playedEffects()) n += name == file;
        return n;
    }
    // Looks only below the given baby, so a burst on another baby does not count.
    size_t sparkles(BeautifyBaby* baby) const { return stage.findAll<nest::ParticleSystemQuad>(baby).size(); }
    // Runs no frames between the rubs, so timed actions such as blinking do not advance while a
    // blemish is being rubbed away.
    static void rubTimes(BeautifyBaby* baby, void (BeautifyBaby::*rub)(), int times) {
        for (int i = 0; i < times; ++i) (baby->*rub)();
    }

    GameStage stage;
    nest::Scene* scene = nullptr;
    int cleanedCalls = 0;
};

// One row holds member pointers for rubbing a blemish, finding its sprite and asking whether it is
// gone, so the same checks can run on each kind.
struct Blemish {
    const char* name;
    void (BeautifyBaby::*rub)();
    nest::Sprite* (BeautifyBaby::*sprite)() const;
    bool (BeautifyBaby::*done)() const;
};

// The order matters: the tests below use indices 0 to 2 as the three blemishes that decide whether
// the baby is clean. Hair does not count towards that and has to stay behind them.
const Blemish kBlemishes[] = {
    {"face rash", &BeautifyBaby::dismissPimple, &BeautifyBaby::getFaceEczema, &BeautifyBaby::getIsPimpleCleaned},
    {"body rash", &BeautifyBaby::dismissMiliaria, &BeautifyBaby::getBodyEczema, &BeautifyBaby::getIsMiliariaCleaned},
    {"runny nose", &BeautifyBaby::cleanSnot, &BeautifyBaby::getSnot, &BeautifyBaby::getIsSnotCleaned},
    {"tousled hair", &BeautifyBaby::combingHair, &BeautifyBaby::getMessyHair, &BeautifyBaby::getIsHairCombed},
};

} // namespace

TEST_F(BeautifyBabyTest, PicturesOfTheMotherAndGenderSitWhereTheyBelong) {
    BeautifyBaby* baby = addBaby(false, 2);
    ASSERT_NE(baby, nullptr);
    EXPECT_EQ(baby->getPictureName(), "sofa.png");
    EXPECT_EQ(baby->getBody()->getPictureName(), "baby2_body.png");
    EXPECT_EQ(baby->getHead()->getPictureName(), "baby2_girl_common.png");
    EXPECT_EQ(baby->getMessyHair()->getPictureName(), "baby2_girl_roan.png");
    EXPECT_EQ(baby->getHead()->getPosition(), nest::Vec2(275, 480));
    EXPECT_EQ(baby->getMessyHair()->getPosition(), baby->getHead()->getPosition());
    EXPECT_EQ(baby->getFaceEczema()->getPosition(), baby->getHead()->getPosition());
    EXPECT_EQ(baby->getBodyEczema()->getPosition(), baby->getBody()->getPosition());
    EXPECT_EQ(baby->getSnot()->getPosition(), nest::Vec2(266, 397));
    // The overlays cover exactly the picture they are drawn for.
    EXPECT_EQ(baby->getFaceEczema()->getBoundingBox(), baby->getHeadRect());
    EXPECT_EQ(baby->getBodyEczema()->getBoundingBox(), baby->getBodyRect());
    EXPECT_FALSE(baby->getBear()->isVisible());
    // The getter answers in world coordinates, whereas the nose sprite's own position is relative
    // to the sofa. The two differ because the baby itself stands at (600, 340).
    EXPECT_EQ(baby->getSnotPosition(), baby->convertToWorldSpace(nest::Vec2(266, 397)));
    // A misspelt or missing picture would show up here even if the name and position checks
    // passed.
    EXPECT_TRUE(stage.failedLookups().empty());

    BeautifyBaby* boy = addBaby(true, 1);
    ASSERT_NE(boy, nullptr);
    EXPECT_EQ(boy->getHead()->getPictureName(), "baby1_boy_common.png");
    EXPECT_EQ(boy->getMessyHair()->getPictureName(), "baby1_boy_roan.png");
    // The index lives in the shared controller and not in the fixture, so a test that chose
    // another mother sets it back to 0 itself.
    GameController::getInstance()->modelIndex = 0;
}

TEST_F(BeautifyBabyTest, EachBlemishFadesTwoARubAndSparklesAwayOnThe123rd) {
    for (const Blemish& blemish : kBlemishes) {
        SCOPED_TRACE(blemish.name);
        BeautifyBaby* baby = addBaby(true);
        ASSERT_NE(baby, nullptr);
        nest::Sprite* sprite = (baby->*blemish.sprite)();
        EXPECT_EQ(sprite->getOpacity(), 255);
        (baby->*blemish.rub)();
        EXPECT_EQ(sprite->getOpacity(), 253);
        // With the rub above this makes 122, and 255 - 2 * 122 = 11: faint, but not yet done.
        rubTimes(baby, blemish.rub, 121);
        EXPECT_EQ(sprite->getOpacity(), 11);
        EXPECT_FALSE((baby->*blemish.done)());
        EXPECT_EQ(sparkles(baby), 0u);
        // The count carries over from the blemishes handled earlier in the loop, so the new sound
        // is measured against it.
        const int stars = played("star_particle.mp3");
        (baby->*blemish.rub)();
        // The 123rd rub clears the remaining 11 in one go; another plain step of two would have
        // left 9.
        EXPECT_EQ(sprite->getOpacity(), 0);
        EXPECT_TRUE((baby->*blemish.done)());
        EXPECT_EQ(played("star_particle.mp3"), stars + 1);
        ASSERT_EQ(sparkles(baby), 1u);
        nest::ParticleSystemQuad* sparkle = stage.findFirst<nest::ParticleSystemQuad>(baby);
        EXPECT_EQ(sparkle->getPosition(), nest::Vec2(272, 280)); // the middle of the sofa
        // Gone stays gone: further rubs neither bring it back nor sparkle again.
        (baby->*blemish.rub)();
        EXPECT_EQ(sprite->getOpacity(), 0);
        EXPECT_EQ(played("star_particle.mp3"), stars + 1);
        // The burst goes once its stars have faded.
        stage.advance(3);
        EXPECT_EQ(sparkles(baby), 0u);
        // A single finished blemish must not report a clean baby. This holds over the whole loop
        // because each pass starts with a new baby.
        EXPECT_EQ(cleanedCalls, 0);
        baby->removeFromParent();
    }
}

TEST_F(BeautifyBabyTest, CleanWhenFaceBodyAndNoseAreDoneInAnyOrder) {
    // Across the three orders each blemish comes first, second and last once, so whichever is
    // finished last has to trigger the callback.
    const int orders[][3] = {{0, 1, 2}, {2, 0, 1}, {1, 2, 0}};
    for (const auto& order : orders) {
        // The counter belongs to the fixture and would otherwise carry the previous baby's call
        // into this pass.
        cleanedCalls = 0;
        BeautifyBaby* baby = addBaby(false);
        ASSERT_NE(baby, nullptr);
        // Combing alone, or the bear alone, never makes the baby clean.
        rubTimes(baby, &BeautifyBaby::combingHair, 123);
        baby->showBear();
        EXPECT_EQ(cleanedCalls, 0);
        for (int k = 0; k < 3; ++k) {
            // Checked before each of the three, so also when two are already done and one is left.
            EXPECT_FALSE(baby->getIsBabyCleaned());
            rubTimes(baby, kBlemishes[order[k]].rub, 123);
        }
        EXPECT_TRUE(baby->getIsBabyCleaned());
        // One call in all: the first two blemishes finish silently, and the hair and bear dealt
        // with earlier add nothing afterwards.
        EXPECT_EQ(cleanedCalls, 1);
        baby->removeFromParent();
    }
}

// Once the baby is clean, finishing the hair and giving the bear each report again. Of the 130
// combing strokes the 123rd reports and the seven after it stay silent, and a second bear is
// silent too, so the count goes 1, 2, 3 and stays there.
TEST_F(BeautifyBabyTest, HairOrBearAfterCleanCallBackOnceMoreEach) {
    BeautifyBaby* baby = addBaby(true);
    ASSERT_NE(baby, nullptr);
    for (int k = 0; k < 3; ++k) rubTimes(baby, kBlemishes[k].rub, 123);
    EXPECT_EQ(cleanedCalls, 1);
    rubTimes(baby, &BeautifyBaby::combingHair, 130);
    EXPECT_EQ(cleanedCalls, 2);
    baby->showBear();
    EXPECT_EQ(cleanedCalls, 3);
    baby->showBear();
    EXPECT_EQ(cleanedCalls, 3);
}

TEST_F(BeautifyBabyTest, TheBearMakesTheBabySmileOnceThenBlinkingResumes) {
    BeautifyBaby* baby = addBaby(false, 1);
    ASSERT_NE(baby, nullptr);
    stage.advance(1);
    // Taken before the bear is given, as the resting height that the bounce must leave and return
    // to.
    const nest::Vec2 face = baby->getFaceEczema()->getPosition();
    baby->showBear();
    EXPECT_TRUE(baby->getBear()->isVisible());
    EXPECT_EQ(baby->getBear()->getPosition(), nest::Vec2(150, 300));
    EXPECT_EQ(played("smile.mp3"), 1);
    stage.frame();
    EXPECT_EQ(baby->getHead()->getPictureName(), "baby1_girl_smile.png");
    stage.advance(0.15);
    EXPECT_GT(baby->getFaceEczema()->getPositionY(), face.y); // bouncing with the giggle
    // The smile stays for the 2 s of the bounce, then the eyes blink again.
    stage.advance(1.7);
    EXPECT_EQ(baby->getHead()->getPictureName(), "baby1_girl_smile.png");
    // About 2.15 s after the bear: the bounce is over and the face is back at rest. Blinking
    // restarts with closed eyes, which last 0.33 s, so they are still shut here and open again at
    // the next look, 0.4 s later.
    stage.advance(0.3);
    EXPECT_EQ(baby->getFaceEczema()->getPosition(), face);
    EXPECT_EQ(baby->getHead()->getPictureName(), "baby1_girl_close_eye.png");
    stage.advance(0.4);
    EXPECT_EQ(baby->getHead()->getPictureName(), "baby1_girl_common.png");
    // A second bear: no sound, no smile.
    baby->showBear();
    // Gives a wrongly started second smile a frame in which to show itself.
    stage.frame();
    EXPECT_EQ(played("smile.mp3"), 1);
    EXPECT_EQ(baby->getHead()->getPictureName(), "baby1_girl_common.png");
    GameController::getInstance()->modelIndex = 0;
}

TEST_F(BeautifyBabyTest, BlinksForAThirdOfASecondInEvery2_64AndTwoBabiesStartApart) {
    // A fixed seed makes the numbers drawn from this generator the same on each run, so the
    // comparison of the two start times cannot pass or fail by chance.
    srand48(5);
    BeautifyBaby* first = addBaby(true);
    BeautifyBaby* second = addBaby(false);
    ASSERT_TRUE(first && second);
    // Times of the first closed eyes of each, within the first half second.
    double closed[2] = {-1, -1};
    BeautifyBaby* babies[2] = {first, second};
    const double start = stage.time();
    // Runs slightly past the half second, so eyes that close right at its end are still caught. A
    // time of -1 means not seen yet, and the first sighting is never overwritten.
    while (stage.time() - start < 0.55) {
        stage.frame();
        for (int i = 0; i < 2; ++i)
            if (closed[i] < 0 && babies[i]->getHead()->getPictureName() == "baby0_" + std::string(i ? "girl" : "boy") + "_close_eye.png")
                closed[i] = stage.time() - start;
    }
    ASSERT_GE(closed[0], 0);
    ASSERT_GE(closed[1], 0);
    EXPECT_NE(closed[0], closed[1]);
    // One period later: open eyes most of the time, closed for 0.33 s.
    int closedFrames = 0;
    // The 159 frames span about one period, so the count does not depend on where in the blink it
    // starts. Eyes are closed for 0.33 s of 2.64 s, an eighth, and an eighth of 159 is just under
    // 20; the tolerance of one covers frame rounding.
    for (int i = 0; i < 159; ++i) {
        stage.frame();
        closedFrames += first->getHead()->getPictureName() == "baby0_boy_close_eye.png";
    }
    EXPECT_NEAR(closedFrames, 20, 1);
    EXPECT_EQ(played("smile.mp3"), 0);
}

TEST_F(BeautifyBabyTest, AsksForTheBannerAdvertisement) {
    // The recorder is not part of the fixture, so calls made before this point are dropped first.
    // The comparison is with the whole list, which means a second request would fail as well.
    desktopAds().clearCalls();
    ASSERT_NE(addBaby(true), nullptr);
    EXPECT_EQ(desktopAds().calls(), std::vector<std::string>{"showBanner"});
}
