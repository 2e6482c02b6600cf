// The hub of a play-through: six room buttons along a path. Room 1 is always open; each other
// room opens for good the first time the room before it is entered, and is celebrated with a
// star burst on the next return here.
#pragma once

#include "game/GameBaseScene.h"

namespace nest {
class Scene;
}

class RoomChooseScene : public GameBaseScene {
public:
    static nest::Scene* createScene();
    static RoomChooseScene* create();
    bool init() override;
    void onEnter() override;
    void initData();
    void roomChoosed(nest::Ref* sender);
    // 0.5 s after entering: the buttons show the stored progress, and the newly opened room
    // bursts with stars.
    void updateRoomButtons(float dt);
    const char* getDescription() const override { return "RoomChooseScene"; }

    static constexpr int kFirstRoomTag = 101;

protected:
    using GameBaseScene::init;
    bool canChoose = false;
};
