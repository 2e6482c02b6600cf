// The bedtime screen: the dark nursery, sleeping babies, a quiet lullaby, and the way on for a
// grown-up only.
#include "shell/BedtimeScene.h"

#include <cstdio>

#include "basics/VisibleRect.h"
#include "game/GameController.h"
#include "game/PlayTime.h"
#include "game/SceneFactory.h"
#include "game/SoundLevels.h"
#include "nest/actions/CompositeActions.h"
#include "nest/actions/EaseActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/audio/AudioEngine.h"
#include "nest/base/Trace.h"
#include "nest/input/EventDispatcher.h"
#include "nest/input/NotificationCenter.h"
#include "nest/input/Touch.h"
#include "nest/runtime/Director.h"
#include "nest/scene/Scene.h"
#include "nest/scene/Sprite.h"
#include "nest/ui/Label.h"
#include "shell/ParentsCornerLayer.h"
#include "widgets/GrownUpGate.h"
#include "widgets/NightSky.h"

namespace {
// The cots a little smaller than in the nursery, so the whole cot and the grown-ups' note
// below it show; a baby lies in its cot as in the nursery (in the cot's own space). Twins'
// cots are smaller still: side by side they fit under the night's moon and above the note.
constexpr float kCotScale = 0.82f, kTwinCotScale = 0.72f, kCotY = 410, kSingleCotX = 520,
                kTwinCotX[2] = {285, 655};
// These are points in the cot's own space. addCot keeps kHeadX as it is but lowers the head from
// kHeadY by 0.3 of its picture height, to match the head's low anchor.
constexpr float kHeadX = 250, kHeadY = 550, kBodyX = 250, kBodyY = 282;

// `by` is the height scale to reach, not an amount to add, and the width stays at 1. ScaleTo sets
// absolute values, so a node given this must normally stand at scale 1. Rising and sinking take
// `seconds` each: 2.2 makes a breath of 4.4 seconds. Each round ends at scale 1, where the next
// begins, so the loop has no jump.
nest::Action* breathing(float by, float seconds) {
    return nest::RepeatForever::create(nest::Sequence::create(
        {nest::EaseInOut::create(nest::ScaleTo::create(seconds, 1.0f, by), 2.0f),
         nest::EaseInOut::create(nest::ScaleTo::create(seconds, 1.0f, 1.0f), 2.0f)}));
}
} // namespace

nest::Scene* BedtimeScene::createScene() { return wrapInScene(create()); }

BedtimeScene* BedtimeScene::create() { return createLayer<BedtimeScene>(); }

bool BedtimeScene::init() {
    if (!GameBaseScene::init(std::string("bg_care_1.jpg"))) return false;
    hiddenAllBtn();
    // The sky at 5 is drawn over the cots at 1 and under the button and note at 10, which
    // therefore stay readable.
    addChild(NightSky::create(), 5);
    GameController* game = GameController::getInstance();
    // The index becomes part of picture names, so anything outside 0 to 2 falls back to 0: both -1
    // and 3 give baby0. Twins share this one index and differ only by gender.
    const int baby = game->modelIndex >= 0 && game->modelIndex <= 2 ? game->modelIndex : 0;
    if (game->isTwins) {
        addCot(kTwinCotX[0], kTwinCotScale, baby, game->firstBabyGender != 0);
        addCot(kTwinCotX[1], kTwinCotScale, baby, game->secondBabyGender != 0);
    } else {
        addCot(kSingleCotX, kCotScale, baby, game->firstBabyGender != 0);
    }

    // The grown-ups' way on: small, in the corner, and only ever to the gate.
    grownUpButton = nest::Sprite::create("moregames.png");
    // Without its picture the button stays null, which the touch handler checks for. The back key
    // still reaches the gate then.
    if (grownUpButton) {
        grownUpButton->setScale(0.6f);
        grownUpButton->setOpacity(200);
        VisibleRect::setPosition(grownUpButton, 966, 52, false, true, false, true);
        addChild(grownUpButton, 10);
    }
    if (auto* note = nest::Label::createWithTTF("Play time is over for today.\nGrown-ups: this button opens the corner.",
                                                "Comic Sans MS Bold.ttf", 16, nest::Size(420, 0),
                                                nest::TextHAlignment::Right)) {
        note->setColor(nest::Color3B(225, 215, 240));
        note->setOpacity(200);
        note->setAnchorPoint(nest::Vec2(1, 0.5f));
        VisibleRect::setPosition(note, 915, 30, false, true, false, true);
        addChild(note, 10);
    }

    // Every touch lands here: the button opens the gate, anything else does nothing.
    auto* listener = nest::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch, wherever it lands, and that claim is what brings the
    // matching onTouchEnded.
    listener->onTouchBegan = [](nest::Touch*, nest::Event*) { return true; };
    listener->onTouchEnded = [this](nest::Touch* touch, nest::Event*) {
        if (!grownUpButton) return;
        // In the button's own space its 0.6 scale is already undone, so the point is compared with
        // the full picture size. Only the place where the finger lifts counts: a touch that began
        // elsewhere and ends on the button opens the gate too.
        nest::Vec2 p = grownUpButton->convertTouchToNodeSpace(touch);
        const nest::Size& s = grownUpButton->getContentSize();
        if (p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height) openGate();
    };
    nest::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    scheduleUpdate();
    return true;
}

// Body, head and blanket are children of the cot, so they take on its place and scale, and one set
// of offsets serves single and twin cots alike. A missing cot picture leaves out the whole baby;
// any other missing picture leaves out just that part.
void BedtimeScene::addCot(float x, float scale, int baby, bool boy) {
    nest::Sprite* cot = nest::Sprite::create(boy ? "boy_bed.png" : "girl_bed.png");
    if (!cot) return;
    VisibleRect::setPosition(cot, x, kCotY);
    cot->setScale(scale);
    addChild(cot, 1);
    // The longest name built here, such as baby2_girl_close_eye.png, has 24 characters and fits
    // with its terminator.
    char name[48];
    std::snprintf(name, sizeof name, "baby%d_body_1.png", baby);
    if (nest::Sprite* body = nest::Sprite::create(name)) {
        body->setPosition(kBodyX, kBodyY);
        cot->addChild(body, 1);
    }
    std::snprintf(name, sizeof name, "baby%d_%s_close_eye.png", baby, boy ? "boy" : "girl");
    if (nest::Sprite* head = nest::Sprite::create(name)) {
        head->setPosition(kHeadX, kHeadY);
        head->setAnchorPoint(nest::Vec2(0.5f, 0.2f));
        // The anchor sits 0.2 up the picture, 0.3 of the height below its middle, so the head
        // breathes from near its lower edge. Lowering the position by the same 0.3 keeps the
        // middle at kHeadY: at a height of 200 the anchor goes to 490, the lower edge lies at 450
        // and the middle at 550.
        head->setPositionY(kHeadY - head->getContentSize().height * 0.3f);
        head->runAction(breathing(1.015f, 2.2f));
        cot->addChild(head, 1);
        animated.push_back(head);
        sleepers.push_back(head);
    }
    if (nest::Sprite* blanket = nest::Sprite::create("beizi.png")) {
        const nest::Size& size = cot->getContentSize();
        blanket->setAnchorPoint(nest::Vec2(0.5f, 0));
        // The blanket is anchored at its lower edge, so breathing stretches it upwards only. At
        // rest its middle lies 30 below the cot's middle: with a cot 600 high and a blanket 200
        // high, the lower edge is at 170 and the middle at 270.
        blanket->setPosition(size.width / 2, size.height / 2 - 30 - blanket->getContentSize().height / 2);
        blanket->runAction(breathing(1.03f, 2.2f));
        cot->addChild(blanket, 21);
        animated.push_back(blanket);
    }
}

// Runs on entry and again after every sound change. The volume is set first, because the start
// depends on it being above zero. A lullaby already playing only changes its volume and does not
// begin again.
void BedtimeScene::playLullaby() {
    nest::AudioEngine& audio = nest::AudioEngine::getInstance();
    if (!SoundLevels::musicOn()) return;
    audio.setBackgroundMusicVolume(SoundLevels::volume(SoundLevels::music()) * kLullabyVolume);
    if (audio.getBackgroundMusicVolume() > 0 && !audio.isBackgroundMusicPlaying()) audio.playBackgroundMusic(kLullaby, true);
}

void BedtimeScene::onEnter() {
    GameBaseScene::onEnter();
    nest::AudioEngine& audio = nest::AudioEngine::getInstance();
    audio.stopAllEffects();
    // playLullaby starts nothing while other music is playing, so without this stop the last
    // room's tune would go on at the lullaby's volume.
    audio.stopBackgroundMusic();
    playLullaby();
    nest::trace("bedtime");
    // The corner may change the music while it shows over the cots.
    nest::NotificationCenter::getInstance().addObserver(this, [this](nest::Ref*) { playLullaby(); }, "soundStatusChanged");
}

void BedtimeScene::onExit() {
    // The observer captures this scene, so it must be gone before the scene is, or a later sound
    // change would call into a dead object.
    nest::NotificationCenter::getInstance().removeAllObservers(this);
    SoundLevels::apply(); // the lullaby's quiet volume goes
    GameBaseScene::onExit();
}

void BedtimeScene::onKeyReleased(nest::KeyCode keyCode, nest::Event*) {
    if (keyCode == nest::KeyCode::KEY_BACK) openGate();
}

// Does nothing once the way home has begun or while the corner is already open. The callback
// captures nothing of this scene and opens the corner on whichever scene is running when the gate
// is passed.
void BedtimeScene::openGate() {
    nest::Scene* scene = nest::Director::getInstance().getRunningScene();
    if (leaving || (scene && scene->getChildByTag(ParentsCornerLayer::kTag))) return;
    GrownUpGate::showOnRunningScene([] { ParentsCornerLayer::showOnRunningScene(); });
}

void BedtimeScene::update(float) {
    if (leaving) return;
    nest::Scene* scene = nest::Director::getInstance().getRunningScene();
    const bool grownUp = scene && (scene->getChildByTag(GrownUpGate::kTag) || scene->getChildByTag(ParentsCornerLayer::kTag));
    // Nothing moves behind the gate and the corner: no one sees it there.
    if (grownUp != stilled) {
        // Remembering the last state means pause and resume run once per change, not every frame.
        stilled = grownUp;
        for (nest::Node* node : animated) stilled ? node->pause() : node->resume();
    }
    // Both conditions are needed: a limit lifted in the corner takes effect here only after the
    // corner has closed.
    if (grownUp || PlayTime::isUp()) return;
    // Set before the switch, because update may still be called while the fade runs and would
    // otherwise ask for the home screen again.
    leaving = true;
    GameController::getInstance()->GoHomeScene();
}
