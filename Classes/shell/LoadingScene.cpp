// The loading picture and the hand-over to the home screen.
#include "shell/LoadingScene.h"

#include <cstdlib>

#include "basics/RandomDraw.h"
#include "basics/VisibleRect.h"
#include "bridges/PlatformBridges.h"
#include "game/GameController.h"
#include "game/SceneFactory.h"
#include "nest/render/TextureCache.h"
#include "nest/runtime/Director.h"
#include "nest/scene/Scene.h"
#include "nest/scene/Sprite.h"
#include "nest/ui/Font.h"
#include "shell/HomeScene.h"
#include "shell/RandomSeed.h"

namespace {
// The size every room's background is painted at.
constexpr int kRoomBackgroundWidth = 1664, kRoomBackgroundHeight = 768;
} // namespace

nest::Scene* LoadingScene::createScene() { return wrapInScene(create()); }

LoadingScene* LoadingScene::create() { return createLayer<LoadingScene>(); }

bool LoadingScene::init() {
    if (!Layer::init()) return false;
    if (auto* picture = nest::Sprite::create("loading_bg_android.jpg")) {
        nest::Vec2 centre = VisibleRect::getDesignCeneter();
        VisibleRect::setPosition(picture, centre.x, centre.y);
        picture->setScale(VisibleRect::getCoverScale(picture->getContentSize()));
        addChild(picture);
    }
    // Late in the loading screen (a browser has every file from 2.5 s on), the home screen's
    // pictures start decoding, so it opens without waiting for them.
    // The rooms' backgrounds, painted wide for every screen shape, are too wide for an atlas
    // page: the texture the first room's takes is made now, behind this still picture, not in
    // the middle of that room's fade. (By size: opening a room's file here would make the
    // browser build fetch it before the home screen.)
    scheduleOnce(
        [this](float) {
            homePictures = HomeScene::loadPictures();
            nest::TextureCache::getInstance().reserveTexture(kRoomBackgroundWidth, kRoomBackgroundHeight);
        },
        2.6f, "homePictures");
    scheduleOnce([this](float dt) { endLoading(dt); }, 3.0f, "endLoading");
    return true;
}

void LoadingScene::endLoading(float) {
    // The game's fonts are read as the loading picture goes (in a browser, only now are all the
    // files there), and the font cache keeps them: the first text shown, a grown-up question in
    // the middle of a room, does not wait for them.
    for (const char* font : {"Comic Sans MS Bold.ttf", "Marker Felt.ttf"}) nest::Font::load(font);
    srand48(launchSeed());
    GameController* game = GameController::getInstance();
    game->modelIndex = 0;
    game->firstBabyGender = randomBetween(0, 1);
    game->secondBabyGender = randomBetween(0, 1);
    game->isTwins = true;
    systemBridge().showNewsBlast();
    nest::Director::getInstance().replaceScene(HomeScene::CreateScene());
}
