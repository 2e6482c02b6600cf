// The crawling baby's pictures, its drum and its steps.
#include "race/ClimbBaby.h"

#include <cstdio>
#include <string>

#include "nest/actions/Animate.h"
#include "nest/actions/CompositeActions.h"
#include "nest/base/Create.h"
#include "nest/input/EventDispatcher.h"
#include "nest/input/EventListener.h"
#include "nest/runtime/Director.h"

ClimbBaby* ClimbBaby::create(int babyIndex, bool isBoy) {
    auto* baby = new ClimbBaby();
    return nest::autoreleaseIfInitialised(baby, baby->init(babyIndex, isBoy));
}

// The name is built from babyIndex and isBoy, so it is right only once init has stored them: index
// 2, a girl and frame 1 give baby2_girl_run1.png.
std::string ClimbBaby::runPicture(int frame) const {
    char name[48];
    std::snprintf(name, sizeof name, "baby%d_%s_run%d.png", babyIndex, isBoy ? "boy" : "girl", frame);
    return name;
}

bool ClimbBaby::init(int index, bool boy) {
    babyIndex = index;
    isBoy = boy;
    if (!initWithFile(runPicture(1))) return false;
    drum = nest::Sprite::create("drum_1.png");
    if (!drum) return false;
    drum->setPosition(360, 100);
    addChild(drum);

    // Not swallowing, bound to the drum: every finger that lands on the drum is a tap of its
    // own, so two hands drumming in turn count every beat.
    listener = nest::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](nest::Touch* t, nest::Event* e) { return babyTouchedBegan(t, e); };
    nest::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, drum);
    return true;
}

// The drum's bounding box is in its parent's space, so the touch is converted to the baby's space,
// not the drum's. Taps are refused until setEnable(true), because isEnabled starts as false.
bool ClimbBaby::babyTouchedBegan(nest::Touch* touch, nest::Event*) {
    nest::Vec2 p = convertTouchToNodeSpace(touch);
    if (!drum->getBoundingBox().containsPoint(p) || !isControlEnabled || !isEnabled) return false;

    runFrame = runFrame == 1 ? 2 : 1;
    setTexture(runPicture(runFrame));
    // Goes round 1, 2, 3, 1: from 1, 1 % 3 + 1 gives 2; from 3, 3 % 3 + 1 gives 1.
    drumFrame = drumFrame % 3 + 1;
    char name[24];
    std::snprintf(name, sizeof name, "drum_%d.png", drumFrame);
    drum->setTexture(name);
    // The step comes before the callback, so the owner judges the new position, and a change it
    // makes to isBabyCanmove counts from the next tap.
    if (isBabyCanmove) setPosition(getPosition() + nest::Vec2(stepLength, 0));
    if (touchedCallback) touchedCallback();
    return true;
}

void ClimbBaby::runClimbAnimation() {
    auto* animation = nest::Animation::create();
    animation->addSpriteFrameWithFile(runPicture(1));
    animation->addSpriteFrameWithFile(runPicture(2));
    animation->setDelayPerUnit(0.2f);
    runAction(nest::RepeatForever::create(nest::Animate::create(animation)));
}

// isControlEnabled is not switched on again here, so a later setEnable(true) does not bring the
// taps back.
void ClimbBaby::disableUserControl() {
    isControlEnabled = false;
    drum->setVisible(false);
}
