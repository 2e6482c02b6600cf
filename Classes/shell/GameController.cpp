// The play-through state and the one way scenes are switched after start-up.
#include "shell/GameController.h"

#include <cstdlib>

#include "nest/runtime/Director.h"
#include "nest/runtime/TransitionScene.h"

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
