// The whole game played as one child plays it: launch, the home screen, a mother, then every
// room in the order the room choice opens them, each to its end, the twin choice when there are
// twins, the dressing and the race; then Home → Yes and a second round that finds every room
// still open. One run per family the checkup can reveal, the three mothers and the three
// common screen shapes spread over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "GameStage.h"
#include "StageHands.h"
#include "autoplay/ScriptedChild.h"
#include "nest/audio/RecordingAudioBackend.h"
#include "nest/io/FileUtils.h"
#include "nest/io/PropertyList.h"
#include "nest/io/Settings.h"
#include "shell/RoomChooseScene.h"
#include "widgets/SpriteButton.h"

namespace {

struct Family {
    const char* name;
    int mother;
    bool twins;
    int first, second; // 1 boy, 0 girl
    bool dressSecondTwin;
    nest::Size screen; // the families are spread over the three common screen shapes
};

const Family kFamilies[] = {
    {"boy", 0, false, 1, 1, false, {1024, 768}},
    {"girl", 1, false, 0, 0, false, {1280, 720}},
    {"twin_boys", 2, true, 1, 1, false, {1560, 720}},
    {"twin_girls", 0, true, 0, 0, true, {1024, 768}},
    {"boy_and_girl", 1, true, 1, 0, true, {1560, 720}},
    {"girl_and_boy", 2, true, 0, 1, false, {1280, 720}},
};

void PrintTo(const Family& family, std::ostream* out) { *out << family.name; }

class WholeGame : public ::testing::TestWithParam<Family> {};

bool roomOpen(GameStage& stage, int room) {
    auto* button = dynamic_cast<SpriteButton*>(stage.findByTag(RoomChooseScene::kFirstRoomTag + room - 1));
    return button && button->isEnable();
}

// What is in the settings file on disk right now.
nest::ValueMap storedSettings(GameStage& stage) {
    std::string text, error;
    if (!nest::FileUtils::readFile(stage.settingsPath(), text, error)) return {};
    nest::Value root = nest::parsePropertyList(text, "settings");
    return root.getType() == nest::Value::Type::Map ? root.asValueMap() : nest::ValueMap{};
}

} // namespace

TEST_P(WholeGame, EveryRoomToItsEndThenEveryRoomStillOpen) {
    const Family family = GetParam();
    GameStage::Setup setup;
    setup.screen = family.screen;
    GameStage stage(setup);
    StageHands hands(stage);
    ScriptedChild::Hooks hooks;
    hooks.familyDrawn = [&] {
        GameController* game = GameController::getInstance();
        game->isTwins = family.twins;
        game->firstBabyGender = family.first;
        game->secondBabyGender = family.second;
    };
    hooks.roomLeft = [&](int room) {
        SCOPED_TRACE("after room " + std::to_string(room));
        nest::Settings& settings = nest::Settings::getInstance();
        if (room < 6) {
            EXPECT_TRUE(settings.getBoolForKey(("level" + std::to_string(room + 1) + "status").c_str(), false));
            EXPECT_TRUE(roomOpen(stage, room + 1));
        }
        // The settings on disk say the same: progress survives the game being stopped here.
        const nest::ValueMap stored = storedSettings(stage);
        for (int opened = 2; opened <= std::min(room + 1, 6); ++opened) {
            auto it = stored.find("level" + std::to_string(opened) + "status");
            EXPECT_TRUE(it != stored.end() && it->second.asBool()) << "room " << opened << " not stored";
        }
        EXPECT_TRUE(stage.audio().playingLoops().empty()) << stage.audio().playingLoops().front();
        EXPECT_LE(nest::Director::getInstance().getSceneStackDepth(), 2u);
        EXPECT_TRUE(stage.failedLookups().empty()) << stage.failedLookups().front();
    };
    ScriptedChild child(hands, hooks);
    child.pickSecondTwin = family.dressSecondTwin;
    stage.toHome();
    ASSERT_TRUE(hands.play(child.playWholeGame(family.mother))) << child.failure();

    // A second round from a new home screen: every room is still open and can be entered.
    ASSERT_TRUE(hands.play(child.startOver())) << child.failure();
    ScriptedChild again(hands);
    ASSERT_TRUE(hands.play(again.chooseMother((family.mother + 1) % 3))) << again.failure();
    for (int room = 1; room <= 6; ++room) EXPECT_TRUE(roomOpen(stage, room)) << room;
    EXPECT_TRUE(stage.failedLookups().empty()) << stage.failedLookups().front();
}

INSTANTIATE_TEST_SUITE_P(Families, WholeGame, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family>& info) { return std::string(info.param.name); });
