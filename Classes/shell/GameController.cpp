// The play-through state and the one way scenes are switched after start-up.
#include "shell/GameController.h"

#include <cstdlib>

#include "checkup/SickScene.h"
#include "dining/EatScene.h"
#include "nest/runtime/Director.h"
#include "nest/runtime/TransitionScene.h"
#include "nursery/CareScene.h"
#include "shell/HomeScene.h"
#include "shell/PlaceholderRoomScene.h"
#include "shell/RoleChooseScene.h"
#include "shell/RoomChooseScene.h"

int randomBetween(int lo, int hi) {
    // Plain modulo of the generator's 31-bit value, as the game's draws have always been made.
    long r = lrand48();
    return lo + int(r % (long(hi) - long(lo) + 1));
}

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
    auto* fade = nest::TransitionFade::create(1.0f, scene);
    nest::Director& director = nest::Director::getInstance();
    director.popToRootScene();
    director.pushScene(fade);
}

void GameController::GoHomeScene() { PushSceneAnimated(HomeScene::CreateScene()); }
void GameController::GoRoleChooseScene() { PushSceneAnimated(RoleChooseScene::createScene()); }
void GameController::GoRoomChooseScene() { PushSceneAnimated(RoomChooseScene::createScene()); }

// Rooms still to be built open a stand-in with their background, Home and Next.
void GameController::GoEatScene() { PushSceneAnimated(EatScene::createScene()); }
void GameController::GoSickScene() { PushSceneAnimated(SickScene::createScene()); }
void GameController::GoCareScene() { PushSceneAnimated(CareScene::createScene()); }
void GameController::GoShowerScene() { PushSceneAnimated(PlaceholderRoomScene::createScene(4, "salon_1024.jpg")); }
void GameController::GoBeautifyScene() { PushSceneAnimated(PlaceholderRoomScene::createScene(5, "clean_bg.jpg")); }
void GameController::GoDressScene() { PushSceneAnimated(PlaceholderRoomScene::createScene(6, "dress_bg.jpg")); }
void GameController::GoRaceGameScene(bool) { PushSceneAnimated(PlaceholderRoomScene::createScene(7, "bg_1.jpg")); }
