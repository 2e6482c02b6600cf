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
    Play (*play)(Hands&);
};

// Indexed by room number minus one, so the order must follow the room buttons' tags. The scene
// names are compared with runningContentName() and must match it exactly.
const RoomPlay kRoomPlays[5] = {
    {"EatScene", playDiningRoom},
    {"SickScene", playCheckupRoom},
    {"CareScene", playNurseryRoom},
    {"ShowerScene", playBathRoom},
    {"BeautifyScene", playGroomingRoom},
};

// The frame's buttons keep their distance from the screen's corners.
Vec2 nextButton() { return VisibleRect::getRealPositionForDesignPosition(Vec2(957, 155), false, true, false, true); }
// The top and right flags add the screen's margin to the design point, so the button stays 1024 -
// 957 = 67 units from the right edge and 768 - 700 = 68 from the top on a screen of another shape.
Vec2 homeButton() { return VisibleRect::getRealPositionForDesignPosition(Vec2(957, 700), true, false, false, true); }

} // namespace

// Keeps only the first reason, with the screen it happened on; a later failure of the same child
// does not replace it. Returning false lets a step record its reason and end in one co_return.
bool ScriptedChild::fail(const std::string& why) {
    if (failure_.empty()) failure_ = why + " (on " + runningContentName() + ")";
    return false;
}

// A room still waiting for its files (in a browser) is waited for without counting the time.
bool ScriptedChild::roomFilesOnTheirWay() { return runningContentName() == "RoomWaitScene"; }

// The name is taken by value because the body starts only when the step is resumed; a reference
// could outlive the caller's temporary string when the step is handed to a runner.
Play ScriptedChild::waitFor(std::string name, double seconds) {
    // Looks before it waits, so content already showing costs no game time. With 3 seconds it
    // looks about every 0.1 s some thirty times; while a room waits for its files the step is 0
    // and the limit never comes nearer.
    for (double waited = 0; waited <= seconds; waited += roomFilesOnTheirWay() ? 0 : 0.1) {
        if (runningContentName() == name) co_return true;
        co_await hands_.wait(0.1);
    }
    co_return false;
}

Play ScriptedChild::chooseMother(int mother) {
    if (bool ok = co_await waitFor("HomeScene", 4); !ok) co_return fail("no home screen");
    co_await hands_.think(1.0);
    co_await hands_.tap(VisibleRect::getRealPositionForDesignPosition(Vec2(512, 384)));
    if (bool ok = co_await waitFor("RoleChooseScene"); !ok) co_return fail("Start led nowhere");
    co_await hands_.wait(0.3);
    co_await hands_.think(1.2);
    // The tags of the mothers are consecutive, so mother 2 is the first tag plus 2.
    co_await hands_.tap(findByTag(RoleChooseScene::kFirstMotherTag + mother));
    // Called straight after the tap, before the room choice is confirmed, so it has run even when
    // the wait below fails.
    if (hooks_.familyDrawn) hooks_.familyDrawn();
    if (bool ok = co_await waitFor("RoomChooseScene"); !ok) co_return fail("the mother choice led nowhere");
    co_await hands_.wait(0.8); // the room buttons are brought up to date
    co_return true;
}

// Ends once the tap is made, without checking where it led; callers follow it with waitFor to
// learn whether the next screen came.
Task<> ScriptedChild::pressNext() {
    co_await hands_.think(1.0);
    co_await hands_.tap(nextButton());
}

Play ScriptedChild::playRoom(int room) {
    // Checked first because the number later picks a button tag and an entry of the five-room
    // table.
    if (room < 1 || room > 6) co_return fail("no room " + std::to_string(room));
    if (bool ok = co_await waitFor("RoomChooseScene"); !ok) co_return fail("not on the room choice");
    co_await hands_.wait(0.6);
    co_await hands_.think(1.0);
    // A missing node and a node of another class both come out of the cast as null, so one test
    // covers them.
    auto* button = dynamic_cast<SpriteButton*>(findByTag(RoomChooseScene::kFirstRoomTag + room - 1));
    if (!button || !button->isEnable()) co_return fail("room " + std::to_string(room) + " is not open");
    co_await hands_.tap(button);
    // Room 6 has to leave here: kRoomPlays ends at index 4, and the dressing room does not lead
    // straight back to the room choice.
    if (room == 6) co_return co_await playDressingAndRace();
    const RoomPlay& play = kRoomPlays[room - 1];
    if (bool ok = co_await waitFor(play.scene); !ok) co_return fail(std::string("room ") + std::to_string(room) + " did not open " + play.scene);
    co_await hands_.wait(0.3);
    if (bool ok = co_await play.play(hands_); !ok) co_return fail(std::string(play.scene) + " did not come to its end");
    co_await pressNext();
    if (bool ok = co_await waitFor("RoomChooseScene"); !ok) co_return fail(std::string("Next from ") + play.scene + " led nowhere");
    co_await hands_.wait(0.6);
    if (hooks_.roomLeft) hooks_.roomLeft(room);
    co_return true;
}

// The dressing room (after the twin choice, with twins) leads on to the race, whose Next leads
// back to the room choice.
Play ScriptedChild::playDressingAndRace() {
    // Two screens can follow here, so the single-name waitFor does not fit. Running out of time is
    // no failure yet: the wait for DressScene below gives up to 3 seconds more and reports it.
    for (double waited = 0; waited < 3; waited += roomFilesOnTheirWay() ? 0 : 0.1) {
        const std::string name = runningContentName();
        if (name == "BabyChooseScene" || name == "DressScene") break;
        co_await hands_.wait(0.1);
    }
    if (runningContentName() == "BabyChooseScene") {
        if (bool ok = co_await playTwinChoice(hands_, pickSecondTwin); !ok) co_return fail("no twin could be picked");
        co_await pressNext();
    }
    if (bool ok = co_await waitFor("DressScene"); !ok) co_return fail("the dressing room did not open");
    co_await hands_.wait(0.3);
    if (bool ok = co_await playDressingRoom(hands_); !ok) co_return fail("the baby could not be dressed");
    co_await pressNext();
    if (bool ok = co_await waitFor("RaceGameScene"); !ok) co_return fail("the dressing room's Next did not lead to the race");
    if (bool ok = co_await playRace(hands_); !ok) co_return fail("the race was not won");
    co_await pressNext();
    if (bool ok = co_await waitFor("RoomChooseScene"); !ok) co_return fail("Next from the race led nowhere");
    co_await hands_.wait(0.6);
    // Reports 7 rather than 6. playRoom(6) returns this step's result directly, so its own
    // roomLeft call is not reached and the hook runs once.
    if (hooks_.roomLeft) hooks_.roomLeft(kRaceRoom);
    co_return true;
}

// Stops at the first step that fails. The plain false is enough, as the failing step has already
// recorded its reason through fail().
Play ScriptedChild::playWholeGame(int mother) {
    if (bool ok = co_await chooseMother(mother); !ok) co_return false;
    for (int room = 1; room <= 6; ++room)
        if (bool ok = co_await playRoom(room); !ok) co_return false;
    co_return true;
}

Play ScriptedChild::startOver() {
    co_await hands_.think(1.0);
    co_await hands_.tap(homeButton());
    co_await hands_.wait(0.5);
    auto* dialog = findFirst<AlertViewLayer>();
    // The search stays inside the dialog, and is skipped without one, because findByTag takes a
    // null root to mean the whole running scene and could return some other node with that tag.
    nest::Node* yes = dialog ? findByTag(AlertViewLayer::kYesTag, dialog) : nullptr;
    if (!yes) co_return fail("Home asked nothing");
    co_await hands_.think(0.8);
    co_await hands_.tap(yes);
    if (bool ok = co_await waitFor("HomeScene"); !ok) co_return fail("Yes did not start over");
    co_return true;
}
