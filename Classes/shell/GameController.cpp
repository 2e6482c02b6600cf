// The play-through state and the one way scenes are switched after start-up.
#include "shell/GameController.h"

#include <cstdlib>

#include "bath/ShowerScene.h"
#include "checkup/SickScene.h"
#include "dining/EatScene.h"
#include "dressing/BabyChooseScene.h"
#include "dressing/DressScene.h"
#include "grooming/BeautifyScene.h"
#include "nest/runtime/Director.h"
#include "nest/runtime/TransitionScene.h"
#include "nursery/CareScene.h"
#include "race/RaceGameScene.h"
#include "shell/HomeScene.h"
#include "shell/RoleChooseScene.h"
#include "shell/RoomChooseScene.h"

// Both ends can be drawn. With lo 3 and hi 5 a raw value of 7 gives 7 % 3 = 1, so the result is 4.
// Equal ends give that number; hi must not be below lo, as hi = lo - 1 would divide by zero.
int randomBetween(int lo, int hi) {
    // Plain modulo of the generator's 31-bit value, as the game's draws have always been made.
    long r = lrand48();
    return lo + int(r % (long(hi) - long(lo) + 1));
}

// The first call creates and initialises the one controller. It is never deleted, so the pointer
// stays good until the program ends.
GameController* GameController::getInstance() {
    static GameController* instance = [] {
        auto* c = new GameController();
        c->init();
        return c;
    }();
    return instance;
}

bool GameController::init() {
    hasEnteredRoom = false;
    return true;
}

void GameController::PushSceneAnimated(nest::Scene* scene) {
    // The filter may hand back a different scene, so it has to run before the fade is built around
    // the scene.
    if (sceneSwitchFilter) scene = sceneSwitchFilter(scene);
    auto* fade = nest::TransitionFade::create(1.0f, scene);
    nest::Director& director = nest::Director::getInstance();
    // Going back to the root before each push keeps the stack at the root plus one scene, however
    // many rooms are visited.
    director.popToRootScene();
    director.pushScene(fade);
}

void GameController::GoHomeScene() { PushSceneAnimated(HomeScene::CreateScene()); }
void GameController::GoRoleChooseScene() { PushSceneAnimated(RoleChooseScene::createScene()); }
void GameController::GoRoomChooseScene() { PushSceneAnimated(RoomChooseScene::createScene()); }

void GameController::GoEatScene() { PushSceneAnimated(EatScene::createScene()); }
void GameController::GoSickScene() { PushSceneAnimated(SickScene::createScene()); }
void GameController::GoCareScene() { PushSceneAnimated(CareScene::createScene()); }
void GameController::GoShowerScene() { PushSceneAnimated(ShowerScene::CreateScene()); }
void GameController::GoBeautifyScene() { PushSceneAnimated(BeautifyScene::createScene()); }
// For a single baby, any gender value other than 0 means a boy.
void GameController::GoDressScene() {
    // Twins are dressed one at a time: the player first picks which.
    PushSceneAnimated(isTwins ? BabyChooseScene::createScene() : DressScene::createScene(firstBabyGender != 0));
}
void GameController::GoRaceGameScene(bool isBoy) { PushSceneAnimated(RaceGameScene::createScene(isBoy)); }
