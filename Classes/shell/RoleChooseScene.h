// The mother choice: three expectant mothers side by side, blinking now and then. Tapping one
// draws the family for this play-through and goes on to the room choice.
#pragma once

#include "game/GameBaseScene.h"

namespace nest {
class Scene;
}
class SpriteButton;

class RoleChooseScene : public GameBaseScene {
public:
    static nest::Scene* createScene();
    static RoleChooseScene* create();
    bool init() override;
    void onEnter() override;
    void initData();
    void beginWomenAnimation(float dt);
    void WomenSelected(nest::Ref* sender);
    const char* getDescription() const override { return "RoleChooseScene"; }

    static constexpr int kFirstMotherTag = 1000;

protected:
    using GameBaseScene::init;
    SpriteButton* mothers[3] = {}; // children of this scene
    int blinkCounter = 0;
};
