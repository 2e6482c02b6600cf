// The grooming room's layout, the tools' rub rules and the celebration.
#include "grooming/BeautifyScene.h"

#include <vector>

#include "basics/VisibleRect.h"
#include "bridges/PlatformBridges.h"
#include "game/GameController.h"
#include "game/SceneFactory.h"
#include "grooming/BeautifyBaby.h"
#include "nest/actions/CompositeActions.h"
#include "nest/actions/InstantActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/audio/AudioEngine.h"
#include "nest/input/Touch.h"
#include "nest/scene/Scene.h"
#include "nest/scene/Sprite.h"
#include "nest/ui/ParticleSystemQuad.h"
#include "widgets/Celebration.h"
#include "widgets/DragSprite.h"

namespace {

// Turns the dragging of tools over one or two babies into treatments, and celebrates when every
// baby present is well. initData hangs the tools in the cabinet with this scene as their delegate.
// While a tool moves, each event over a suitable baby counts as one rub and keeps that tool's
// sound looping; letting go sends the tool home through putAway. A baby reports back through
// cleanedCallback, which can run inside a rub, so the celebration may begin in the middle of a
// move event.
constexpr int kCreamCloseActionTag = 77;

nest::AudioEngine& audio() { return nest::AudioEngine::getInstance(); }

} // namespace

nest::Scene* BeautifyScene::createScene() { return wrapInScene(create()); }

BeautifyScene* BeautifyScene::create() { return createLayer<BeautifyScene>(); }

BeautifyScene::~BeautifyScene() {
    // These effects loop until stopped, so leaving the room with a tool in use must end them here.
    for (unsigned* handle : {&combSound, &creamSound, &puffSound, &tissueSound}) audio().stopEffectAndClear(*handle);
}

bool BeautifyScene::init() {
    if (!GameBaseScene::init("clean_bg.jpg")) return false;
    prefetchAfterTheFade(Celebration::pictureNames());
    setBtnShowStatus(true, false, true, false);
    initData();
    advertising->showBanner();
    return true;
}

void BeautifyScene::initData() {
    GameController* game = GameController::getInstance();
    // A gender of 0 is a girl; any other value makes a boy.
    firstBaby = BeautifyBaby::create(game->firstBabyGender != 0);
    if (firstBaby) {
        VisibleRect::setPosition(firstBaby, 600, 340);
        firstBaby->cleanedCallback = [this] { babyCleanedCallback(); };
        addChild(firstBaby);
    }
    // Twins sit a little smaller, side by side between the cabinet (moved to the screen's edge)
    // and the Next button, so that the teddy beside the left one shows and Next stays off the
    // right one's arm on a 4:3 screen.
    if (game->isTwins) {
        // Replaces the single baby's position and full size set above, once the game turns out to
        // have twins.
        if (firstBaby) {
            VisibleRect::setPosition(firstBaby, kTwinsX[0], 284);
            firstBaby->setScale(kTwinsScale);
        }
        secondBaby = BeautifyBaby::create(game->secondBabyGender != 0);
        if (secondBaby) {
            VisibleRect::setPosition(secondBaby, kTwinsX[1], 284);
            secondBaby->setScale(kTwinsScale);
            secondBaby->cleanedCallback = [this] { babyCleanedCallback(); };
            addChild(secondBaby);
        }
    }

    cabinet = nest::Sprite::create("cabinet.png");
    // The tools are children of the cabinet and their positions are in its space, so without it
    // there is nowhere to put them.
    if (!cabinet) return;
    VisibleRect::setPosition(cabinet, game->isTwins ? 140 : 223, 434, false, false, true, false);
    addChild(cabinet);

    bear = addTool("bear.png", kBearTag, nest::Vec2(69, 534), 0);
    comb = addTool("comb.png", kCombTag, nest::Vec2(194, 540), 0);
    // The tissue is at z 0 and its box at z 1 in the same place, so the box covers it until it is
    // picked up.
    tissue = addTool("paper_2.png", kTissueTag, nest::Vec2(127, 353), 0);
    tissueBox = addPicture("paper_1.png", nest::Vec2(127, 353), 1);
    powderBack = addPicture("talcum_powder_4.png", nest::Vec2(172, 115), 0);
    // At z 1 the puff starts between the back picture at 0 and the two in front at 2 and 3, so it
    // appears to sit inside the powder box.
    puff = addTool("talcum_powder_3.png", kPuffTag, nest::Vec2(195, 125), 1);
    powderMiddle = addPicture("talcum_powder_2.png", nest::Vec2(172, 115), 2);
    powderFront = addPicture("talcum_powder_1.png", nest::Vec2(172, 115), 3);
    cream = addTool("eczema_creams.png", kCreamTag, nest::Vec2(54, 160), 0);
}

// The home position is given twice: once to place the tool and once as the place it returns to.
// The tag decides which branch of the drag handlers serves it.
DragSprite* BeautifyScene::addTool(const char* picture, int tag, nest::Vec2 home, int z) {
    DragSprite* tool = DragSprite::create(picture);
    if (!tool) return nullptr;
    tool->setPosition(home);
    tool->setIdentityPos(home);
    tool->setTag(tag);
    tool->setDragSpriteDelegate(this);
    cabinet->addChild(tool, z);
    return tool;
}

nest::Sprite* BeautifyScene::addPicture(const char* picture, nest::Vec2 position, int z) {
    nest::Sprite* sprite = nest::Sprite::create(picture);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    cabinet->addChild(sprite, z);
    return sprite;
}

// Finds the baby a tool may treat. The done getter skips babies that no longer need this tool, so
// a finished baby gets neither rubs nor sound. If both babies are under the finger, the first one
// wins.
BeautifyBaby* BeautifyScene::babyUnderFinger(nest::Touch* touch, bool onHead, bool (BeautifyBaby::*done)() const) const {
    for (BeautifyBaby* baby : {firstBaby, secondBaby}) {
        if (!baby || (baby->*done)()) continue;
        // Converting the touch to the baby's own space takes in the twins' smaller scale, so the
        // same rectangles serve both sizes.
        nest::Vec2 p = baby->convertToNodeSpace(touch->getLocation());
        if ((onHead ? baby->getHeadRect() : baby->getBodyRect()).containsPoint(p)) return baby;
    }
    return nullptr;
}

// False for a missing baby, so callers can pass secondBaby unchecked and use the pointer after a
// true result.
bool BeautifyScene::isOverBody(nest::Touch* touch, BeautifyBaby* baby) const {
    return baby && baby->getBodyRect().containsPoint(baby->convertToNodeSpace(touch->getLocation()));
}

// Null for the bear, which has no looping sound; callers must check for it.
unsigned* BeautifyScene::soundOf(int tag) {
    switch (tag) {
    case kCombTag: return &combSound;
    case kCreamTag: return &creamSound;
    case kPuffTag: return &puffSound;
    case kTissueTag: return &tissueSound;
    default: return nullptr;
    }
}

void BeautifyScene::keepLooping(unsigned& handle, const char* sound) {
    // Move events arrive in quick succession; the handle stays non-zero while the loop plays, so
    // only the first of them starts it.
    if (handle == 0) handle = audio().playEffect(sound, true);
}

void BeautifyScene::removePowder() {
    if (!powderParticle) return;
    powderParticle->removeFromParent();
    // Cleared so that later moves and a second call don't touch a removed node.
    powderParticle = nullptr;
}

void BeautifyScene::DragSpriteTouchBegin(nest::Touch*, nest::Node* sprite) {
    auto* tool = static_cast<DragSprite*>(sprite);
    // Lifts the tool above the other children of the cabinet while it is held; putAway lowers it
    // again.
    tool->setLocalZOrder(kHeldZ);
    switch (tool->getTag()) {
    case kCreamTag:
        // A cream still closing from the last touch opens again.
        tool->stopActionByTag(kCreamCloseActionTag);
        tool->setTexture("eczema_creams_open.png");
        tool->runAction(nest::RotateTo::create(0.2f, 30));
        break;
    case kPuffTag:
        // One cloud of powder, even when a second finger takes the puff.
        removePowder();
        powderParticle = nest::ParticleSystemQuad::create("beautify_powder.plist");
        if (powderParticle) {
            powderParticle->setBlendAdditive(true);
            // The cloud and the puff are both children of the cabinet, so the position can be
            // copied without conversion.
            powderParticle->setPosition(tool->getPosition());
            cabinet->addChild(powderParticle);
        }
        break;
    default: break;
    }
}

// Treats a baby by one rub for each move event, so a finger held still does nothing. Leaving the
// area, or finishing the blemish, stops the sound at the next move.
void BeautifyScene::DragSpriteTouchMove(nest::Touch* touch, nest::Node* sprite) {
    auto* tool = static_cast<DragSprite*>(sprite);
    switch (tool->getTag()) {
    case kCombTag:
        if (BeautifyBaby* baby = babyUnderFinger(touch, true, &BeautifyBaby::getIsHairCombed)) {
            // The sound must start before the rub. A rub that completes the last treatment calls
            // showWelldoneAnimate before it returns, and that stops every tool's sound; a loop
            // started afterwards would play on into the celebration.
            keepLooping(combSound, "hair.mp3");
            baby->combingHair();
        } else {
            audio().stopEffectAndClear(combSound);
        }
        break;
    case kCreamTag:
        if (BeautifyBaby* baby = babyUnderFinger(touch, true, &BeautifyBaby::getIsPimpleCleaned)) {
            keepLooping(creamSound, "brush.mp3");
            baby->dismissPimple();
        } else {
            audio().stopEffectAndClear(creamSound);
        }
        break;
    case kPuffTag:
        // The powder follows the puff everywhere, not only over a baby that needs it.
        if (powderParticle) powderParticle->setPosition(tool->getPosition());
        // The false selects the body's rectangle: powder treats the rash on the body, while the
        // comb and the cream work on the head.
        if (BeautifyBaby* baby = babyUnderFinger(touch, false, &BeautifyBaby::getIsMiliariaCleaned)) {
            keepLooping(puffSound, "brush.mp3");
            baby->dismissMiliaria();
        } else {
            audio().stopEffectAndClear(puffSound);
        }
        break;
    case kTissueTag: {
        // Here it is the tissue itself, not the finger, that must cover the nose.
        BeautifyBaby* wiped = nullptr;
        for (BeautifyBaby* baby : {firstBaby, secondBaby}) {
            if (!baby || baby->getIsSnotCleaned()) continue;
            // The tissue's bounding box is in the cabinet's space, so the nose is brought there
            // from world space before the test.
            if (tool->getBoundingBox().containsPoint(cabinet->convertToNodeSpace(baby->getSnotPosition()))) {
                wiped = baby;
                break;
            }
        }
        if (wiped) {
            keepLooping(tissueSound, "nose.mp3");
            wiped->cleanSnot();
        } else {
            audio().stopEffectAndClear(tissueSound);
        }
        break;
    }
    // Calls the end handler while the finger is still down. showBear ignores a baby that already
    // has its bear, so a repeated call starts no second smile.
    case kBearTag:
        // The bear is dropped the moment it touches a baby's body.
        if (isOverBody(touch, firstBaby) || isOverBody(touch, secondBaby)) DragSpriteTouchEnd(touch, tool);
        break;
    default: break;
    }
}

// The one way back to the cabinet, shared by a normal release, a cancelled touch and the
// celebration. It silences the tool, undoes what picking it up changed and sends it home.
void BeautifyScene::putAway(DragSprite* tool) {
    if (unsigned* handle = soundOf(tool->getTag())) audio().stopEffectAndClear(*handle);
    if (tool == cream) {
        auto* close = nest::Sequence::create(
            {nest::RotateTo::create(0.2f, 0), nest::CallFunc::create([this] { cream->setTexture("eczema_creams.png"); })});
        // The tag lets DragSpriteTouchBegin stop a closing still under way; otherwise its last
        // step would show the closed picture on a cream just picked up.
        close->setTag(kCreamCloseActionTag);
        cream->runAction(close);
    } else if (tool == puff) {
        removePowder();
    }
    tool->DragSpriteIdentity(false);
    tool->setLocalZOrder(0);
}

void BeautifyScene::DragSpriteTouchEnd(nest::Touch* touch, nest::Node* sprite) {
    auto* tool = static_cast<DragSprite*>(sprite);
    if (tool->getTag() == kBearTag) {
        // Only one baby gets the bear from a release, the first if it lies over both. Released
        // anywhere else, the bear just goes home.
        if (isOverBody(touch, firstBaby)) firstBaby->showBear();
        else if (isOverBody(touch, secondBaby)) secondBaby->showBear();
    }
    putAway(tool);
}

// A cancelled touch gives no bear, even over a baby; the tool is only put away.
void BeautifyScene::DragSpriteTouchCancel(nest::Touch*, nest::Node* sprite) { putAway(static_cast<DragSprite*>(sprite)); }

void BeautifyScene::DragSpriteIdentityEnd(nest::Node*) {}

void BeautifyScene::babyCleanedCallback() {
    // A baby reports only while it is clean, so with no second baby its call is enough.
    if (!secondBaby) return showWelldoneAnimate();
    // Each twin reports for itself alone, so the first to get well starts nothing and the second
    // one's report passes the test.
    if (firstBaby && firstBaby->getIsBabyCleaned() && secondBaby->getIsBabyCleaned()) showWelldoneAnimate();
}

void BeautifyScene::showWelldoneAnimate() {
    unscheduleAllCallbacks();
    // A tool still in a hand is put away as if let go, then locked. (Putting away reorders
    // and removes children of the cabinet, so the tools are listed first.)
    std::vector<DragSprite*> tools;
    if (cabinet)
        for (nest::Node* child : cabinet->getChildren())
            if (auto* tool = dynamic_cast<DragSprite*>(child)) tools.push_back(tool);
    for (DragSprite* tool : tools) {
        putAway(tool);
        // With the tools locked, no further rub or bear can bring another report and a second
        // celebration.
        tool->dragEnabled = false;
    }
    for (unsigned* handle : {&combSound, &creamSound, &puffSound, &tissueSound}) audio().stopEffectAndClear(*handle);
    // The balloons are handed over as a callback, so the banner decides when they start.
    Celebration::showGrowingBanner(this, kWellDoneZ, [this] { _createQiqiu(); });
}

void BeautifyScene::_createQiqiu() { Celebration::launchBalloons(this, kWellDoneZ); }

void BeautifyScene::NextBtnClicked(nest::Ref* sender) {
    // Silences the loops and any giggle or sparkle still playing before the room is left. It comes
    // first so that a sound started by the base class's handler would not be cut off.
    audio().stopAllEffects();
    GameBaseScene::NextBtnClicked(sender);
    GameController::getInstance()->GoRoomChooseScene();
}
