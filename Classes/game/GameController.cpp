// The play-through state and the one way scenes are switched after start-up.
#include "game/GameController.h"

#include <cstdlib>

#include "game/Navigation.h"
#include "nest/base/Log.h"
#include "nest/runtime/Director.h"
#include "nest/runtime/TransitionScene.h"

// Holds one play-through object, and forwards each room's request for another scene to the
// installed Navigation. The instance is a function-local static, so init() runs once, on the first
// call. PushSceneAnimated works apart from that forwarding: it changes the Director's scene stack
// itself.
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
    // Popping comes before pushing; in the other order the new fade would be popped along with the
    // old scenes.
    director.popToRootScene();
    director.pushScene(fade);
}

// Returns a reference, so the Go... methods below can forward without a null check of their own.
// With no navigation installed it ends the program and does not return.
Navigation& GameController::navigation() const {
    if (!navigation_) {
        // Only the shell's launch installs it; a switch before that is a fault of the program.
        nest::log("GameController: a scene switch before the shell installed its navigation");
        std::abort();
    }
    return *navigation_;
}

void GameController::GoHomeScene() { navigation().GoHomeScene(); }
void GameController::GoRoleChooseScene() { navigation().GoRoleChooseScene(); }
void GameController::GoRoomChooseScene() { navigation().GoRoomChooseScene(); }

void GameController::GoEatScene() { navigation().GoEatScene(); }
void GameController::GoSickScene() { navigation().GoSickScene(); }
void GameController::GoCareScene() { navigation().GoCareScene(); }
void GameController::GoShowerScene() { navigation().GoShowerScene(); }
void GameController::GoBeautifyScene() { navigation().GoBeautifyScene(); }
void GameController::GoDressScene() { navigation().GoDressScene(); }
void GameController::GoRaceGameScene(bool isBoy) { navigation().GoRaceGameScene(isBoy); }
