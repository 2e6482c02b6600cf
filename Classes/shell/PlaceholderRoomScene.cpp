// The stand-in room.
#include "shell/PlaceholderRoomScene.h"

#include "nest/audio/AudioEngine.h"
#include "shell/GameController.h"
#include "shell/SceneFactory.h"

// Opens on the background named at creation, with two of the four buttons switched on, and leads
// from Next back to the room choice.
nest::Scene* PlaceholderRoomScene::createScene(int room, const std::string& backgroundFile) {
    return wrapInScene(createLayer<PlaceholderRoomScene>(room, backgroundFile));
}

bool PlaceholderRoomScene::init() {
    if (!GameBaseScene::init(backgroundFile_)) return false;
    setBtnShowStatus(true, false, true, false);
    return true;
}

void PlaceholderRoomScene::NextBtnClicked(nest::Ref* sender) {
    // Silenced before the switch, so no effect sounds on into the next scene.
    nest::AudioEngine::getInstance().stopAllEffects();
    GameBaseScene::NextBtnClicked(sender);
    GameController::getInstance()->GoRoomChooseScene();
}
