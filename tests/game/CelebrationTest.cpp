// The balloon burst and the two banners, on a bare scene of the real game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameStage.h"
#include "nest/audio/RecordingAudioBackend.h"
#include "nest/scene/Scene.h"
#include "nest/scene/Sprite.h"
#include "widgets/Celebration.h"

using nest::Vec2;

namespace {

class CelebrationTest : public ::testing::Test {
protected:
    // The screen size has to be known when the stage is built, so it comes in through the
    // constructor. That lets the parameterised suite below pass its own shape while plain tests
    // get 1024 x 768.
    explicit CelebrationTest(nest::Size screen = {1024, 768}) : stage(GameStage::Setup{screen, 1, ""}) {}
    void SetUp() override {
        scene = nest::Scene::create();
        nest::Director::getInstance().replaceScene(scene);
        stage.frame();
        room = nest::Node::create();
        scene->addChild(room);
    }
    std::vector<nest::Sprite*> balloons() const {
        std::vector<nest::Sprite*> out;
        // Balloons are told from other sprites by how their picture name begins; rfind with
        // position 0 matches at the start only. A balloon already taken out of the room is no
        // longer counted.
        for (auto* s : stage.findAll<nest::Sprite>(room))
            if (s->getPictureName().rfind("qiqiu_", 0) == 0) out.push_back(s);
        return out;
    }
    int played(const std::string& file) const {
        int n = 0;
        for (const auto& name : stage.audio().playedEffects()) n += name == file;
        return n;
    }
    GameStage stage;
    nest::Scene* scene = nullptr;
    nest::Node* room = nullptr;
};

} // namespace

// On every screen shape (a taller one has margins above and below the design area), each
// balloon waits wholly out of sight below the screen, rises at 225 units a second swaying
// between 10 and 20 degrees, and is taken away only once it is wholly out of sight above.
class BalloonBurstTest : public CelebrationTest, public ::testing::WithParamInterface<nest::Size> {
protected:
    // The test parameter is already set when the fixture is constructed, so it can choose the
    // stage's screen.
    BalloonBurstTest() : CelebrationTest(GetParam()) {}
};

TEST_P(BalloonBurstTest, BalloonsComeFromBelowTheScreenAndLeaveAboveIt) {
    const nest::Director& director = nest::Director::getInstance();
    const float bottom = director.getVisibleOrigin().y, top = bottom + director.getVisibleSize().height;
    const double start = stage.time();
    Celebration::launchBalloons(room, 12);
    std::vector<nest::Sprite*> burst = balloons();
    ASSERT_EQ(burst.size(), 20u);
    // All balloons share this starting height, and the loop below uses it to recognise one that
    // has not left yet.
    const float from = burst.front()->getPositionY();
    // These references keep removed balloons alive, so their pointers stay valid and a missing
    // parent can be read as "taken away".
    std::vector<nest::RefPtr<nest::Sprite>> kept(burst.begin(), burst.end());
    std::vector<nest::Rect> lastBox(burst.size());
    for (nest::Sprite* b : burst) {
        EXPECT_EQ(b->getLocalZOrder(), 12);
        EXPECT_EQ(b->getPositionY(), from);
        // Subtracting the design offset turns the position back into design coordinates, where the
        // balloons spread over 0 to 1024 on each screen shape.
        const float x = b->getPositionX() - VisibleRect::getDesignOffset().x;
        EXPECT_GE(x, 0);
        EXPECT_LE(x, 1024);
        EXPECT_EQ(b->getRotation(), 10);
    }
    // The first balloon always leaves after 0.1 s.
    stage.advance(0.05);
    EXPECT_EQ(burst.front()->getPositionY(), from);
    stage.advance(1.05);
    // By now 1.1 s have passed. Less the 0.1 s of waiting that leaves one second of rising, 225
    // units, with 2 to spare for frame timing.
    EXPECT_NEAR(burst.front()->getPositionY(), from + 225 * 1.0, 2);

    // The last one leaves by 15.3 s and rises across the screen and a little over its height.
    const double end = 15.3 + (top - bottom + 2 * 146) / 225.0;
    size_t most = 0;
    // The extra half frame keeps rounding in the clock from ending the loop a frame early.
    while (stage.time() - start < end + nest::Stage::kFrame / 2) {
        stage.frame();
        for (size_t i = 0; i < kept.size(); ++i) {
            nest::Sprite* b = kept[i].get();
            if (!b->getParent()) continue;
            const nest::Rect box = b->getBoundingBox();
            if (b->getPositionY() == from) {
                ASSERT_LE(box.getMaxY(), bottom) << "balloon " << i << " waits in sight";
            }
            ASSERT_GE(b->getRotation(), 10 - 0.01f);
            ASSERT_LE(b->getRotation(), 20 + 0.01f);
            // Removed balloons are skipped above, so this ends up holding the box from the last
            // frame in which the balloon was still in the room. The final check uses it to prove
            // that it had passed the top edge by then.
            lastBox[i] = box;
        }
        most = std::max(most, balloons().size());
    }
    // The peak equals the number launched, so none were added later in the burst.
    EXPECT_EQ(most, 20u);
    EXPECT_TRUE(balloons().empty());
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_GE(lastBox[i].getMinY(), top) << "balloon " << i << " went while still in sight";
}

INSTANTIATE_TEST_SUITE_P(Shapes, BalloonBurstTest,
                         ::testing::Values(nest::Size(1024, 768), nest::Size(1560, 720), nest::Size(1024, 1024)),
                         [](const ::testing::TestParamInfo<nest::Size>& info) {
                             // Test names may not contain signs such as commas or brackets, so a
                             // shape is written like "1024x768".
                             return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
                         });

TEST_F(CelebrationTest, TwoBurstsInARowPutFortyBalloonsUp) {
    Celebration::launchBalloons(room, 0);
    Celebration::launchBalloons(room, 0);
    EXPECT_EQ(balloons().size(), 40u);
    stage.advance(2);
    // The second burst does not replace the first. After 2 s a balloon has risen 450 units at
    // most, too little to cross the 768 high screen, so all forty must still be there.
    EXPECT_EQ(balloons().size(), 40u);
}

TEST_F(CelebrationTest, FadingBannerGoesAfterThreeSecondsGrowingBannerStays) {
    nest::Sprite* fading = Celebration::showFadingBanner(room, 82, 506);
    ASSERT_NE(fading, nullptr);
    // Without this reference the banner could be destroyed on leaving the room, and asking for its
    // parent afterwards would read freed memory.
    nest::RefPtr<nest::Sprite> keep(fading);
    EXPECT_EQ(fading->getPictureName(), "well_done.png");
    EXPECT_EQ(fading->getPosition(), Vec2(512, 384));
    EXPECT_EQ(room->getChildByTag(506), fading);
    EXPECT_EQ(fading->getLocalZOrder(), 82);
    EXPECT_EQ(fading->getOpacity(), 0);
    EXPECT_EQ(played("complete.mp3"), 1);
    stage.advance(1.0);
    EXPECT_EQ(fading->getOpacity(), 255);
    // The looks at 2.9 s and 3.05 s enclose the moment of removal at 3 s.
    stage.advance(1.9);
    EXPECT_EQ(fading->getParent(), room);
    stage.advance(0.15);
    EXPECT_EQ(fading->getParent(), nullptr);

    int grown = 0;
    // The callback runs once, when the banner reaches full size after one second: not yet at 0.9
    // s, done at 1.05 s, and not repeated in the ten seconds after that.
    nest::Sprite* growing = Celebration::showGrowingBanner(room, 50, [&] { ++grown; });
    ASSERT_NE(growing, nullptr);
    EXPECT_EQ(growing->getScale(), 0);
    EXPECT_EQ(played("complete.mp3"), 2);
    stage.advance(0.9);
    EXPECT_EQ(grown, 0);
    stage.advance(0.15);
    EXPECT_EQ(grown, 1);
    EXPECT_EQ(growing->getScale(), 1);
    stage.advance(10);
    EXPECT_EQ(growing->getParent(), room);
    EXPECT_EQ(grown, 1);
    EXPECT_TRUE(stage.failedLookups().empty());
}
