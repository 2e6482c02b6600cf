// The play-through state and the one way scenes are switched after start-up.
#include "shell/GameController.h"

#include <cstdint>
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

int randomBetween(int lo, int hi) {
    // The range is cut from the generator's high bits: its 31-bit value scaled to the span. The
    // low bits of lrand48 are weak (after srand48 the lowest one depends only on the seed modulo
    // 4 and on how many draws came before), so a plain modulo would tie small draws to the seed.
    const uint64_t r = uint64_t(lrand48()); // 0 .. 2^31 - 1
    const uint64_t span = uint64_t(int64_t(hi) - int64_t(lo) + 1);
    return lo + int((r * span) >> 31);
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

void GameController::GoEatScene() { PushSceneAnimated(EatScene::createScene()); }
void GameController::GoSickScene() { PushSceneAnimated(SickScene::createScene()); }
void GameController::GoCareScene() { PushSceneAnimated(CareScene::createScene()); }
void GameController::GoShowerScene() { PushSceneAnimated(ShowerScene::CreateScene()); }
void GameController::GoBeautifyScene() { PushSceneAnimated(BeautifyScene::createScene()); }
void GameController::GoDressScene() {
    // Twins are dressed one at a time: the player first picks which.
    PushSceneAnimated(isTwins ? BabyChooseScene::createScene() : DressScene::createScene(firstBabyGender != 0));
}
void GameController::GoRaceGameScene(bool isBoy) { PushSceneAnimated(RaceGameScene::createScene(isBoy)); }
