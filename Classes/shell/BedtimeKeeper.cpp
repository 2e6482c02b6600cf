// Counting play time and choosing the moment for bed.
#include "shell/BedtimeKeeper.h"

#include "game/GameController.h"
#include "game/PlayTime.h"
#include "nest/runtime/Director.h"
#include "nest/runtime/TransitionScene.h"
#include "shell/BedtimeScene.h"
#include "shell/HomeScene.h"
#include "shell/LoadingScene.h"
#include "shell/ParentsCornerLayer.h"
#include "shell/RoleChooseScene.h"
#include "shell/RoomChooseScene.h"
#include "shell/SceneDirectory.h"
#include "widgets/GrownUpGate.h"

namespace {
nest::Node* contentOf(nest::Scene* scene) {
    if (!scene || dynamic_cast<nest::TransitionScene*>(scene) || scene->getChildrenCount() == 0) return nullptr;
    return scene->getChildren().front();
}

bool isBedtime(nest::Scene* scene) { return dynamic_cast<BedtimeScene*>(contentOf(scene)) != nullptr; }

// The shell's own screens: no room is being played on them.
bool isOutsideRooms(nest::Node* content) {
    return dynamic_cast<HomeScene*>(content) || dynamic_cast<RoleChooseScene*>(content) ||
           dynamic_cast<RoomChooseScene*>(content);
}
} // namespace

void BedtimeKeeper::start() {
    if (started) return;
    started = true;
    grace = 0;
    nest::Director::getInstance().setStepObserver([this](float dt) { tick(dt); });
}

void BedtimeKeeper::stop() {
    if (!started) return;
    started = false;
    nest::Director::getInstance().setStepObserver(nullptr);
}

nest::Scene* BedtimeKeeper::instead(nest::Scene* scene) {
    if (!PlayTime::isUp() || isBedtime(scene) || !SceneDirectory::bedtimeFilesIn()) return scene;
    return BedtimeScene::createScene();
}

void BedtimeKeeper::tick(float dt) {
    nest::Director& director = nest::Director::getInstance();
    nest::Scene* running = director.getRunningScene();
    if (!running) return;
    if (isBedtime(running)) {
        grace = 0;
        return;
    }
    PlayTime::count(dt);
    if (!PlayTime::isUp()) {
        grace = 0;
        return;
    }
    nest::Node* content = contentOf(running);
    // Mid-switch, at the loading screen, before bedtime's files are in (in a browser), or with a
    // grown-up at the gate or in the corner: later.
    if (!content || dynamic_cast<LoadingScene*>(content) || !SceneDirectory::bedtimeFilesIn()) return;
    if (running->getChildByTag(GrownUpGate::kTag) || running->getChildByTag(ParentsCornerLayer::kTag)) return;
    if (!isOutsideRooms(content)) {
        grace += dt;
        if (grace < kGraceSeconds) return;
    }
    grace = 0;
    GameController::getInstance()->PushSceneAnimated(BedtimeScene::createScene());
}
