// The program's autoplay on the headless stage: the child's hand plays on its own, turn by turn
// with the frame loop, and lets go for good the moment a person takes over.
#include <gtest/gtest.h>

#include <algorithm>

#include "autoplay/Autoplay.h"
#include "GameStage.h"
#include "nest/audio/RecordingAudioBackend.h"
#include "nest/scene/Sprite.h"
#include "widgets/DragTableView.h"

namespace {

// The frame loop as the program runs it: the child's turn, then the frame.
void run(GameStage& stage, Autoplay& autoplay, double seconds) {
    for (double t = 0; t < seconds; t += nest::Stage::kFrame) {
        autoplay.beforeFrame();
        stage.frame();
    }
}

bool handShown(GameStage& stage) {
    for (auto* sprite : stage.findAll<nest::Sprite>())
        if (sprite->getPictureName() == "hand.png" && sprite->getParent() == stage.runningScene()) return true;
    return false;
}

int taps(GameStage& stage) {
    return stage.audio().timesPlayed("tap.mp3");
}

} // namespace

TEST(Autoplay, TheChildPlaysIntoTheFirstRoomAndLetsGoWhenAPersonTakesOver) {
    GameStage stage;
    Autoplay autoplay;
    run(stage, autoplay, 14);
    EXPECT_EQ(stage.contentName(), "EatScene");
    EXPECT_TRUE(autoplay.playing());
    EXPECT_TRUE(handShown(stage));
    run(stage, autoplay, 12);
    EXPECT_GT(taps(stage), 0); // the child opens the lists

    autoplay.handOver();
    EXPECT_FALSE(autoplay.playing());
    EXPECT_FALSE(handShown(stage));
    run(stage, autoplay, 1);
    const int before = taps(stage);
    run(stage, autoplay, 20);
    EXPECT_EQ(taps(stage), before);
    EXPECT_EQ(stage.contentName(), "EatScene");
    EXPECT_TRUE(stage.failedLookups().empty());
}

TEST(Autoplay, AFoodTheChildHoldsIsLetGoWhenAPersonTakesOver) {
    GameStage stage;
    Autoplay autoplay;
    run(stage, autoplay, 12);
    ASSERT_EQ(stage.contentName(), "EatScene");
    auto* table = stage.findFirst<DragTableView>();
    ASSERT_NE(table, nullptr);
    // Until the child has pulled a food out of the list and carries it.
    for (int frame = 0; frame < 60 * 30 && !table->getDraggedCopy(); ++frame) run(stage, autoplay, nest::Stage::kFrame);
    ASSERT_NE(table->getDraggedCopy(), nullptr);
    autoplay.handOver();
    stage.frame();
    EXPECT_EQ(table->getDraggedCopy(), nullptr) << "the food is not left stuck to a finger nobody holds";
}
