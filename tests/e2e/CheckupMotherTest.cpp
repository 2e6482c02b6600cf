// The mother figure of the dining room, built with the checkup room's: her wishes, eating,
// drinking and the angry face, on a bare scene of the real game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameStage.h"
#include "game/WomenModel.h"
#include "nest/audio/RecordingAudioBackend.h"
#include "nest/scene/Scene.h"

using nest::Vec2;

namespace {

class MotherTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameController::getInstance()->modelIndex = 2;
        scene = nest::Scene::create();
        nest::Director::getInstance().replaceScene(scene);
        stage.frame();
        mother = WomenModel::create();
        ASSERT_NE(mother, nullptr);
        scene->addChild(mother);
    }
    std::string bubbleContent() const {
        nest::Sprite* bubble = mother->getWantBubble();
        if (!bubble || bubble->getChildrenCount() == 0) return "";
        return static_cast<nest::Sprite*>(bubble->getChildren().front())->getPictureName();
    }
    // Every picture shown over `seconds`, in order, without repeats in a row.
    std::vector<std::string> watch(double seconds) {
        std::vector<std::string> seen;
        for (int f = 0; f < int(seconds * 60 + 0.5); ++f) {
            stage.frame();
            if (seen.empty() || seen.back() != mother->getPictureName()) seen.push_back(mother->getPictureName());
        }
        return seen;
    }
    GameStage stage;
    nest::Scene* scene = nullptr;
    WomenModel* mother = nullptr;
};

} // namespace

TEST_F(MotherTest, WishTableFillsTheBubble) {
    struct Case {
        int item;
        const char* content;
    };
    const Case cases[] = {{101, "frame_food_1.png"}, {108, "frame_food_8.png"}, {109, "icon_water_3.png"},
                          {110, "frame_calcium_tablet.png"}, {111, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        mother->DoWomenWant(c.item);
        EXPECT_EQ(bubbleContent(), c.content);
        nest::Sprite* bubble = mother->getWantBubble();
        EXPECT_EQ(bubble->getPosition(), Vec2(220, 450));
        EXPECT_EQ(bubble->getScale(), 0.1f);
        stage.advance(0.55);
        EXPECT_EQ(bubble->getPosition(), Vec2(350, 568));
        EXPECT_EQ(bubble->getScale(), 1.0f);
    }
    // The first wish came with the figure; each one adds its bubble.
    EXPECT_EQ(mother->getChildrenCount(), 6u);

    nest::RefPtr<nest::Sprite> last(mother->getWantBubble());
    mother->DisMissWant();
    EXPECT_EQ(mother->getWantBubble(), nullptr);
    stage.advance(0.55);
    EXPECT_EQ(last->getParent(), nullptr);
    EXPECT_EQ(last->getPosition(), Vec2(270, 520));
}

TEST_F(MotherTest, WishesAreDrawnFromTheTenItemsAndMayRepeat) {
    std::vector<int> drawn;
    for (int i = 0; i < 60; ++i) {
        mother->RandomWomenWant();
        int id = mother->getWomenWantId();
        ASSERT_GE(id, 0);
        ASSERT_LE(id, 9);
        drawn.push_back(id);
    }
    bool repeated = false;
    for (size_t i = 1; i < drawn.size(); ++i) repeated |= drawn[i] == drawn[i - 1];
    EXPECT_TRUE(repeated); // nothing keeps two equal wishes apart
}

TEST_F(MotherTest, BlinksThenEatsWithItsLoopThenWishesAgain) {
    std::vector<std::string> blink = watch(2.7);
    EXPECT_EQ(blink, (std::vector<std::string>{"select_model_2_common.png", "select_model_2_close_eye.png",
                                               "select_model_2_common.png"}));

    // One second of angry face; the wish stays.
    const int wish = mother->getWomenWantId();
    nest::Sprite* bubble = mother->getWantBubble();
    mother->DoAngryAnimation();
    stage.frame();
    EXPECT_EQ(mother->getPictureName(), "model_2_angry.png");
    stage.advance(0.9);
    EXPECT_EQ(mother->getPictureName(), "model_2_angry.png");
    stage.advance(0.15);
    EXPECT_EQ(mother->getPictureName(), "select_model_2_common.png");
    EXPECT_EQ(mother->getWomenWantId(), wish);
    EXPECT_EQ(mother->getWantBubble(), bubble);

    mother->DoAngryAnimation();
    stage.advance(0.5);
    // Fed during the angry face: the face ends at once, the loop plays for 2.4 s.
    mother->DoEatAnimation(false);
    EXPECT_EQ(stage.audio().playingLoops(), std::vector<std::string>{"mom_eat.mp3"});
    std::vector<std::string> eating = watch(2.3);
    EXPECT_EQ(eating.front(), "select_model_2_common.png");
    EXPECT_EQ(eating.size(), 12u); // common, eat_1, six times
    EXPECT_EQ(eating[1], "select_model_2_eat_1.png");
    EXPECT_EQ(stage.audio().playingLoops(), std::vector<std::string>{"mom_eat.mp3"});
    nest::Sprite* bubbleBefore = mother->getWantBubble();
    stage.advance(0.15);
    EXPECT_TRUE(stage.audio().playingLoops().empty());
    EXPECT_NE(mother->getWantBubble(), bubbleBefore); // a new wish, whatever it is
    std::vector<std::string> after = watch(2.7);
    EXPECT_NE(std::find(after.begin(), after.end(), "select_model_2_close_eye.png"), after.end());

    // Fed again before the first feeding ends: one loop, the new one.
    mother->DoEatAnimation(false);
    mother->DoEatAnimation(true);
    EXPECT_EQ(stage.audio().playingLoops(), std::vector<std::string>{"mom_drink.mp3"});
    // Taken away in the middle of drinking: the loop stops with her.
    EXPECT_EQ(stage.audio().playingLoops(), std::vector<std::string>{"mom_drink.mp3"});
    mother->removeFromParent();
    stage.frame();
    EXPECT_TRUE(stage.audio().playingLoops().empty());
    EXPECT_TRUE(stage.failedLookups().empty());
}
