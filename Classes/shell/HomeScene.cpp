// The home screen and its sound switch (the parents' corner sets the levels it brings back).
#include "shell/HomeScene.h"

#include "basics/VisibleRect.h"
#include "bridges/PlatformBridges.h"
#include "game/FrameItems.h"
#include "game/GameController.h"
#include "game/SceneFactory.h"
#include "game/SoundLevels.h"
#include "nest/audio/AudioEngine.h"
#include "nest/input/NotificationCenter.h"
#include "nest/io/Settings.h"
#include "nest/render/TextureCache.h"
#include "nest/runtime/Director.h"
#include "nest/scene/Scene.h"
#include "nest/scene/Sprite.h"
#include "nest/ui/Menu.h"
#include "nest/ui/MenuItemSprite.h"

namespace {
// Lays out the title screen and keeps its sound button in step with the stored sound switch. The
// scene listens for the sound notice from onEnter until onExit, and a tap on the sound button does
// no more than flip the switch: the picture and the tune follow from that notice. Start clears the
// record of rooms entered before it hands over to the choice of a mother.
const char* soundPicture() { return SoundLevels::switchOn() ? "sound.png" : "sound off.png"; }
const char* const kBackground = "bg_play_2.jpg";
const char* const kLogo = "logo.png";
const char* const kStart = "start.png";
const char* const kMore = "moregames.png";
} // namespace

// Of the two sound pictures only the one that fits the switch at this moment is asked for. The
// caller has to hold the references it gets back until the home screen has taken the textures
// over.
std::vector<nest::RefPtr<nest::Texture>> HomeScene::loadPictures() {
    return nest::TextureCache::getInstance().addImages({kBackground, kLogo, kStart, kMore, soundPicture()});
}

nest::Scene* HomeScene::CreateScene() { return wrapInScene(create()); }

HomeScene* HomeScene::create() { return createLayer<HomeScene>(); }

bool HomeScene::init() {
    if (!GameBaseScene::init(kBackground)) return false;
    hiddenAllBtn();
    bringUserInterfaceNoAniamte();
    return true;
}

void HomeScene::bringUserInterfaceNoAniamte() {
    if (auto* logo = nest::Sprite::create(kLogo)) {
        VisibleRect::setPosition(logo, 640, 607);
        addChild(logo);
    }
    startItem = createGreyPressedItem(kStart, [this](nest::Ref* s) { startBtnClicked(s); });
    moreItem = createGreyPressedItem(kMore, [this](nest::Ref* s) { moreBtnClicked(s); });
    musicItem = createGreyPressedItem(soundPicture(), [this](nest::Ref* s) { musicBtnClicked(s); });
    homeMenu = nest::Menu::create();
    nest::Vec2 centre = VisibleRect::getDesignCeneter();
    for (auto [item, x, y] : {std::tuple{startItem, centre.x, centre.y}, std::tuple{moreItem, 851.0f, 74.0f},
                              std::tuple{musicItem, 179.0f, 74.0f}}) {
        // A button that could not be made is left out, and the others still work.
        if (!item) continue;
        VisibleRect::setPosition(item, x, y);
        homeMenu->addChild(item);
    }
    // With the menu at the origin, the places given to the items above hold unshifted in this
    // layer.
    homeMenu->setPosition(0, 0);
    addChild(homeMenu);
    // With the music off nothing is started here; the observer set in onEnter starts the tune once
    // it is on again.
    if (SoundLevels::musicOn()) nest::AudioEngine::getInstance().playBackgroundMusic("start_bg.mp3", true);
}

void HomeScene::onEnter() {
    adsBridge().removeBanner();
    GameBaseScene::onEnter();
    // The parents' corner may change the sound: the button shows what it is, and music that
    // was off and is on again starts the home screen's tune.
    nest::NotificationCenter::getInstance().addObserver(
        this,
        [this](nest::Ref*) {
            setGreyPressedPicture(musicItem, soundPicture());
            nest::AudioEngine& audio = nest::AudioEngine::getInstance();
            // A notice that comes while the tune plays leaves it running, so a mere change of
            // level does not send it back to its beginning.
            if (SoundLevels::musicOn() && !audio.isBackgroundMusicPlaying())
                audio.playBackgroundMusic("start_bg.mp3", true);
        },
        "soundStatusChanged");
}

void HomeScene::onExit() {
    // The observer holds a bare pointer to this scene, so it has to go before the scene does.
    nest::NotificationCenter::getInstance().removeAllObservers(this);
    GameBaseScene::onExit();
}

void HomeScene::startBtnClicked(nest::Ref*) {
    advertising->showAdLoadingScreen(AdFollowUp::CrossPromotion);
    advertising->requestBanner();
    advertising->requestInterstitial(1);
    GameController::getInstance()->hasEnteredRoom = false;
    nest::AudioEngine::getInstance().playEffect("Start.mp3");
    GameController::getInstance()->GoRoleChooseScene();
}

void HomeScene::musicBtnClicked(nest::Ref*) {
    // Off stops the music and silences the effects; on brings the chosen levels back and
    // starts the tune from its beginning. The change's notice redraws the button.
    SoundLevels::setSwitch(!SoundLevels::switchOn());
}

void HomeScene::moreBtnClicked(nest::Ref*) { systemFunctions->showMoreGame(); }

void HomeScene::onKeyReleased(nest::KeyCode keyCode, nest::Event*) {
    // While a question is already up the key does nothing, so questions never pile up.
    if (keyCode != nest::KeyCode::KEY_BACK || alertShowing) return;
    showAlert("Are you sure you want to quit the game?", kBackKeyDialogTag, 10000);
}

void HomeScene::onKeyBackYes() {
    alertShowing = false;
    // The session is closed while the director still runs; ending the director comes last.
    systemFunctions->endSession();
    nest::Director::getInstance().end();
}
