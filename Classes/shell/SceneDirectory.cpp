// The composition root: the one place that knows every scene of the game. It makes each
// screen for a scene switch, and names each for scripts.
#include "shell/SceneDirectory.h"

#include <functional>

#include "bath/ShowerScene.h"
#include "checkup/SickScene.h"
#include "dining/EatScene.h"
#include "dressing/BabyChooseScene.h"
#include "dressing/DressScene.h"
#include "game/GameController.h"
#include "game/Navigation.h"
#include "grooming/BeautifyScene.h"
#include "nursery/CareScene.h"
#include "race/RaceGameScene.h"
#include "shell/BedtimeKeeper.h"
#include "shell/HomeScene.h"
#include "shell/RoleChooseScene.h"
#include "shell/RoomChooseScene.h"
#include "shell/RoomWaitScene.h"

namespace {

// Every switch is a 1 s fade to the new scene, through GameController::PushSceneAnimated; once
// the day's play time is over, to bedtime instead.
class SceneSwitches : public Navigation {
public:
    // The home, mothers and rooms screens go straight to push, with no check for files. The scene
    // is built before push asks about bedtime, so it is made even when bedtime then takes its
    // place.
    void GoHomeScene() override { push(HomeScene::CreateScene()); }
    void GoRoleChooseScene() override { push(RoleChooseScene::createScene()); }
    void GoRoomChooseScene() override { push(RoomChooseScene::createScene()); }
    void GoEatScene() override { room("dining", [] { return EatScene::createScene(); }); }
    void GoSickScene() override { room("checkup", [] { return SickScene::createScene(); }); }
    void GoCareScene() override { room("nursery", [] { return CareScene::createScene(); }); }
    void GoShowerScene() override { room("bath", [] { return ShowerScene::CreateScene(); }); }
    void GoBeautifyScene() override { room("grooming", [] { return BeautifyScene::createScene(); }); }
    void GoDressScene() override {
        room("dressing", [] {
            // Twins are dressed one at a time: the player first picks which.
            GameController* game = GameController::getInstance();
            // Read when the scene is made, not when the switch is asked for: after a wait, the
            // choice follows the family as it stands at that moment. Any gender other than 0 is
            // passed on as true.
            return game->isTwins ? BabyChooseScene::createScene() : DressScene::createScene(game->firstBabyGender != 0);
        });
    }
    void GoRaceGameScene(bool isBoy) override {
        // isBoy is captured by value, because the maker may run many frames after this call has
        // returned.
        room("race", [isBoy] { return RaceGameScene::createScene(isBoy); });
    }

private:
    // A room is made only once its files are in; until then the wait shows.
    static void room(const std::string& name, std::function<nest::Scene*()> make) {
        // With the files in, the scene is made and pushed within this same call.
        if (SceneDirectory::roomFilesIn(name)) {
            push(make());
            return;
        }
        // Both functions hold copies of name and make, since the wait scene keeps them after this
        // call ends. With "bath" not yet in, the wait asks roomFilesIn("bath") each frame; the
        // first true makes the shower scene and pushes it, once.
        push(RoomWaitScene::createScene(
            name, [name] { return SceneDirectory::roomFilesIn(name); }, [make] { push(make()); }));
    }
    static void push(nest::Scene* scene) {
        // The one way out of this class, so bedtime can replace the wait scene as well as a
        // finished room.
        GameController::getInstance()->PushSceneAnimated(BedtimeKeeper::instead(scene));
    }
};

struct Entry {
    const char* name;
    void (*go)(GameController&);
};

// The order here is the order names() returns. A room's name must match the one its switch passes
// to room(), or scripts and the files check would speak of different rooms.
const Entry kScreens[] = {
    {"home", [](GameController& g) { g.GoHomeScene(); }},
    {"mothers", [](GameController& g) { g.GoRoleChooseScene(); }},
    {"rooms", [](GameController& g) { g.GoRoomChooseScene(); }},
    {"dining", [](GameController& g) { g.GoEatScene(); }},
    {"checkup", [](GameController& g) { g.GoSickScene(); }},
    {"nursery", [](GameController& g) { g.GoCareScene(); }},
    {"bath", [](GameController& g) { g.GoShowerScene(); }},
    {"grooming", [](GameController& g) { g.GoBeautifyScene(); }},
    {"dressing", [](GameController& g) { g.GoDressScene(); }},
    {"race", [](GameController& g) { g.GoRaceGameScene(g.firstBabyGender != 0); }},
};

// An exact, case-sensitive match: "bath" is found, "Bath" gives null. The pointer leads into the
// constant table, so it stays valid for the whole run.
const Entry* find(const std::string& name) {
    for (const Entry& e : kScreens)
        if (name == e.name) return &e;
    return nullptr;
}

// Made on first use and returned by reference, so the setter and the readers share one check.
SceneDirectory::RoomFilesCheck& roomFilesCheck() {
    static SceneDirectory::RoomFilesCheck check;
    return check;
}

} // namespace

void SceneDirectory::setRoomFilesCheck(RoomFilesCheck check) { roomFilesCheck() = std::move(check); }

bool SceneDirectory::roomFilesIn(const std::string& room) {
    const RoomFilesCheck& check = roomFilesCheck();
    // With no check set, every room counts as in. The test comes first because calling an empty
    // std::function throws.
    return !check || check(room);
}

bool SceneDirectory::bedtimeFilesIn() { return roomFilesIn("dining") && roomFilesIn("nursery"); }

Navigation& SceneDirectory::navigation() {
    static SceneSwitches switches;
    return switches;
}

std::vector<std::string> SceneDirectory::names() {
    std::vector<std::string> out;
    for (const Entry& e : kScreens) out.emplace_back(e.name);
    return out;
}

bool SceneDirectory::has(const std::string& name) { return find(name) != nullptr; }

// True means the switch was asked for, not that the screen itself shows: a wait or bedtime may
// come up instead. An unknown name changes nothing.
bool SceneDirectory::go(const std::string& name) {
    const Entry* e = find(name);
    if (!e) return false;
    e->go(*GameController::getInstance());
    return true;
}
