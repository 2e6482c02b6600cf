// The daily play-time limit, played headless: what is counted, across restarts and days (and a
// clock set back), bedtime after the room ends or after the grace, and the gate as the only way
// on from the bedtime screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameStage.h"
#include "ScreenBoxes.h"
#include "game/ParentSettings.h"
#include "game/PlayTime.h"
#include "nest/audio/RecordingAudioBackend.h"
#include "nest/base/WallClock.h"
#include "nest/scene/Sprite.h"
#include "nest/ui/Label.h"
#include "shell/BedtimeKeeper.h"
#include "shell/BedtimeScene.h"
#include "shell/ParentsCornerLayer.h"
#include "widgets/GrownUpGate.h"

using nest::Vec2;

namespace {

nest::Settings& settings() { return nest::Settings::getInstance(); }

// A limit of `minutes` of which `played` seconds are gone today, as the corner and the count
// would have stored them.
void storeLimit(const GameStage& stage, int minutes, double played) {
    settings().setIntegerForKey("playlimit", minutes);
    settings().setStringForKey("playday", nest::localDate(stage.wallClock()));
    settings().setFloatForKey("playseconds", float(played));
    settings().flush();
}

// A settings file that outlives the stages made on it (one launch each).
// (A folder per test: CTest runs tests side by side.)
struct SavedSettings {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("babybloom-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    SavedSettings() {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~SavedSettings() { std::filesystem::remove_all(folder); }
    GameStage::Setup setup() const { return {{1024, 768}, 1, (folder / "settings.plist").string()}; }
};

// Holds the gate's hand long enough; the corner is open then.
ParentsCornerLayer* throughTheGate(GameStage& stage) {
    auto* gate = stage.findFirst<GrownUpGate>();
    if (!gate) return nullptr;
    const Vec2 hand = nest::Stage::worldPosition(gate->getHand());
    stage.press(0, hand);
    stage.advance(GrownUpGate::kHoldSeconds + 0.1);
    stage.release(0, hand);
    stage.frame();
    return stage.findFirst<ParentsCornerLayer>();
}

void tapLabel(GameStage& stage, nest::Label* label) {
    ASSERT_NE(label, nullptr);
    nest::Node* button = label->getParent();
    const nest::Size& s = button->getContentSize();
    stage.tap(button->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
}

} // namespace

TEST(PlayTime, CountsOnlyWithALimitAndOnlyWhileTheGameIsInFront) {
    GameStage stage;
    stage.toHome();
    stage.advance(60);
    EXPECT_EQ(PlayTime::usedToday(), 0) << "no limit, nothing counted";
    EXPECT_FALSE(settings().getBoolForKey("playseconds")) << "nor stored";

    ParentSettings::setPlayLimitMinutes(10);
    stage.advance(60);
    EXPECT_NEAR(PlayTime::usedToday(), 60, 0.1);
    stage.enterBackground();
    stage.advance(300); // the calendar goes on, the game does not
    EXPECT_NEAR(PlayTime::usedToday(), 60, 0.1);
    stage.enterForeground();
    stage.advance(30);
    EXPECT_NEAR(PlayTime::usedToday(), 90, 0.1);
    EXPECT_FALSE(PlayTime::isUp());
}

TEST(PlayTime, SurvivesARestartStartsAgainOnANewDayAndAClockSetBackGivesNothing) {
    SavedSettings saved;
    const std::time_t monday = nest::Stage::localTime(2026, 3, 16, 17);
    {
        GameStage stage(saved.setup());
        stage.setWallClock(monday);
        ParentSettings::setPlayLimitMinutes(10);
        stage.toHome();
        stage.advance(100);
        stage.enterBackground(); // what the platform does before a process is closed
    }
    {
        GameStage stage(saved.setup());
        stage.setWallClock(monday + 3600);
        EXPECT_NEAR(PlayTime::usedToday(), 103.1, 0.1) << "kept across the restart";
        stage.toHome();
        stage.advance(100); // 206 s now
        EXPECT_NEAR(PlayTime::usedToday(), 206.2, 0.1);

        stage.setWallClock(nest::Stage::localTime(2026, 3, 17, 8)); // the next morning
        EXPECT_EQ(PlayTime::usedToday(), 0);
        stage.advance(60);
        EXPECT_NEAR(PlayTime::usedToday(), 60, 0.1);
        EXPECT_EQ(settings().getStringForKey("playday"), nest::localDate(nest::Stage::localTime(2026, 3, 17, 8)));

        // The clock set back to yesterday: the count stays this day's and goes on.
        stage.setWallClock(monday + 7200);
        EXPECT_NEAR(PlayTime::usedToday(), 60, 0.1);
        stage.advance(30);
        EXPECT_NEAR(PlayTime::usedToday(), 90, 0.1);
        EXPECT_EQ(settings().getStringForKey("playday"), nest::localDate(nest::Stage::localTime(2026, 3, 17, 8)));
        stage.setWallClock(nest::Stage::localTime(2026, 3, 17, 12));
        EXPECT_NEAR(PlayTime::usedToday(), 90, 0.1) << "and forward again it is the same day's";
    }
}

TEST(Bedtime, ComesWhenTheRoomIsLeftNotBefore) {
    GameStage stage;
    storeLimit(stage, 10, 10 * 60 - 30);
    stage.enterRoom(1, 0, false, 1, 0);
    ASSERT_EQ(stage.contentName(), "EatScene");
    stage.advance(60);
    EXPECT_TRUE(PlayTime::isUp());
    EXPECT_EQ(stage.contentName(), "EatScene") << "the room is not cut short";
    stage.tapNext();
    stage.settle();
    EXPECT_EQ(stage.contentName(), "BedtimeScene");
    EXPECT_EQ(stage.audio().musicFile(), BedtimeScene::kLullaby);
    EXPECT_TRUE(stage.audio().isMusicPlaying());
    EXPECT_FLOAT_EQ(stage.audio().musicVolume(), BedtimeScene::kLullabyVolume) << "quietly";
    // The time is up in the settings file too.
    EXPECT_GE(nest::Settings::getInstance().getFloatForKey("playseconds"), 600);
}

TEST(Bedtime, ComesAfterTheGraceInARoomThatGoesOn) {
    GameStage stage;
    stage.enterRoom(3, 1, true, 0, 1);
    ASSERT_EQ(stage.contentName(), "CareScene");
    storeLimit(stage, 20, 20 * 60 - 5);
    stage.advance(5 + BedtimeKeeper::kGraceSeconds - 2);
    EXPECT_EQ(stage.contentName(), "CareScene");
    stage.advance(3);
    stage.settle();
    ASSERT_EQ(stage.contentName(), "BedtimeScene");
    // The family goes to bed: the twins asleep in their cots.
    auto* bedtime = static_cast<BedtimeScene*>(stage.content());
    ASSERT_EQ(bedtime->getSleepers().size(), 2u);
    EXPECT_EQ(bedtime->getSleepers()[0]->getPictureName(), "baby1_girl_close_eye.png");
    EXPECT_EQ(bedtime->getSleepers()[1]->getPictureName(), "baby1_boy_close_eye.png");
    EXPECT_TRUE(stage.failedLookups().empty());
}

TEST(Bedtime, OutsideARoomItComesAtOnceAndAfterARestartStraightAway) {
    SavedSettings saved;
    {
        GameStage stage(saved.setup());
        storeLimit(stage, 30, 30 * 60 - 10);
        stage.toHome();
        stage.tapDesign(512, 384); // Start: the mother choice
        stage.settle();
        ASSERT_EQ(stage.contentName(), "RoleChooseScene");
        stage.advance(10);
        stage.settle();
        EXPECT_EQ(stage.contentName(), "BedtimeScene");
    }
    {
        GameStage stage(saved.setup());
        stage.toHome();
        stage.settle();
        EXPECT_EQ(stage.contentName(), "BedtimeScene") << "quitting and starting again gives no more time";
    }
}

TEST(Bedtime, OnlyTheGateLeadsOnAndTheCornerCanLiftTheLimit) {
    GameStage stage;
    storeLimit(stage, 10, 10 * 60);
    stage.toHome();
    stage.settle();
    ASSERT_EQ(stage.contentName(), "BedtimeScene");
    auto* bedtime = static_cast<BedtimeScene*>(stage.content());

    // A child's taps all over the screen, where the frame's buttons and Start would be, and
    // the back key: nothing leaves the bedtime screen.
    for (float x = 40; x < 1024; x += 120)
        for (float y = 40; y < 768; y += 120) stage.tapDesign(x, y);
    stage.tapHome();
    stage.tapNext();
    stage.advance(2);
    EXPECT_EQ(stage.content(), bedtime);
    EXPECT_EQ(stage.findFirst<ParentsCornerLayer>(), nullptr);
    // Any gate those taps opened closed again by a tap beside it; the back key opens one.
    stage.backKey();
    stage.frame();
    ASSERT_NE(stage.findFirst<GrownUpGate>(), nullptr);
    stage.tap(nest::Stage::worldPosition(stage.findFirst<GrownUpGate>()->getHand())); // a tap is no hold
    stage.advance(3);
    EXPECT_EQ(stage.findFirst<ParentsCornerLayer>(), nullptr);
    EXPECT_EQ(stage.content(), bedtime);

    stage.tap(nest::Stage::worldPosition(stage.findFirst<GrownUpGate>()->getCloseButton()));
    stage.frame();
    EXPECT_EQ(stage.findFirst<GrownUpGate>(), nullptr);

    // The grown-ups' button, a hold, and the corner: closing it as it is keeps bedtime.
    stage.tap(nest::Stage::worldPosition(bedtime->getGrownUpButton()));
    ParentsCornerLayer* corner = throughTheGate(stage);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->getPlayLimitLabel()->getString(), "Play time a day: 10 minutes");
    EXPECT_EQ(corner->getTodayLabel()->getString().rfind("Played today: 10 minutes", 0), 0u);
    corner->close();
    stage.advance(3);
    EXPECT_EQ(stage.content(), bedtime);

    // Starting today's count again leads on, once the corner closes.
    bedtime->openGate();
    corner = throughTheGate(stage);
    ASSERT_NE(corner, nullptr);
    tapLabel(stage, corner->getTodayLabel());
    EXPECT_EQ(PlayTime::usedToday(), 0);
    stage.advance(2);
    EXPECT_EQ(stage.content(), bedtime) << "not while the grown-up is in the corner";
    corner->close();
    stage.frame();
    stage.settle();
    EXPECT_EQ(stage.contentName(), "HomeScene");
    EXPECT_EQ(stage.audio().musicFile(), "start_bg.mp3");
    EXPECT_FLOAT_EQ(stage.audio().musicVolume(), 1.0f);
}

// The night's moon shows whole, clear of the grown-ups' note and button, and the cots stand clear
// of all three, on every shape.
TEST(Bedtime, TheCotsStandClearOfTheMoonTheButtonAndTheNoteOnEveryShape) {
    for (bool twins : {false, true})
        for (nest::Size shape : {nest::Size(1024, 768), nest::Size(1280, 720), nest::Size(1560, 720)}) {
            SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height << (twins ? " twins" : " one baby"));
            GameStage::Setup setup;
            setup.screen = shape;
            GameStage stage(setup);
            storeLimit(stage, 10, 10 * 60);
            stage.toHome();
            // The launch drew twins; the bedtime screen is made again for this family.
            GameController::getInstance()->isTwins = twins;
            nest::Director::getInstance().replaceScene(BedtimeScene::createScene());
            stage.advance(0.1);
            ASSERT_EQ(stage.contentName(), "BedtimeScene");
            auto* bedtime = static_cast<BedtimeScene*>(stage.content());
            nest::Sprite* moon = nullptr;
            std::vector<nest::Sprite*> cots;
            for (auto* sprite : stage.findAll<nest::Sprite>(bedtime)) {
                if (sprite->getPictureName() == "bg_care_2.png") moon = sprite;
                if (sprite->getPictureName() == "boy_bed.png" || sprite->getPictureName() == "girl_bed.png")
                    cots.push_back(sprite);
            }
            ASSERT_NE(moon, nullptr);
            ASSERT_EQ(cots.size(), twins ? 2u : 1u);
            const nest::Rect moonBox = screen::boxOf(moon);
            auto* note = stage.findFirst<nest::Label>(bedtime);
            ASSERT_NE(note, nullptr);
            const nest::Rect noteBox = screen::boxOf(note), buttonBox = screen::boxOf(bedtime->getGrownUpButton());
            EXPECT_TRUE(screen::within(moonBox, screen::visible()));
            EXPECT_FALSE(moonBox.intersectsRect(noteBox));
            EXPECT_FALSE(moonBox.intersectsRect(buttonBox));
            for (nest::Sprite* cot : cots) {
                const nest::Rect box = screen::boxOf(cot);
                EXPECT_FALSE(box.intersectsRect(moonBox));
                EXPECT_FALSE(box.intersectsRect(buttonBox));
                EXPECT_FALSE(box.intersectsRect(noteBox));
                EXPECT_TRUE(screen::within(box, screen::visible()));
            }
            if (twins) {
                EXPECT_FALSE(screen::boxOf(cots[0]).intersectsRect(screen::boxOf(cots[1])));
            }
        }
}

TEST(Bedtime, TheCornerSetsTheLimitAndLiftsIt) {
    GameStage stage;
    stage.toHome();
    stage.tapDesign(851, 74);
    ParentsCornerLayer* corner = throughTheGate(stage);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->getPlayLimitLabel()->getString(), "Play time a day: no limit");
    const int expected[] = {10, 20, 30, 45, 0, 10};
    for (int minutes : expected) {
        tapLabel(stage, corner->getPlayLimitLabel());
        EXPECT_EQ(ParentSettings::playLimitMinutes(), minutes);
    }
    EXPECT_EQ(corner->getPlayLimitLabel()->getString(), "Play time a day: 10 minutes");
    EXPECT_EQ(corner->getGentleRaceLabel()->getString(), "Gentle race: off");
    tapLabel(stage, corner->getGentleRaceLabel());
    EXPECT_EQ(corner->getGentleRaceLabel()->getString(), "Gentle race: on");
    EXPECT_TRUE(ParentSettings::gentleRace());

    // At bedtime, lifting the limit leads on as well.
    storeLimit(stage, 10, 10 * 60);
    corner->close();
    stage.frame();
    stage.settle();
    ASSERT_EQ(stage.contentName(), "BedtimeScene");
    static_cast<BedtimeScene*>(stage.content())->openGate();
    corner = throughTheGate(stage);
    ASSERT_NE(corner, nullptr);
    for (int i = 0; i < 4; ++i) tapLabel(stage, corner->getPlayLimitLabel()); // 20, 30, 45, no limit
    EXPECT_EQ(ParentSettings::playLimitMinutes(), 0);
    corner->close();
    stage.frame();
    stage.settle();
    EXPECT_EQ(stage.contentName(), "HomeScene");
}
