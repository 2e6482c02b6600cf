// The baby in its cot: its pictures, face animations, sounds, timers, the pulled-off diaper,
// folding, drinking and rocking.
#include "nursery/BabyOnBed.h"

#include <cstdio>

#include "game/GameController.h"
#include "nest/actions/Animate.h"
#include "nest/actions/CompositeActions.h"
#include "nest/actions/InstantActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/audio/AudioEngine.h"
#include "nest/base/Create.h"
#include "nest/base/Log.h"
#include "nest/input/EventDispatcher.h"
#include "nest/runtime/Device.h"
#include "nest/runtime/Director.h"
#include "nest/ui/ParticleSystemQuad.h"
#include "nursery/CareScene.h"
#include "widgets/Celebration.h"
#include "widgets/DragSprite.h"
#include "widgets/SpriteButton.h"

namespace {

// These places are in the cot's own space, so they hold at any scale of the cot. The stain, the
// worn diaper and the fresh one share the diaper place and so cover one another.
constexpr float kHeadX = 250, kHeadY = 550;
constexpr float kBodyX = 250, kBodyY = 282;
constexpr float kDiaperX = 241, kDiaperY = 239;
constexpr int kDiaperZ = 70; // a lifted diaper is drawn over everything in the room

nest::AudioEngine& audio() { return nest::AudioEngine::getInstance(); }

} // namespace

BabyOnBed* BabyOnBed::create(bool isBoy) {
    auto* baby = new BabyOnBed();
    return nest::autoreleaseIfInitialised(baby, baby->init(isBoy));
}

// Only the cot picture and the gender are set here. Head, body, stain and diaper come with BabyIn,
// so until then their pointers are null, and the methods that use them test for that.
bool BabyOnBed::init(bool isBoy) {
    genderName = isBoy ? "boy" : "girl";
    return initWithFile(genderName + "_bed.png");
}

// With modelIndex 2, a girl and the suffix "cry" this gives "baby2_girl_cry.png". snprintf cuts a
// name that would overrun the 64 bytes.
std::string BabyOnBed::facePicture(const char* suffix) const {
    char name[64];
    std::snprintf(name, sizeof name, "baby%d_%s_%s.png", int(GameController::getInstance()->modelIndex),
                  genderName.c_str(), suffix);
    return name;
}

// Each suffix is one frame shown for delay seconds, and the whole list is run loops times. {"cry",
// "common"} with 1.0 and 3 thus lasts 2 x 1.0 x 3 = 6 seconds.
nest::Animation* BabyOnBed::faceAnimation(std::initializer_list<const char*> suffixes, float delay,
                                          unsigned loops) const {
    nest::Animation* animation = nest::Animation::create();
    for (const char* suffix : suffixes) animation->addSpriteFrameWithFile(facePicture(suffix));
    animation->setDelayPerUnit(delay);
    animation->setLoops(loops);
    return animation;
}

void BabyOnBed::BabyIn() {
    // The stain is made first (its box is the bottom), but drawn over the body and under the
    // worn diaper, so that the dirt shows on the bare bottom once the diaper is off.
    bottomStain = nest::Sprite::create("dirty_2.png");
    if (bottomStain) {
        bottomStain->setPosition(kDiaperX, kDiaperY);
        bottomStain->setOpacity(0);
        // The box is kept apart from the sprite because the sprite is gone after wiping, while the
        // scene still needs the place to test where the fresh diaper is dropped.
        bottomRect = bottomStain->getBoundingBox();
    }

    auto tapped = [this](nest::Ref* sender) { babyTouched(sender); };
    char bodyName[32];
    std::snprintf(bodyName, sizeof bodyName, "baby%d_body_1.png", int(GameController::getInstance()->modelIndex));
    head = SpriteButton::create(facePicture("common").c_str(), tapped, true, false);
    body = SpriteButton::create(bodyName, tapped, true, false);
    if (!head || !body) return;
    head->setPosition(kHeadX, kHeadY);
    body->setPosition(kBodyX, kBodyY);
    // Body, head, stain and diaper share depth 1, so the order in which they are added decides
    // which lies on top.
    addChild(body, 1);
    addChild(head, 1);
    if (bottomStain) addChild(bottomStain, 1);

    diaper = DragSprite::create("diaper_4.png");
    if (diaper) {
        diaper->setDragSpriteDelegate(this);
        diaper->setPosition(kDiaperX, kDiaperY);
        diaper->setIdentityPos(nest::Vec2(kDiaperX, kDiaperY));
        // The diaper stays fixed while it is still clean; the end of babyGoDirty releases it.
        diaper->dragEnabled = false;
        addChild(diaper.get(), 1);
        diaper->setOpacity(0);
        diaper->runAction(nest::FadeIn::create(1.0f));
    }

    body->setOpacity(0);
    head->setOpacity(0);
    body->runAction(nest::FadeIn::create(1.0f));
    // The rest of the baby's life hangs on the end of this fade: blinking starts, the diaper soils
    // three seconds later, and the tilt listener is registered. The listener gets nothing to do
    // until the scene switches the accelerometer on, after the song has started.
    head->runAction(nest::Sequence::create({nest::FadeIn::create(1.0f), nest::CallFunc::create([this] {
                                                beginCloseEyeAction();
                                                scheduleOnce([this](float dt) { babyGoDirty(dt); }, 3.0f,
                                                             "babyGoDirty");
                                                accelerationListener = nest::EventListenerAcceleration::create(
                                                    [this](nest::Acceleration* a, nest::Event* e) {
                                                        AccelerationCallback(a, e);
                                                    });
                                                nest::Director::getInstance()
                                                    .getEventDispatcher()
                                                    .addEventListenerWithSceneGraphPriority(
                                                        accelerationListener.get(), this);
                                            })}));
}

// Both stains fade in together, but the one on the bottom stays hidden under the worn diaper. The
// scene is told and the diaper released 1 + 2 = 3 seconds later; without a stain picture the
// diaper itself waits the same 3 seconds.
void BabyOnBed::babyGoDirty(float) {
    if (!diaper) return;
    diaperStain = nest::Sprite::create("dirty_1.png");
    if (diaperStain) {
        diaperStain->setPosition(131, 131);
        diaperStain->setOpacity(0);
        diaper->addChild(diaperStain);
    }
    if (bottomStain) bottomStain->runAction(nest::FadeIn::create(1.0f));
    auto soiled = nest::CallFunc::create([this] {
        // The callback brings the scene's hand in, at the moment when the diaper can first be
        // pulled off.
        if (dirtyCallback) dirtyCallback();
        if (auto* smoke = nest::ParticleSystemQuad::create("smoke.plist")) {
            smoke->setAutoRemoveOnFinish(true);
            smoke->setBlendAdditive(true);
            diaper->addChild(smoke);
        }
        diaper->dragEnabled = true;
    });
    if (diaperStain)
        diaperStain->runAction(nest::Sequence::create({nest::FadeIn::create(1.0f), nest::DelayTime::create(2.0f), soiled}));
    else
        diaper->runAction(nest::Sequence::create({nest::DelayTime::create(3.0f), soiled}));
}

void BabyOnBed::DragSpriteTouchBegin(nest::Touch*, nest::Node* sprite) {
    if (sprite != diaper.get() || !getParent()) return;
    // Lifted out of the cot (or picked up again where a cancelled drag left it) into the room.
    nest::Node* from = diaper->getParent();
    // The world position is taken while the diaper still has its old parent, then turned into the
    // room's space, so the diaper does not jump under the finger. Removing it without cleanup and
    // holding it in a RefPtr let it survive the change of parent.
    nest::Vec2 world = from ? from->convertToWorldSpace(diaper->getPosition()) : diaper->getPosition();
    if (from) diaper->removeFromParentAndCleanup(false);
    diaper->setPosition(getParent()->convertToNodeSpace(world));
    diaper->setScale(getScale()); // the size it had in the cot (the twins' cots are smaller)
    getParent()->addChild(diaper.get(), kDiaperZ);
}

// A drop counts when the diaper's position lies in the hand's box; otherwise the diaper returns to
// the cot. It also returns when there is no hand, when the hand already holds a diaper, or when
// the diaper is not lying in the room.
void BabyOnBed::DragSpriteTouchEnd(nest::Touch*, nest::Node* sprite) {
    if (sprite != diaper.get() || !getParent()) return;
    auto* scene = getParent();
    auto* care = dynamic_cast<CareScene*>(scene);
    nest::Node* hand = care ? care->getHand() : nullptr;
    if (!hand || hand->getChildByTag(kHeldDiaperTag) || diaper->getParent() != scene) return putDiaperBack();
    nest::Vec2 world = scene->convertToWorldSpace(diaper->getPosition());
    nest::Rect handBox = hand->getBoundingBox();
    // The hand's box is in the space of the hand's parent, so it is brought to world space, where
    // the diaper's point was measured.
    if (hand->getParent()) handBox = hand->getParent()->getNodeToWorldTransform().apply(handBox);
    if (!handBox.containsPoint(world)) return putDiaperBack();

    audio().playEffect("trash.mp3");
    diaper->removeFromParentAndCleanup(false);
    diaper->setPosition(hand->convertToNodeSpace(world));
    diaper->dragEnabled = false;
    // The tag does two jobs: a second diaper is refused while this one is in the hand, and the
    // scene leaves it out when it makes the hand's tools draggable.
    hand->addChild(diaper.get(), 0, kHeldDiaperTag);
    // The scene answers by sliding the hand out and emptying it. The RefPtr keeps the diaper alive
    // after that.
    if (diaperTakenCallback) diaperTakenCallback(this);
}

void BabyOnBed::putDiaperBack() {
    nest::Node* from = diaper->getParent();
    if (from != this) {
        nest::Vec2 world = from ? from->convertToWorldSpace(diaper->getPosition()) : diaper->getPosition();
        if (from) diaper->removeFromParentAndCleanup(false);
        diaper->setPosition(convertToNodeSpace(world));
        // The cot's own scale applies again inside the cot, so the scale taken on in
        // DragSpriteTouchBegin must go back to 1, or a twin's diaper would be shrunk twice.
        diaper->setScale(1);
        addChild(diaper.get(), 1);
    }
    diaper->DragSpriteIdentity(false);
}

void BabyOnBed::DragSpriteIdentityEnd(nest::Node* sprite) {
    // The parent test lets this act just while the diaper lies in the room. putDiaperBack moves it
    // into the cot before sending it home, so a notice coming from that does not start the work
    // again.
    if (sprite == diaper.get() && getParent() && diaper->getParent() == getParent()) putDiaperBack();
}

void BabyOnBed::setBabyEnable(bool enabled) {
    if (diaper) diaper->dragEnabled = enabled;
}

nest::Rect BabyOnBed::getDirtyRect() const { return bottomStain ? bottomStain->getBoundingBox() : nest::Rect(); }

void BabyOnBed::doCleanShitAnimation() {
    if (!bottomStain) return;
    // A fade-in still running would fight with the fade-out over the opacity.
    bottomStain->stopAllActions();
    bottomStain->runAction(nest::Sequence::create({nest::FadeOut::create(2.0f), nest::CallFunc::create([this] {
                                                       // The flag turns true at the end of the 2-second
                                                       // fade, not at the first stroke. With the pointer
                                                       // cleared, getDirtyRect gives the zero rectangle and
                                                       // the wipe finds nothing more to hit.
                                                       bottomCleaned = true;
                                                       bottomStain->removeFromParent();
                                                       bottomStain = nullptr;
                                                   })}));
}

void BabyOnBed::addNewDiaper() {
    // The flag is set before the picture is loaded, so folding by taps goes on even if the picture
    // is absent.
    newDiaperOn = true;
    newDiaper = nest::Sprite::create("diaper_1.png");
    if (!newDiaper) return;
    newDiaper->setPosition(kDiaperX, kDiaperY);
    // Depth 0 puts the open diaper under the body, which is at depth 1.
    addChild(newDiaper, 0);
}

// diaperCount is the number of the diaper picture on show. It starts at 1, so three taps lead
// through 2 and 3 to 4, where the guard ignores further taps and the nap is scheduled once. Taps
// before the fresh diaper is laid do nothing.
void BabyOnBed::babyTouched(nest::Ref*) {
    if (!newDiaperOn || diaperCount >= 4) return;
    diaperCount += 1;
    if (newDiaper) {
        // From the first fold on the diaper wraps round the baby, so it moves from below the body
        // to above it.
        if (diaperCount == 2) reorderChild(newDiaper, 20);
        char name[32];
        std::snprintf(name, sizeof name, "diaper_%d.png", diaperCount);
        newDiaper->setTexture(name);
    }
    audio().playEffect("diaper.mp3");
    if (diaperCount == 4) scheduleOnce([this](float dt) { callReadtToEat(dt); }, 2.0f, "callReadtToEat");
}

// The baby naps for 5 seconds with closed eyes under the blanket, then cries and asks the scene
// for the meal. Blinking has to stop first, or two animations would set the face in turn.
void BabyOnBed::callReadtToEat(float) {
    if (!head) return;
    head->stopAllActions();
    showBedding();
    head->runAction(nest::Sequence::create({nest::Animate::create(faceAnimation({"close_eye"}, 5.0f, 1)),
                                            nest::CallFunc::create([this] {
                                                beginCryAction(0);
                                                if (readyToEatCallback) readyToEatCallback();
                                            })}));
}

void BabyOnBed::showBedding() {
    if (blanket) return;
    blanket = nest::Sprite::create("beizi.png");
    if (!blanket) return;
    const nest::Size& cot = getContentSize();
    blanket->setPosition(cot.width / 2, cot.height / 2 - 30);
    // Depth 21 covers the folded diaper, which was raised to 20.
    addChild(blanket, 21);
}

void BabyOnBed::stopCrySound() { audio().stopEffectAndClear(crySoundId); }
void BabyOnBed::stopDrinkSound() { audio().stopEffectAndClear(drinkSoundId); }

// One round is 6 seconds of crying with sound and 3 seconds of silence, repeated until something
// stops the head's actions. The crying flag is read by the scene when the song starts.
void BabyOnBed::beginCryAction(float) {
    crying = true;
    if (!head) return;
    head->stopAllActions();
    auto cry = nest::Sequence::create({nest::CallFunc::create([this] {
                                           // If crying is started anew in mid-sob, the handle is
                                           // still set and the loop already playing is kept
                                           // instead of adding a second one.
                                           if (crySoundId == 0) crySoundId = audio().playEffect("baby_cry.mp3", true);
                                       }),
                                       nest::Animate::create(faceAnimation({"cry", "common"}, 1.0f, 3)),
                                       nest::CallFunc::create([this] { stopCrySound(); }),
                                       nest::DelayTime::create(3.0f)});
    head->runAction(nest::RepeatForever::create(cry));
}

void BabyOnBed::beginCloseEyeAction() {
    // The sound must be stopped by hand, because stopping the head's actions also drops the step
    // that would have ended it.
    stopCrySound();
    if (!head) return;
    head->stopAllActions();
    // One closed frame and ten open ones of 0.2 seconds each make a blink every 2.2 seconds.
    head->runAction(nest::RepeatForever::create(nest::Animate::create(faceAnimation(
        {"close_eye", "common", "common", "common", "common", "common", "common", "common", "common", "common",
         "common"},
        0.2f, 1))));
}

void BabyOnBed::beginSleepAction() {
    stopCrySound();
    if (!head) return;
    head->stopAllActions();
    head->runAction(nest::Animate::create(faceAnimation({"close_eye"}, 5.0f, 1)));
}

// The scene calls this on each move of the bottle while its teat is at the mouth, so a bar already
// shown means the drink is under way and must not start over.
void BabyOnBed::ShowStarsAnimated() {
    if (getChildByTag(kHeartBarTag) || !head) return;
    heartBar = nest::Sprite::create("heart_bg.png");
    if (!heartBar) return;
    heartBar->setPosition(250, 692);
    addChild(heartBar, 20, kHeartBarTag);
    static const float kHeartX[] = {41, 83, 125, 167, 209};
    nest::Sprite* hearts[5] = {};
    for (int i = 0; i < 5; ++i) {
        hearts[i] = nest::Sprite::create("heart.png");
        if (!hearts[i]) continue;
        hearts[i]->setPosition(kHeartX[i], 30);
        hearts[i]->setVisible(false);
        heartBar->addChild(hearts[i]);
    }
    stopCrySound();
    head->stopAllActions();
    head->runAction(nest::Animate::create(faceAnimation({"eat_1", "eat_2", "eat_3", "common"}, 0.33f, 4)));
    drinkSoundId = audio().playEffect("mom_drink.mp3", true);

    // A heart whose picture failed to load is skipped, but its place in the timing stays.
    auto show = [hearts](int i) {
        return nest::CallFunc::create([heart = hearts[i]] {
            if (heart) heart->setVisible(true);
        });
    };
    // The hearts show after 1, 2.5, 4, 5.5 and 7 seconds. The drink is finished with the fifth;
    // the bar is cleared before the scene is told, so a StopStarsAction coming from there finds
    // nothing to break off.
    heartBar->runAction(nest::Sequence::create(
        {nest::DelayTime::create(1.0f), show(0), nest::DelayTime::create(1.5f), show(1), nest::DelayTime::create(1.5f),
         show(2), nest::DelayTime::create(1.5f), show(3), nest::DelayTime::create(1.5f), show(4),
         nest::CallFunc::create([this] {
             heartBar->removeFromParent();
             heartBar = nullptr;
             stopDrinkSound();
             nest::logDebug("baby -------drink  ------end");
             if (drinkEndCallback) drinkEndCallback(this);
         })}));
}

// This is called on each move away from the mouth and on release, so without a bar it must do
// nothing, or a baby that is not drinking would be set crying anew. A drink broken off is lost:
// the next one begins at the first heart.
void BabyOnBed::StopStarsAction() {
    if (!getChildByTag(kHeartBarTag)) return;
    stopDrinkSound();
    if (head) head->stopAllActions();
    if (heartBar) heartBar->stopAllActions();
    beginCryAction(0);
    removeChildByTag(kHeartBarTag);
    heartBar = nullptr;
}

void BabyOnBed::AccelerationCallback(nest::Acceleration* acceleration, nest::Event*) {
    if (getParent() && getParent()->getChildByTag(kRockPromptTag)) getParent()->removeChildByTag(kRockPromptTag);
    const double x = acceleration->x;
    if (x == 0) return;
    // The sensor is off during the swing, so that a stream of readings does not pile up swings;
    // countSwing switches it on again.
    nest::Device::setAccelerometerEnabled(false);
    const float target = x > 0 ? 20.0f : -20.0f;
    // Both durations give the same pace: from upright to 20 degrees in 0.2 seconds, from -20 to 20
    // in 0.4. A tilt towards the side the cot already leans to moves nothing but still counts.
    const bool sameSide = x > 0 ? getRotation() >= 0 : getRotation() <= 0;
    runAction(nest::Sequence::create(
        {nest::RotateTo::create(sameSide ? 0.2f : 0.4f, target), nest::CallFunc::create([this] { countSwing(); })}));
}

// Swings 1 to 29 ask for another reading. The 30th leaves the sensor off, sets the cot upright and
// ends the room's task with the celebration.
void BabyOnBed::countSwing() {
    rockCount += 1;
    if (rockCount < kSwingsToSleep) {
        nest::Device::setAccelerometerEnabled(true);
        return;
    }
    setRotation(0);
    beginSleepAction();
    showWellDone();
}

void BabyOnBed::showWellDone() {
    if (wellDoneShown || !getParent()) return;
    wellDoneShown = true;
    Celebration::showFadingBanner(getParent(), kCelebrationZ, kBannerTag);
    _createQiqiu();
}

void BabyOnBed::_createQiqiu() { Celebration::launchBalloons(getParent(), kCelebrationZ); }

// This runs both when the leaving transition starts and on exit; the second run finds little left
// to stop, and each step copes with that.
void BabyOnBed::quieten() {
    stopAllActions(); // a swing under way
    if (head) head->stopAllActions();
    if (body) body->stopAllActions();
    if (diaper) diaper->stopAllActions();
    if (diaperStain) diaperStain->stopAllActions();
    if (bottomStain) bottomStain->stopAllActions();
    // Drinking is broken off without the crying that would follow it in the room.
    if (getChildByTag(kHeartBarTag)) {
        // StopStarsAction sets the baby crying, so the head's actions are stopped once more, and
        // the cry sound is stopped at the end.
        StopStarsAction();
        if (head) head->stopAllActions();
    }
    unscheduleAllCallbacks();
    stopCrySound();
}

void BabyOnBed::onExitTransitionDidStart() {
    quieten();
    nest::Sprite::onExitTransitionDidStart();
}

void BabyOnBed::onExit() {
    quieten();
    nest::Sprite::onExit();
}
