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
    void SetUp() override {
        scene = nest::Scene::create();
        nest::Director::getInstance().replaceScene(scene);
        stage.frame();
        room = nest::Node::create();
        scene->addChild(room);
    }
    std::vector<nest::Sprite*> balloons() const {
        std::vector<nest::Sprite*> out;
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

TEST_F(CelebrationTest, TwentyBalloonsRiseSwayAndAreAllGoneBy19_3Seconds) {
    const double start = stage.time();
    Celebration::launchBalloons(room, 12);
    std::vector<nest::Sprite*> burst = balloons();
    ASSERT_EQ(burst.size(), 20u);
    nest::RefPtr<nest::Sprite> first(burst.front());
    for (nest::Sprite* b : burst) {
        EXPECT_EQ(b->getLocalZOrder(), 12);
        EXPECT_EQ(b->getPositionY(), -100);
        EXPECT_GE(b->getPositionX(), 0);
        EXPECT_LE(b->getPositionX(), 1024);
        EXPECT_EQ(b->getRotation(), 10);
    }
    // The first balloon always leaves after 0.1 s, at 900 points in 4 s.
    stage.advance(0.05);
    EXPECT_EQ(first->getPositionY(), -100);
    stage.advance(1.05);
    EXPECT_NEAR(first->getPositionY(), -100 + 900 * 1.0 / 4, 2);

    size_t most = 0;
    while (stage.time() - start < 19.3 + nest::Stage::kFrame / 2) {
        stage.frame();
        for (nest::Sprite* b : balloons()) {
            ASSERT_GE(b->getRotation(), 10 - 0.01f);
            ASSERT_LE(b->getRotation(), 20 + 0.01f);
        }
        most = std::max(most, balloons().size());
    }
    EXPECT_EQ(most, 20u);
    EXPECT_EQ(first->getParent(), nullptr); // went at the top, at 800
    EXPECT_EQ(first->getPositionY(), 800);
    EXPECT_TRUE(balloons().empty());
}

TEST_F(CelebrationTest, TwoBurstsInARowPutFortyBalloonsUp) {
    Celebration::launchBalloons(room, 0);
    Celebration::launchBalloons(room, 0);
    EXPECT_EQ(balloons().size(), 40u);
    stage.advance(2);
    EXPECT_EQ(balloons().size(), 40u);
}

TEST_F(CelebrationTest, FadingBannerGoesAfterThreeSecondsGrowingBannerStays) {
    nest::Sprite* fading = Celebration::showFadingBanner(room, 82, 506);
    ASSERT_NE(fading, nullptr);
    nest::RefPtr<nest::Sprite> keep(fading);
    EXPECT_EQ(fading->getPictureName(), "well_done.png");
    EXPECT_EQ(fading->getPosition(), Vec2(512, 384));
    EXPECT_EQ(room->getChildByTag(506), fading);
    EXPECT_EQ(fading->getLocalZOrder(), 82);
    EXPECT_EQ(fading->getOpacity(), 0);
    EXPECT_EQ(played("complete.mp3"), 1);
    stage.advance(1.0);
    EXPECT_EQ(fading->getOpacity(), 255);
    stage.advance(1.9);
    EXPECT_EQ(fading->getParent(), room);
    stage.advance(0.15);
    EXPECT_EQ(fading->getParent(), nullptr);

    int grown = 0;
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
