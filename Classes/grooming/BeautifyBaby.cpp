// The groomed baby's pictures, rubs, sparkle, blink and bear.
#include "grooming/BeautifyBaby.h"

#include <cstdlib>

#include "bridges/PlatformBridges.h"
#include "game/GameController.h"
#include "nest/actions/Animate.h"
#include "nest/actions/CompositeActions.h"
#include "nest/actions/InstantActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/audio/AudioEngine.h"
#include "nest/base/Create.h"
#include "nest/ui/ParticleSystemQuad.h"

namespace {

// Where the parts sit on the sofa, in its own space.
const nest::Vec2 kBodyPosition(272, 212);
const nest::Vec2 kHeadPosition(275, 480);
const nest::Vec2 kSnotPosition(266, 397);
const nest::Vec2 kBearPosition(150, 300);

// A little hop up and down, 0.2 s.
nest::FiniteTimeAction* bounce() {
    // The two moves cancel out, so a part ends where it began however often the hop is repeated.
    return nest::Sequence::create({nest::MoveBy::create(0.1f, nest::Vec2(0, 2)), nest::MoveBy::create(0.1f, nest::Vec2(0, -2))});
}

} // namespace

BeautifyBaby* BeautifyBaby::create(bool isBoy) {
    auto* baby = new BeautifyBaby();
    return nest::autoreleaseIfInitialised(baby, baby->init(isBoy));
}

// The mother's index is part of the name, so the baby's look follows the chosen mother: index 2
// and a girl give "baby2_girl_" and the suffix. genderName must be set before the first call.
std::string BeautifyBaby::pictureNamed(const char* suffix) const {
    return "baby" + std::to_string(GameController::getInstance()->modelIndex) + "_" + genderName + "_" + suffix;
}

// Builds the figure from the sofa picture and seven child sprites. One missing picture makes the
// whole init fail.
bool BeautifyBaby::init(bool boy) {
    if (!initWithFile("sofa.png")) return false;
    isBoy = boy;
    genderName = boy ? "boy" : "girl";

    const std::string bodyName = "baby" + std::to_string(GameController::getInstance()->modelIndex) + "_body.png";
    struct Part {
        // A reference to the member pointer, so the loop below fills in the baby's own fields.
        nest::Sprite*& field;
        std::string picture;
        nest::Vec2 position;
    };
    const Part parts[] = {
        {body, bodyName, kBodyPosition},
        {head, pictureNamed("common.png"), kHeadPosition},
        {messyHair, pictureNamed("roan.png"), kHeadPosition},
        {faceEczema, "eczema_face.png", kHeadPosition},
        {bodyEczema, "eczema_body.png", kBodyPosition},
        {snot, "snot.png", kSnotPosition},
        {bear, "bear.png", kBearPosition},
    };
    // The parts are added in the order of the table, the body first, so that the head, hair and
    // blemishes come after what they cover.
    for (const Part& part : parts) {
        part.field = nest::Sprite::create(part.picture);
        if (!part.field) return false;
        part.field->setPosition(part.position);
        addChild(part.field);
    }
    // The bear's visibility is also the record of whether it was given: showBear does nothing once
    // it is visible.
    bear->setVisible(false);

    // Two babies side by side start blinking at different moments of the first half second.
    const float delay = float(double(lrand48()) / 2147483648.0 / 2.0);
    // lrand48 gives 0 up to just under 2147483648, so the delay is from 0 to just under 0.5 s; a
    // draw of 1073741824 gives 0.25 s.
    scheduleOnce([this](float dt) { beginCloseEyeAnimation(dt); }, delay, "beginCloseEyeAnimation");

    adsBridge().showBanner();
    return true;
}

void BeautifyBaby::beginCloseEyeAnimation(float) {
    auto* animation = nest::Animation::create();
    animation->addSpriteFrameWithFile(pictureNamed("close_eye.png"));
    // One closed frame and seven open ones of 0.33 s make a cycle of 2.64 s. It runs on the head,
    // the part that carries the face.
    for (int i = 0; i < 7; ++i) animation->addSpriteFrameWithFile(pictureNamed("common.png"));
    animation->setDelayPerUnit(0.33f);
    animation->setLoops(nest::Repeat::FOREVER_COUNT);
    head->runAction(nest::Animate::create(animation));
}

// Returns true once for each blemish, on the rub that sets its flag, so the sparkle is not
// repeated. From full opacity 255, 122 rubs leave 11; the next gives 9, which is not above
// kGoneOpacity, and the blemish goes to 0.
bool BeautifyBaby::rub(nest::Sprite* blemish, bool& gone) {
    if (gone) return false;
    // Calculated as a signed int, so a low opacity goes below zero here instead of wrapping round
    // to a high one.
    int opacity = int(blemish->getOpacity()) - kFadePerRub;
    if (opacity > kGoneOpacity) {
        blemish->setOpacity(uint8_t(opacity));
        return false;
    }
    blemish->setOpacity(0);
    gone = true;
    return true;
}

// The rub has already set its flag, so the check below counts the treatment just finished. Hair
// combed last, on a baby already clean, reports to the owner again.
void BeautifyBaby::treatmentDone() {
    showParticles();
    if (getIsBabyCleaned()) showSucceedAnimate();
}

void BeautifyBaby::dismissPimple() {
    if (rub(faceEczema, isPimpleCleaned)) treatmentDone();
}

void BeautifyBaby::dismissMiliaria() {
    if (rub(bodyEczema, isMiliariaCleaned)) treatmentDone();
}

void BeautifyBaby::cleanSnot() {
    if (rub(snot, isSnotCleaned)) treatmentDone();
}

void BeautifyBaby::combingHair() {
    if (rub(messyHair, isHairCombed)) treatmentDone();
}

nest::Rect BeautifyBaby::getHeadRect() const { return head->getBoundingBox(); }

nest::Rect BeautifyBaby::getBodyRect() const { return body->getBoundingBox(); }

// The nose is a child of the figure, so its position is in the figure's space. World space lets
// the room convert it to the space of its tools.
nest::Vec2 BeautifyBaby::getSnotPosition() const { return convertToWorldSpace(snot->getPosition()); }

void BeautifyBaby::showBear() {
    if (bear->isVisible()) return;
    // The endless blink would compete with the smile for the head's picture; the sequence below
    // starts it again.
    head->stopAllActions();
    bear->setVisible(true);
    if (getIsBabyCleaned()) showSucceedAnimate();

    nest::AudioEngine::getInstance().playEffect("smile.mp3");
    // The face rash and the nose are separate sprites, not children of the head, so they need the
    // same ten hops to stay in place on the moving face.
    faceEczema->runAction(nest::Repeat::create(bounce(), 10));
    snot->runAction(nest::Repeat::create(bounce(), 10));

    auto* smile = nest::Animation::create();
    smile->addSpriteFrameWithFile(pictureNamed("smile.png"));
    smile->setDelayPerUnit(0.5f);
    // The smile lasts 0.5 s but ten hops of 0.2 s take 2 s, and the blink waits for both.
    head->runAction(nest::Sequence::create(
        {nest::Spawn::create({nest::Animate::create(smile), nest::Repeat::create(bounce(), 10)}),
         nest::CallFunc::create([this] { beginCloseEyeAnimation(0); })}));
}

// Does nothing when the owner has set no callback.
void BeautifyBaby::showSucceedAnimate() {
    if (cleanedCallback) cleanedCallback();
}

void BeautifyBaby::showParticles() {
    nest::AudioEngine::getInstance().playEffect("star_particle.mp3");
    auto* sparkle = nest::ParticleSystemQuad::create("explosion_ipad.plist");
    if (!sparkle) return;
    sparkle->setPosition(contentSize_.width / 2, contentSize_.height / 2);
    sparkle->setBlendAdditive(true);
    // A burst: it takes itself away once its last star has faded.
    sparkle->setAutoRemoveOnFinish(true);
    addChild(sparkle);
}
