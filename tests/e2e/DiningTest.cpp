// The dining room played as a child plays it: open a list, find the picture the mother shows in
// her bubble, drag it out of the list onto her mouth. Wishes are steered by seeding the game's
// one generator just before she draws the next one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "DrawOrder.h"
#include "GameStage.h"
#include "basics/RandomDraw.h"
#include "dining/EatScene.h"
#include "game/EatMusicPlayer.h"
#include "game/WomenModel.h"
#include "nest/audio/RecordingAudioBackend.h"
#include "nest/scene/Sprite.h"
#include "nest/ui/ClippingNode.h"
#include "nest/ui/ProgressTimer.h"
#include "shell/RoomChooseScene.h"
#include "widgets/AlertViewLayer.h"
#include "widgets/DragTableView.h"
#include "widgets/PlisteReader.h"
#include "widgets/SpriteButton.h"

using nest::Vec2;

namespace {

// Makes the next randomBetween(0, 9) of the game return `wish`.
void seedNextWish(int wish) {
    for (long seed = 1;; ++seed) {
        srand48(seed);
        if (randomBetween(0, 9) == wish) {
            srand48(seed);
            return;
        }
    }
}

class DiningTest : public ::testing::Test {
protected:
    // Home → Start → the first mother → room 1, with the first wish steered.
    void enterRoom(int firstWish) {
        stage.toHome();
        stage.tapDesign(512, 384);
        stage.settle();
        stage.tapDesign(202, 377);
        stage.settle();
        seedNextWish(firstWish);
        stage.tap(nest::Stage::worldPosition(stage.findByTag(RoomChooseScene::kFirstRoomTag)));
        stage.settle();
        ASSERT_EQ(stage.contentName(), "EatScene");
        scene = static_cast<EatScene*>(stage.content());
        mother = stage.findFirst<WomenModel>();
        table = stage.findFirst<DragTableView>();
        progress = stage.findFirst<nest::ProgressTimer>();
        for (auto* button : stage.findAll<SpriteButton>(scene)) {
            const std::string& name = button->getPictureName();
            if (name == "select_food.png") foodBtn = button;
            if (name == "select_calcium_tablet.png") medicineBtn = button;
            if (name == "select_player.png") musicBtn = button;
        }
        ASSERT_TRUE(mother && table && progress && foodBtn && medicineBtn && musicBtn);
        ASSERT_EQ(mother->getWomenWantId(), firstWish);
    }

    std::string bubblePicture() const {
        nest::Sprite* bubble = mother->getWantBubble();
        if (!bubble || bubble->getChildrenCount() == 0) return "";
        return static_cast<nest::Sprite*>(bubble->getChildren().front())->getPictureName();
    }
    std::string motherPicture() const { return mother->getPictureName(); }
    int played(const std::string& file) const {
        return stage.audio().timesPlayed(file);
    }
    std::vector<std::string> loops() const { return stage.audio().playingLoops(); }
    bool controlsEnabled() const {
        return table->isEnable() && foodBtn->isEnable() && medicineBtn->isEnable() && musicBtn->isEnable();
    }
    Vec2 mouth() const { return GameStage::design(530, 520); }

    // Opens a list and brings the cell showing `icon` fully into view; its centre on screen.
    Vec2 findInList(const char* group, const std::string& icon) {
        stage.tap(nest::Stage::worldPosition(std::string(group) == "foods" ? foodBtn : medicineBtn));
        nest::Vector<DataModel> items = PlisteReader::shareReader()->getImageDataName("FoodList.plist", group);
        long index = -1;
        for (size_t i = 0; i < items.size(); ++i)
            if (items.at(i)->getIconName() == icon) index = long(i);
        EXPECT_GE(index, 0) << icon << " is not in " << group;
        nest::Rect view = table->getViewRect();
        for (int tries = 0; tries < 12; ++tries) {
            nest::TableViewCell* cell = table->cellAtIndex(index);
            if (cell) {
                nest::Rect r = cell->getNodeToWorldTransform().apply(nest::Rect(0, 0, 150, 150));
                if (r.getMinY() >= view.getMinY() - 0.5f && r.getMaxY() <= view.getMaxY() + 0.5f)
                    return Vec2(r.getMidX(), r.getMidY());
                scroll(r.getMinY() < view.getMinY() ? 150 : -150);
            } else {
                scroll(index > 2 ? 150 : -150);
            }
        }
        ADD_FAILURE() << icon << " never came into view";
        return Vec2();
    }
    // A slow vertical swipe over the table that stops before lifting, so it does not glide on.
    void scroll(float dy) {
        nest::Rect view = table->getViewRect();
        Vec2 at(view.getMidX(), view.getMidY() - dy / 2);
        stage.press(0, at);
        stage.frame();
        for (int i = 1; i <= 15; ++i) {
            stage.move(0, at + Vec2(0, dy * float(i) / 15));
            stage.frame();
        }
        stage.move(0, at + Vec2(0, dy));
        stage.release(0, at + Vec2(0, dy));
        stage.advance(0.6);
    }
    // Presses the cell and slides the finger over to `to` in a third of a second.
    void dragOut(Vec2 from, Vec2 to) { stage.drag(from, to, 0.33); }

    struct Pick {
        const char* group;
        std::string icon;
    };
    // What a child reaches for: the list picture that looks like the bubble. Wishes 3 and 5 are
    // taken from the medicine list, which holds the same pictures.
    Pick rightPick(int wish) const {
        std::string icon = bubblePicture();
        bool medicine = wish >= 8 || wish == 3 || wish == 5;
        return {medicine ? "medicine" : "foods", icon};
    }

    // Feeds the wanted item and checks the feeding until the banner has moved on. After the
    // last feeding of the room she wishes for nothing more.
    void feedRight(int nextWish, bool last = false) {
        const int wish = mother->getWomenWantId();
        const float before = progress->getPercentage();
        Pick pick = rightPick(wish);
        Vec2 cell = findInList(pick.group, pick.icon);
        seedNextWish(nextWish);
        dragOut(cell, mouth());
        SCOPED_TRACE("wish " + std::to_string(wish));

        EXPECT_FALSE(controlsEnabled());
        const bool drinks = wish == 1 || wish == 8;
        EXPECT_EQ(loops(), std::vector<std::string>{drinks ? "mom_drink.mp3" : "mom_eat.mp3"});
        if (wish == 8) {
            EXPECT_NE(stage.findFirst<nest::ClippingNode>(scene), nullptr);
            EXPECT_TRUE(shownPicture("icon_water_1.png"));
        } else {
            EXPECT_TRUE(shownPicture(wish == 9 ? "calcium_tablet.png" : pick.icon, mouth()));
        }
        stage.advance(0.25); // the second frame of her chewing
        EXPECT_EQ(motherPicture(), "select_model_0_eat_1.png");
        // The list is locked while she eats: no copy comes out.
        stage.press(0, cell);
        stage.frame();
        stage.move(0, cell + Vec2(120, 0));
        stage.frame();
        EXPECT_EQ(table->getDraggedCopy(), nullptr);
        stage.release(0, cell + Vec2(120, 0));
        stage.frame();

        stage.advance(2.2);
        EXPECT_TRUE(loops().empty());
        EXPECT_EQ(stage.findFirst<nest::ClippingNode>(scene), nullptr);
        if (!last) {
            EXPECT_EQ(mother->getWomenWantId(), nextWish);
        }
        stage.advance(0.6);
        EXPECT_FLOAT_EQ(progress->getPercentage(), before + 10);
        EXPECT_EQ(bubblePicture().empty(), last); // the next wish shows, unless the room is done
    }
    bool shownPicture(const std::string& name, Vec2 at = Vec2(-1, -1)) {
        for (auto* s : stage.findAll<nest::Sprite>(scene))
            if (s->getPictureName() == name && (at.x < 0 || nest::Stage::worldPosition(s).fuzzyEquals(at, 0.5f)))
                return true;
        return false;
    }

    GameStage stage;
    EatScene* scene = nullptr;
    WomenModel* mother = nullptr;
    DragTableView* table = nullptr;
    nest::ProgressTimer* progress = nullptr;
    SpriteButton *foodBtn = nullptr, *medicineBtn = nullptr, *musicBtn = nullptr;
};

} // namespace

TEST_F(DiningTest, TenRightFeedingsFillTheBannerAndCelebrateWrongOnesOnlyFrown) {
    enterRoom(0);
    EXPECT_EQ(bubblePicture(), "frame_food_1.png");
    // The music button's sparkle draws from the game's generator; opening and closing the
    // player takes it away, so the wishes can be steered.
    stage.tap(nest::Stage::worldPosition(musicBtn));
    stage.tap(nest::Stage::worldPosition(musicBtn));
    ASSERT_EQ(stage.findFirst<EatMusicPlayer>(), nullptr);
    EXPECT_FALSE(table->isVisible());

    // A list opens at its first item, at the top of the column.
    stage.tap(nest::Stage::worldPosition(foodBtn));
    ASSERT_NE(table->cellAtIndex(0), nullptr);
    EXPECT_NEAR(table->cellAtIndex(0)->getNodeToWorldTransform().apply(nest::Rect(0, 0, 150, 150)).getMaxY(),
                table->getViewRect().getMaxY(), 0.5f);

    // A drop beside the mouth: nothing at all.
    Vec2 apple = findInList("foods", "frame_food_1.png");
    EXPECT_TRUE(table->isVisible());
    dragOut(apple, mouth() + Vec2(100, 0));
    EXPECT_TRUE(loops().empty());
    EXPECT_EQ(motherPicture().find("angry"), std::string::npos);
    EXPECT_TRUE(controlsEnabled());

    // The wrong food: a second of angry face, the wish stays, nothing counted.
    Vec2 banana = findInList("foods", "frame_food_3.png");
    dragOut(banana, mouth());
    EXPECT_EQ(motherPicture(), "model_0_angry.png");
    EXPECT_TRUE(controlsEnabled());
    EXPECT_TRUE(loops().empty());
    stage.advance(1.1);
    EXPECT_EQ(motherPicture().find("angry"), std::string::npos);
    EXPECT_EQ(mother->getWomenWantId(), 0);
    EXPECT_EQ(bubblePicture(), "frame_food_1.png");
    EXPECT_FLOAT_EQ(progress->getPercentage(), 0);

    // Each wish once: foods, milk (drunk), medicine 3 and 5, water, the calcium tablet.
    const int wishes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int i = 0; i < 10; ++i) {
        if (i == 6) {
            // Water is no answer to a food wish.
            Vec2 water = findInList("medicine", "icon_water_3.png");
            dragOut(water, mouth());
            EXPECT_EQ(motherPicture(), "model_0_angry.png");
            stage.advance(1.1);
        }
        ASSERT_EQ(mother->getWomenWantId(), wishes[i]);
        feedRight(i < 9 ? wishes[i + 1] : 0, i == 9);
        if (HasFatalFailure()) return;
    }

    EXPECT_FLOAT_EQ(progress->getPercentage(), 100);
    EXPECT_EQ(played("complete.mp3"), 1);
    EXPECT_TRUE(shownPicture("well_done.png"));
    int balloons = 0;
    for (auto* s : stage.findAll<nest::Sprite>(scene)) balloons += s->getPictureName().rfind("qiqiu_", 0) == 0;
    EXPECT_EQ(balloons, 20);
    EXPECT_TRUE(drawing::balloonsInFrontOfTheBanner(scene));

    // Locked for good: no list, no copy, no music player.
    EXPECT_FALSE(controlsEnabled());
    int taps = played("tap.mp3");
    stage.tap(nest::Stage::worldPosition(medicineBtn));
    stage.tap(nest::Stage::worldPosition(musicBtn));
    EXPECT_EQ(played("tap.mp3"), taps);
    nest::Rect view = table->getViewRect();
    Vec2 top(view.getMinX() + 75, view.getMaxY() - 75);
    stage.press(0, top);
    stage.frame();
    stage.move(0, top + Vec2(150, 0));
    stage.frame();
    EXPECT_EQ(table->getDraggedCopy(), nullptr);
    stage.release(0, top + Vec2(150, 0));
    stage.advance(4);
    EXPECT_FALSE(controlsEnabled());
    EXPECT_FLOAT_EQ(progress->getPercentage(), 100);
    EXPECT_EQ(mother->getWantBubble(), nullptr);
    EXPECT_TRUE(stage.failedLookups().empty()) << stage.failedLookups().front();
}

TEST_F(DiningTest, NextWhileSheEatsStopsTheEatingSoundAndLeaves) {
    enterRoom(2);
    Vec2 banana = findInList("foods", "frame_food_3.png");
    dragOut(banana, mouth());
    ASSERT_EQ(loops(), std::vector<std::string>{"mom_eat.mp3"});
    stage.advance(1.0);
    stage.tapNext();
    EXPECT_TRUE(loops().empty());
    stage.advance(3);
    EXPECT_EQ(stage.contentName(), "RoomChooseScene");
    EXPECT_TRUE(loops().empty());
    EXPECT_EQ(played("complete.mp3"), 0);
    EXPECT_TRUE(stage.failedLookups().empty());
}

TEST_F(DiningTest, MusicButtonOpensAndClosesThePlayerAndNextBringsTheGameTuneBack) {
    enterRoom(4);
    ASSERT_NE(musicBtn->getChildByTag(EatScene::kSparkleTag), nullptr);
    stage.tap(nest::Stage::worldPosition(musicBtn));
    EXPECT_EQ(musicBtn->getChildByTag(EatScene::kSparkleTag), nullptr);
    EXPECT_EQ(musicBtn->getPictureName(), "select_player_open.png");
    EXPECT_TRUE(shownPicture("headset.png"));
    auto* player = stage.findFirst<EatMusicPlayer>();
    ASSERT_NE(player, nullptr);
    stage.tap(nest::Stage::worldPosition(player->getChildByTag(EatMusicPlayer::kPlayTag)));
    EXPECT_EQ(stage.audio().musicFile(), "Brahms Lullaby.mp3");

    stage.tap(nest::Stage::worldPosition(musicBtn));
    EXPECT_EQ(stage.findFirst<EatMusicPlayer>(), nullptr);
    EXPECT_FALSE(shownPicture("headset.png"));
    EXPECT_EQ(musicBtn->getPictureName(), "select_player.png");
    EXPECT_EQ(stage.audio().musicFile(), "gamebg.mp3");

    stage.tap(nest::Stage::worldPosition(musicBtn));
    EXPECT_EQ(musicBtn->getChildByTag(EatScene::kSparkleTag), nullptr); // gone for good
    player = stage.findFirst<EatMusicPlayer>();
    stage.tap(nest::Stage::worldPosition(player->getChildByTag(EatMusicPlayer::kPlayTag)));
    EXPECT_EQ(stage.audio().musicFile(), "Brahms Lullaby.mp3");
    stage.tapNext();
    EXPECT_EQ(stage.audio().musicFile(), "gamebg.mp3");
    EXPECT_FALSE(stage.audio().isMusicPaused());
    stage.settle();
    EXPECT_EQ(stage.contentName(), "RoomChooseScene");
    EXPECT_EQ(stage.audio().musicFile(), "gamebg.mp3");
    EXPECT_TRUE(stage.failedLookups().empty());
}

namespace {
using Kind = nest::RecordingAudioBackend::Kind;

// The tunes started since record `from`, in order.
std::vector<std::string> tunesStarted(const nest::RecordingAudioBackend& audio, size_t from) {
    std::vector<std::string> out;
    const auto& records = audio.records();
    for (size_t i = from; i < records.size(); ++i)
        if (records[i].kind == Kind::PlayMusic) out.push_back(records[i].file);
    return out;
}
} // namespace

// Each screen plays its own tune once: leaving with a song of the player playing.
class DiningLeavingTest : public DiningTest {
protected:
    void leaveWithASongPlaying(bool home) {
        enterRoom(4);
        stage.tap(nest::Stage::worldPosition(musicBtn));
        auto* player = stage.findFirst<EatMusicPlayer>();
        ASSERT_NE(player, nullptr);
        stage.tap(nest::Stage::worldPosition(player->getChildByTag(EatMusicPlayer::kPlayTag)));
        ASSERT_EQ(stage.audio().musicFile(), "Brahms Lullaby.mp3");
        size_t from = stage.audio().records().size();
        if (home) {
            stage.tapHome();
            stage.advance(0.5);
            nest::Node* yes = stage.findByTag(AlertViewLayer::kYesTag);
            ASSERT_NE(yes, nullptr);
            stage.tap(nest::Stage::worldPosition(yes));
        } else {
            stage.tapNext();
        }
        stage.advance(3);
        const char* tune = home ? "start_bg.mp3" : "gamebg.mp3";
        EXPECT_EQ(stage.contentName(), home ? "HomeScene" : "RoomChooseScene");
        EXPECT_EQ(tunesStarted(stage.audio(), from), std::vector<std::string>{tune});
        EXPECT_EQ(stage.audio().musicFile(), tune);
    }
};

TEST_F(DiningLeavingTest, HomeYesWithASongPlayingEndsOnTheHomeTune) { leaveWithASongPlaying(true); }
TEST_F(DiningLeavingTest, NextWithASongPlayingStartsTheRoomChoiceTuneOnce) { leaveWithASongPlaying(false); }

TEST_F(DiningTest, NextStopsTheRoomsSoundsBeforeItsClick) {
    enterRoom(2);
    dragOut(findInList("foods", "frame_food_3.png"), mouth()); // she starts eating, with her loop
    ASSERT_FALSE(loops().empty());
    size_t from = stage.audio().records().size();
    stage.tapNext();
    const auto& records = stage.audio().records();
    size_t stop = records.size(), click = records.size();
    for (size_t i = from; i < records.size(); ++i) {
        if (records[i].kind == Kind::StopAllEffects) stop = i;
        if (records[i].kind == Kind::PlayEffect && records[i].file == "next.mp3") click = i;
    }
    ASSERT_LT(click, records.size()) << "no click";
    EXPECT_LT(stop, click);
    EXPECT_TRUE(stage.audio().isEffectPlaying(records[click].id));
}
