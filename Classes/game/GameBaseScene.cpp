// The scene frame: background, the four corner buttons, the dialogs and the back key.
#include "game/GameBaseScene.h"

#include <utility>

#include "basics/VisibleRect.h"
#include "bridges/PlatformBridges.h"
#include "game/FrameItems.h"
#include "game/GameController.h"
#include "nest/audio/AudioEngine.h"
#include "nest/input/EventDispatcher.h"
#include "nest/render/Texture.h"
#include "nest/render/TextureCache.h"
#include "nest/runtime/Director.h"
#include "nest/scene/Sprite.h"
#include "nest/ui/Menu.h"
#include "nest/ui/MenuItemSprite.h"
#include "widgets/AlertViewLayer.h"

namespace {
// Builds what the scenes share and routes its events. Button taps and the back key reach virtual
// handlers, so a scene changes their effect by overriding them. Each question opens through
// showAlert with a tag, and the answer comes back to alertViewClickedButtonAtIndex, which uses
// that tag to choose what happens. The background is released when the scene leaves the stage and
// fetched again by its path on return, and pictures named for later are loaded when the entering
// transition ends.
const char* const kStartOverQuestion = "Are you sure you want to start over?";
const char* const kResetQuestion = "Are you sure you want to reset your baby?";
} // namespace

bool GameBaseScene::init(const std::string& backgroundFile) {
    if (!Layer::init()) return false;
    // This sprite serves only to load the file and hand over its texture; the background shown is
    // another sprite, made in initWithTexture.
    nest::Sprite* picture = nest::Sprite::create(backgroundFile);
    if (!picture) return false;
    return initWithTexture(picture->getTexture());
}

bool GameBaseScene::initWithTexture(nest::Texture* texture) {
    // A new screen: laid out for the screen's size now, should it have changed.
    VisibleRect::applyNewScreen();
    if (!Layer::init()) return false;
    systemFunctions = &systemBridge();
    advertising = &adsBridge();

    background = nest::Sprite::createWithTexture(texture);
    if (!background) return false;
    // Covers the screen: a 1024 x 768 picture is enlarged on wide screens, a room painted wide
    // shows more of itself at the sides instead.
    background->setScale(VisibleRect::getCoverScale(background->getContentSize()));
    nest::Vec2 centre = VisibleRect::getDesignCeneter();
    VisibleRect::setPosition(background, centre.x, centre.y);
    addChild(background, 0);

    homeItem = createGreyPressedItem("home.png", [this](nest::Ref* s) { HomeBtnClicked(s); });
    resetItem = createGreyPressedItem("reset.png", [this](nest::Ref* s) { ResetBtnClicked(s); });
    nextItem = createGreyPressedItem("next.png", [this](nest::Ref* s) { NextBtnClicked(s); });
    backItem = createGreyPressedItem("back.png", [this](nest::Ref* s) { PreviousBtnClicked(s); });
    // All four buttons are required, because setBtnShowStatus uses them without a test. A scene
    // that doesn't want one hides it.
    if (!homeItem || !resetItem || !nextItem || !backItem) return false;
    VisibleRect::setPosition(homeItem, 957, 700, true, false, false, true);
    VisibleRect::setPosition(resetItem, 957, 578, false, false, false, true);
    VisibleRect::setPosition(nextItem, 957, 155, false, true, false, true);
    VisibleRect::setPosition(backItem, 60, 155, false, true, true, false);

    menu = nest::Menu::create();
    menu->addChild(homeItem);
    menu->addChild(resetItem);
    menu->addChild(backItem);
    menu->addChild(nextItem);
    // With the menu at the origin, the places given to the buttons above hold for the scene as
    // well.
    menu->setPosition(0, 0);
    // Drawn over the background at 0 and under the dialogs, which open at 150 or higher.
    addChild(menu, 100);

    // The Home and back-key question shows at once: its pictures and text are made ready with
    // the room. (Reset, which few rooms offer, is made when asked.)
    alertPictures = AlertViewLayer::loadPictures({kStartOverQuestion});

    auto* keys = nest::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](nest::KeyCode code, nest::Event* e) { onKeyReleased(code, e); };
    nest::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void GameBaseScene::onEnter() {
    // On the first entry backgroundLetGo is empty and the picture from init stays. After an exit
    // it holds the path, and the texture is put back before the scene goes on stage.
    if (background && !backgroundLetGo.empty()) {
        background->setTexture(nest::TextureCache::getInstance().addImage(backgroundLetGo));
        backgroundLetGo.clear();
    }
    Layer::onEnter();
}

void GameBaseScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // The exchange empties the list as it hands it over, so a scene that is shown again doesn't
    // ask for the same pictures twice. These are held by the scene; those below are only
    // prefetched, with no reference kept here.
    if (!picturesHeldAfterTheFade.empty()) keepReady(std::exchange(picturesHeldAfterTheFade, {}));
    if (!picturesAfterTheFade.empty())
        nest::TextureCache::getInstance().prefetch(std::exchange(picturesAfterTheFade, {}));
}

void GameBaseScene::keepReady(const std::vector<std::string>& names) {
    // Adds to what is already held, so several calls add up.
    for (auto& picture : nest::TextureCache::getInstance().addImages(names)) picturesKeptReady.push_back(std::move(picture));
}

void GameBaseScene::onExit() {
    Layer::onExit();
    if (background && background->getTexture()) {
        // The path has to be read before the texture is dropped, for it is all that onEnter has to
        // find the picture again.
        backgroundLetGo = background->getTexture()->getPath();
        background->setTexture(nullptr);
    }
}

// The order is home, reset, next, back. It may be called only after init has succeeded, since the
// buttons don't exist before.
void GameBaseScene::setBtnShowStatus(bool home, bool reset, bool next, bool back) {
    homeItem->setVisible(home);
    resetItem->setVisible(reset);
    nextItem->setVisible(next);
    backItem->setVisible(back);
}

void GameBaseScene::hiddenAllBtn() { setBtnShowStatus(false, false, false, false); }

void GameBaseScene::showAlert(const char* question, int tag, int z) {
    // Keeps the back key from opening a second dialog over this one; cleared when an answer
    // arrives.
    alertShowing = true;
    if (AlertViewLayer* alert = AlertViewLayer::createWithDelegateAndTitle(this, question)) {
        alert->setTag(tag);
        addChild(alert, z);
    }
}

void GameBaseScene::HomeBtnClicked(nest::Ref*) {
    nest::AudioEngine::getInstance().playEffect("home.mp3");
    showAlert(kStartOverQuestion, kHomeDialogTag, 150);
}

void GameBaseScene::ResetBtnClicked(nest::Ref*) {
    nest::AudioEngine::getInstance().playEffect("reset.mp3");
    showAlert(kResetQuestion, kResetDialogTag, 150);
}

void GameBaseScene::NextBtnClicked(nest::Ref*) { nest::AudioEngine::getInstance().playEffect("next.mp3"); }

void GameBaseScene::PreviousBtnClicked(nest::Ref*) { nest::AudioEngine::getInstance().playEffect("previous.mp3"); }

// Does nothing here; a scene that offers Reset overrides it to start itself over.
void GameBaseScene::ResetScene() {}

void GameBaseScene::onKeyBackYes() {
    advertising->removeAds();
    advertising->requestInterstitial(1);
    GameController::getInstance()->GoHomeScene();
}

// Runs for a refusal in any of the three dialogs, not just the one opened by the back key.
void GameBaseScene::onKeyBackNo() {}

void GameBaseScene::onKeyReleased(nest::KeyCode keyCode, nest::Event*) {
    // Answers only the release of the back key, and only while no question is open.
    if (keyCode != nest::KeyCode::KEY_BACK || alertShowing) return;
    showAlert(kStartOverQuestion, kBackKeyDialogTag, 10000);
}

void GameBaseScene::alertViewClickedButtonAtIndex(AlertViewLayer* alert, int index) {
    // Cleared before the answer is acted on, so the back key works again after a refusal.
    alertShowing = false;
    // Index 0 is the yes button; any other index counts as no.
    if (index != 0) {
        onKeyBackNo();
        return;
    }
    switch (alert->getTag()) {
    // Does the same as onKeyBackYes and then shows the loading screen, but without calling it, so
    // a scene that overrides onKeyBackYes changes only the back key's answer.
    case kHomeDialogTag:
        advertising->removeAds();
        advertising->requestInterstitial(1);
        GameController::getInstance()->GoHomeScene();
        advertising->showAdLoadingScreen(AdFollowUp::CrossPromotion);
        break;
    case kBackKeyDialogTag: onKeyBackYes(); break;
    // The remaining tag is that of the reset question.
    default: ResetScene(); break;
    }
}
