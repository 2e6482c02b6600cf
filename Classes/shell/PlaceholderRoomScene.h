// A room that is not built yet: its background, Home and Next, so the hub can be walked.
// Each room's own scene replaces it in GameController.
#pragma once

#include <string>

#include "shell/GameBaseScene.h"

namespace nest {
class Scene;
}

class PlaceholderRoomScene : public GameBaseScene {
public:
    static nest::Scene* createScene(int room, const std::string& backgroundFile);
    bool init() override;
    void NextBtnClicked(nest::Ref* sender) override;
    int getRoom() const { return room_; }
    const char* getDescription() const override { return "PlaceholderRoomScene"; }

protected:
    using GameBaseScene::init;
    PlaceholderRoomScene(int room, std::string backgroundFile) : room_(room), backgroundFile_(std::move(backgroundFile)) {}
    template <class T, class... Args>
    friend T* createLayer(Args&&... args);

private:
    int room_;
    std::string backgroundFile_;
};
