// The whole game and each room as the scripted child plays them from the room choice.
#include "autoplay/ScriptedChild.h"

#include "autoplay/Hands.h"
#include "autoplay/RoomPlayers.h"
#include "autoplay/SceneLookup.h"
#include "basics/VisibleRect.h"
#include "shell/RoleChooseScene.h"
#include "shell/RoomChooseScene.h"
#include "widgets/AlertViewLayer.h"
#include "widgets/SpriteButton.h"

using nest::Vec2;

namespace {

// Rooms 1 to 5; room 6 leads on through the dressing to the race (playDressingAndRace).
struct RoomPlay {
    const char* scene;    // the class that opens from the room choice
    bool (*play)(Hands&);
};

const RoomPlay kRoomPlays[5] = {
    {"EatScene", playDiningRoom},
    {"SickScene", playCheckupRoom},
    {"CareScene", playNurseryRoom},
    {"ShowerScene", playBathRoom},
    {"BeautifyScene", playGroomingRoom},
};

// The frame's buttons keep their distance from the screen's corners.
Vec2 nextButton() { return VisibleRect::getRealPositionForDesignPosition(Vec2(957, 155), false, true, false, true); }
Vec2 homeButton() { return VisibleRect::getRealPositionForDesignPosition(Vec2(957, 700), true, false, false, true); }

} // namespace

bool ScriptedChild::fail(const std::string& why) {
    if (failure_.empty()) failure_ = why + " (on " + runningContentName() + ")";
    return false;
}

bool ScriptedChild::waitFor(const std::string& name, double seconds) {
    for (double waited = 0; waited <= seconds; waited += 0.1) {
        if (runningContentName() == name) return true;
        hands_.wait(0.1);
    }
    return false;
}

bool ScriptedChild::chooseMother(int mother) {
    if (!waitFor("HomeScene", 4)) return fail("no home screen");
    hands_.think(1.0);
    hands_.tap(VisibleRect::getRealPositionForDesignPosition(Vec2(512, 384)));
    if (!waitFor("RoleChooseScene")) return fail("Start led nowhere");
    hands_.wait(0.3);
    hands_.think(1.2);
    hands_.tap(findByTag(RoleChooseScene::kFirstMotherTag + mother));
    if (hooks_.familyDrawn) hooks_.familyDrawn();
    if (!waitFor("RoomChooseScene")) return fail("the mother choice led nowhere");
    hands_.wait(0.8); // the room buttons are brought up to date
    return true;
}

bool ScriptedChild::pressNext() {
    hands_.think(1.0);
    hands_.tap(nextButton());
    return true;
}

bool ScriptedChild::playRoom(int room) {
    if (room < 1 || room > 6) return fail("no room " + std::to_string(room));
    if (!waitFor("RoomChooseScene")) return fail("not on the room choice");
    hands_.wait(0.6);
    hands_.think(1.0);
    auto* button = dynamic_cast<SpriteButton*>(findByTag(RoomChooseScene::kFirstRoomTag + room - 1));
    if (!button || !button->isEnable()) return fail("room " + std::to_string(room) + " is not open");
    hands_.tap(button);
    if (room == 6) return playDressingAndRace();
    const RoomPlay& play = kRoomPlays[room - 1];
    if (!waitFor(play.scene)) return fail(std::string("room ") + std::to_string(room) + " did not open " + play.scene);
    hands_.wait(0.3);
    if (!play.play(hands_)) return fail(std::string(play.scene) + " did not come to its end");
    pressNext();
    if (!waitFor("RoomChooseScene")) return fail(std::string("Next from ") + play.scene + " led nowhere");
    hands_.wait(0.6);
    if (hooks_.roomLeft) hooks_.roomLeft(room);
    return true;
}

// The dressing room (after the twin choice, with twins) leads on to the race, whose Next leads
// back to the room choice.
bool ScriptedChild::playDressingAndRace() {
    for (double waited = 0; waited < 3; waited += 0.1) {
        const std::string name = runningContentName();
        if (name == "BabyChooseScene" || name == "DressScene") break;
        hands_.wait(0.1);
    }
    if (runningContentName() == "BabyChooseScene") {
        if (!playTwinChoice(hands_, pickSecondTwin)) return fail("no twin could be picked");
        pressNext();
    }
    if (!waitFor("DressScene")) return fail("the dressing room did not open");
    hands_.wait(0.3);
    if (!playDressingRoom(hands_)) return fail("the baby could not be dressed");
    pressNext();
    if (!waitFor("RaceGameScene")) return fail("the dressing room's Next did not lead to the race");
    if (!playRace(hands_)) return fail("the race was not won");
    pressNext();
    if (!waitFor("RoomChooseScene")) return fail("Next from the race led nowhere");
    hands_.wait(0.6);
    if (hooks_.roomLeft) hooks_.roomLeft(kRaceRoom);
    return true;
}

bool ScriptedChild::playWholeGame(int mother) {
    if (!chooseMother(mother)) return false;
    for (int room = 1; room <= 6; ++room)
        if (!playRoom(room)) return false;
    return true;
}

bool ScriptedChild::startOver() {
    hands_.think(1.0);
    hands_.tap(homeButton());
    hands_.wait(0.5);
    auto* dialog = findFirst<AlertViewLayer>();
    nest::Node* yes = dialog ? findByTag(AlertViewLayer::kYesTag, dialog) : nullptr;
    if (!yes) return fail("Home asked nothing");
    hands_.think(0.8);
    hands_.tap(yes);
    if (!waitFor("HomeScene")) return fail("Yes did not start over");
    return true;
}
