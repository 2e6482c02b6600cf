// The title screen: logo, Start, the music switch and More. The back key asks to quit.
#pragma once

#include <vector>

#include "game/GameBaseScene.h"
#include "nest/base/RefPtr.h"
#include "nest/render/Texture.h"

namespace nest {
class Scene;
}

class HomeScene : public GameBaseScene {
public:
    static nest::Scene* CreateScene();
    static HomeScene* create();
    // The home screen's own pictures, asked for now, so that they are decoded before it opens.
    static std::vector<nest::RefPtr<nest::Texture>> loadPictures();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onKeyReleased(nest::KeyCode keyCode, nest::Event* event) override;
    void onKeyBackYes() override;

    void bringUserInterfaceNoAniamte();
    void startBtnClicked(nest::Ref* sender);
    void musicBtnClicked(nest::Ref* sender);
    void moreBtnClicked(nest::Ref* sender);
    const char* getDescription() const override { return "HomeScene"; }

protected:
    using GameBaseScene::init;
    nest::Menu* homeMenu = nullptr;          // child of this scene
    nest::MenuItemSprite* startItem = nullptr; // children of homeMenu
    nest::MenuItemSprite* moreItem = nullptr;
    nest::MenuItemSprite* musicItem = nullptr;
};
