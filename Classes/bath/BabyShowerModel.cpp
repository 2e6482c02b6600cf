// The bathing baby's pictures and face animations.
#include "bath/BabyShowerModel.h"

#include <cstdio>

#include "game/GameController.h"
#include "nest/actions/Animate.h"
#include "nest/actions/CompositeActions.h"
#include "nest/actions/InstantActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/base/Create.h"
#include "nest/input/EventDispatcher.h"
#include "nest/input/Touch.h"
#include "nest/runtime/Director.h"

namespace {

// Seconds each picture of a face animation stays up: a two-picture blink takes 0.6 s, the
// four-picture tap reaction 1.2 s.
constexpr float kFrame = 0.3f;

nest::Animate* frames(const std::vector<std::string>& names) {
    auto* animation = nest::Animation::create();
    for (const auto& name : names) animation->addSpriteFrameWithFile(name);
    animation->setDelayPerUnit(kFrame);
    return nest::Animate::create(animation);
}

} // namespace

BabyShowerModel* BabyShowerModel::create(bool isBoy) {
    auto* figure = new BabyShowerModel();
    return nest::autoreleaseIfInitialised(figure, figure->init(isBoy));
}

// The pattern must hold %d and then %s, filled with the model index and the gender: index 2 and a
// girl turn "baby%d_%s_air.png" into "baby2_girl_air.png". genderName must be set before the first
// call.
std::string BabyShowerModel::picture(const char* pattern) const {
    char name[96];
    std::snprintf(name, sizeof name, pattern, GameController::getInstance()->modelIndex, genderName.c_str());
    return name;
}

// The gender comes first because picture() reads it. Only a failed bath.png makes this return
// false; a missing water, body or head sprite is left out, and the methods that use the head or
// body check for it.
bool BabyShowerModel::init(bool boy) {
    isBoy = boy;
    genderName = isBoy ? "boy" : "girl";
    if (!initWithFile("bath.png")) return false;

    waterUnder = nest::Sprite::create("shower_water_under.png");
    if (waterUnder) {
        waterUnder->setPosition(290, 400);
        addChild(waterUnder);
    }
    head = nest::Sprite::create(picture("shower_baby%d_%s_common.png"));
    char bodyName[64];
    // The body's file name carries the index alone, so boy and girl share one picture.
    std::snprintf(bodyName, sizeof bodyName, "shower_baby%d_body.png", GameController::getInstance()->modelIndex);
    body = nest::Sprite::create(bodyName);
    if (body) {
        body->setPosition(280, 307);
        addChild(body);
    }
    if (head) {
        head->setPosition(280, 575);
        addChild(head);
    }

    listener_ = nest::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(false);
    listener_->onTouchBegan = [this](nest::Touch* t, nest::Event* e) { return onTouchBegan(t, e); };
    nest::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_.get(), this);

    startHeadAniamtion();
    return true;
}

// Loops a 2 s pause, 0.3 s of closed eyes and 0.3 s of the common face, 2.6 s a round. It does not
// stop what the head is already doing, so call it when the head is idle or after stopHead().
void BabyShowerModel::startHeadAniamtion() {
    if (!head) return;
    auto* blink = frames({picture("shower_baby%d_%s_close_eye.png"), picture("shower_baby%d_%s_common.png")});
    head->runAction(nest::RepeatForever::create(nest::Sequence::create({nest::DelayTime::create(2.0f), blink})));
}

// Needs a head; the callers test for it first.
void BabyShowerModel::stopHead() {
    head->stopAllActions();
    // The reaction's own last step would have cleared this; once stopped, that step never
    // comes, and the baby would never laugh again.
    isHeadBusy = false;
}

// Names the two faces that blinking does not use: the one for a tap and the one for the blower.
std::vector<std::string> BabyShowerModel::laterPictures() const {
    return {picture("shower_baby%d_%s_eat.png"), picture("baby%d_%s_air.png")};
}

bool BabyShowerModel::onTouchBegan(nest::Touch* touch, nest::Event*) {
    if (!head) return false;
    // The head's and body's boxes are in this node's coordinates, so the touch is converted before
    // the test.
    nest::Vec2 p = convertTouchToNodeSpace(touch);
    bool hit = head->getBoundingBox().containsPoint(p) || (body && body->getBoundingBox().containsPoint(p));
    if (!hit || isHeadBusy) return false;
    stopHead();
    // Set after stopHead(), which clears it. While it is true further taps are refused, so the
    // reaction plays through instead of starting again; its last step clears the flag and brings
    // the blinking back.
    isHeadBusy = true;
    std::string common = picture("shower_baby%d_%s_common.png");
    head->runAction(nest::Sequence::create(
        {frames({picture("shower_baby%d_%s_eat.png"), common, picture("shower_baby%d_%s_close_eye.png"), common}),
         nest::CallFunc::create([this] {
             isHeadBusy = false;
             startHeadAniamtion();
         })}));
    return true;
}

void BabyShowerModel::beginBlowerAnimation() {
    // A repeated call while blowing changes nothing, so the puffing loop is not thrown back to its
    // first picture.
    if (isBlowing || !head) return;
    isBlowing = true;
    stopHead();
    head->runAction(
        nest::RepeatForever::create(frames({picture("baby%d_%s_air.png"), picture("shower_baby%d_%s_common.png")})));
}

// Also works without a begin before it: whatever the head is doing, a tap reaction included, is
// cut off and the baby goes back to the common face and blinking.
void BabyShowerModel::endBlowerAnimation() {
    isBlowing = false;
    if (!head) return;
    stopHead();
    // Stopped on a puffed frame, the face would stay puffed until the next blink.
    head->setTexture(picture("shower_baby%d_%s_common.png"));
    startHeadAniamtion();
}
