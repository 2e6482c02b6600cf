// Room buttons, unlocking, and the star burst on a newly opened room.
#include "shell/RoomChooseScene.h"

#include <string>

#include "basics/VisibleRect.h"
#include "bridges/PlatformBridges.h"
#include "game/GameController.h"
#include "game/SceneFactory.h"
#include "game/SoundLevels.h"
#include "nest/actions/CompositeActions.h"
#include "nest/actions/InstantActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/audio/AudioEngine.h"
#include "nest/io/Settings.h"
#include "nest/scene/Sprite.h"
#include "nest/ui/ParticleSystemQuad.h"
#include "widgets/SpriteButton.h"

namespace {

// A plain function per room rather than a member-function pointer: g++'s bounds sanitizer
// misreads a call through a member-function pointer taken from an array as an out-of-bounds
// index and stops the sanitizer build.
struct Room {
    float x, y;
    void (*enter)(GameController*);
};

// Positions on the path as the 4:3 view shows it, in the background picture's own coordinates
// (y up) once the picture's margin beyond that view is added: the picture is painted wide, the
// 4:3 view being its middle 1024 columns.
const Room kRooms[6] = {
    {400, 220, [](GameController* g) { g->GoEatScene(); }},
    {580, 220, [](GameController* g) { g->GoSickScene(); }},
    {670, 320, [](GameController* g) { g->GoCareScene(); }},
    {560, 380, [](GameController* g) { g->GoShowerScene(); }},
    {420, 430, [](GameController* g) { g->GoBeautifyScene(); }},
    {370, 520, [](GameController* g) { g->GoDressScene(); }},
};

std::string levelKey(int room) { return "level" + std::to_string(room) + "status"; }

} // namespace

nest::Scene* RoomChooseScene::createScene() { return wrapInScene(create()); }

RoomChooseScene* RoomChooseScene::create() { return createLayer<RoomChooseScene>(); }

bool RoomChooseScene::init() {
    if (!GameBaseScene::init("roomchoose_bg.jpg")) return false;
    initData();
    return true;
}

void RoomChooseScene::initData() {
    setBtnShowStatus(true, false, false, false);
    canChoose = true;
    const float margin = (background->getContentSize().width - VisibleRect::getDesignCeneter().x * 2) / 2;
    for (int i = 0; i < 6; ++i) {
        std::string picture = "level_" + std::to_string(i + 1) + "_active.png";
        auto* button = SpriteButton::create(picture.c_str(), [this](nest::Ref* s) { roomChoosed(s); }, true, true);
        if (!button) continue;
        button->setPosition(kRooms[i].x + margin, kRooms[i].y);
        button->setScale(0.8f);
        button->setTag(kFirstRoomTag + i);
        button->setEnableWithSelectStatus(false);
        background->addChild(button);
    }
}

void RoomChooseScene::onEnter() {
    GameBaseScene::onEnter();
    advertising->showBanner();
    if (SoundLevels::musicOn())
        nest::AudioEngine::getInstance().playBackgroundMusic("gamebg.mp3", true);
    scheduleOnce([this](float dt) { updateRoomButtons(dt); }, 0.5f, "updateRoomButtons");
}

void RoomChooseScene::updateRoomButtons(float) {
    nest::Settings& settings = nest::Settings::getInstance();
    SpriteButton* buttons[6] = {};
    for (int i = 0; i < 6; ++i) buttons[i] = static_cast<SpriteButton*>(background->getChildByTag(kFirstRoomTag + i));
    if (buttons[0]) buttons[0]->setEnableWithSelectStatus(true);
    for (int room = 2; room <= 6; ++room)
        if (buttons[room - 1]) buttons[room - 1]->setEnableWithSelectStatus(settings.getBoolForKey(levelKey(room), false));

    int n = settings.getIntegerForKey("UnlockLevelFlag", 0);
    if (n < 2 || n > 6 || !GameController::getInstance()->hasEnteredRoom) return;
    SpriteButton* opened = buttons[n - 1];
    if (!opened) return;
    opened->setEnableWithSelectStatus(false);
    nest::AudioEngine::getInstance().playEffect("star_particle.mp3");
    if (auto* stars = nest::ParticleSystemQuad::create("unlockLevel.plist")) {
        stars->setBlendAdditive(true);
        stars->setPosition(60, 60);
        opened->addChild(stars);
    }
    runAction(nest::Sequence::create(
        {nest::DelayTime::create(0.5f), nest::CallFunc::create([opened] { opened->setEnableWithSelectStatus(true); })}));
}

void RoomChooseScene::roomChoosed(nest::Ref* sender) {
    if (!canChoose) return;
    canChoose = false;
    int tag = static_cast<nest::Node*>(sender)->getTag();
    int next = tag - 99;
    nest::Settings& settings = nest::Settings::getInstance();
    bool alreadyOpen = settings.getBoolForKey(levelKey(next), false);
    settings.setIntegerForKey("UnlockLevelFlag", !alreadyOpen && tag != 106 ? next : 0);
    GameController* game = GameController::getInstance();
    game->hasEnteredRoom = true;
    int room = tag - kFirstRoomTag;
    if (room < 5) settings.setBoolForKey(levelKey(next), true);
    // Stored before the room is entered, so progress survives even if the game stops there.
    settings.flush();
    kRooms[room].enter(game);
}
