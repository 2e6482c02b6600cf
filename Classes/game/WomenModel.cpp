// The dining room's mother: wishes, eating, drinking and the angry face.
#include "game/WomenModel.h"

#include "basics/RandomDraw.h"
#include "game/GameController.h"
#include "game/MotherPictures.h"
#include "nest/actions/Animate.h"
#include "nest/actions/CompositeActions.h"
#include "nest/actions/InstantActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/audio/AudioEngine.h"
#include "nest/base/Create.h"
#include "nest/base/Trace.h"

// Runs the mother as a cycle of actions on one sprite: she blinks and shows a wish, a meal or an
// angry face interrupts the blink, and a callback at the end starts it again. A meal's callback
// also draws the next wish while wantsMore is set. The bubble is a separate child with its own
// actions, so stopping the figure's actions leaves it moving.
WomenModel* WomenModel::create() {
    auto* figure = new WomenModel();
    return nest::autoreleaseIfInitialised(figure, figure->init());
}

WomenModel::~WomenModel() {
    // The meal sound loops until it is stopped, so a figure destroyed in mid-meal has to end it
    // here.
    nest::AudioEngine::getInstance().stopEffectAndClear(eatSoundId);
}

bool WomenModel::init() {
    if (!initWithFile(MotherPictures::named("common.png"))) return false;
    beginCloseEyeAction();
    RandomWomenWant();
    return true;
}

void WomenModel::beginCloseEyeAction() { MotherPictures::runBlink(this); }

void WomenModel::RandomWomenWant() {
    womenWantId = randomBetween(0, 9);
    nest::trace("wish %d", womenWantId);
    // Maps the draw to a catalogue item: 0 becomes 101, 8 becomes 109 (water) and 9 becomes 110
    // (the calcium tablet).
    DoWomenWant(101 + womenWantId);
}

void WomenModel::DoWomenWant(int itemId) {
    nest::Sprite* bubble = nest::Sprite::create("frame.png");
    if (!bubble) return;
    bubble->setScale(0.1f);
    bubble->setPosition(220, 450);
    addChild(bubble);
    wantBubble = bubble; // an earlier bubble stays where it is

    if (itemId >= 101 && itemId <= 110) {
        // Foods are numbered from 1, so item 104 shows frame_food_4.png.
        std::string content = itemId == 109   ? "icon_water_3.png"
                              : itemId == 110 ? "frame_calcium_tablet.png"
                                              : "frame_food_" + std::to_string(itemId - 100) + ".png";
        if (nest::Sprite* item = nest::Sprite::create(content)) {
            item->setPosition(123, 78);
            bubble->addChild(item);
        }
    }
    // Both actions last 0.5 s and run together, so the bubble reaches its full size just as it
    // arrives.
    bubble->runAction(nest::Spawn::create(
        {nest::MoveTo::create(0.5f, nest::Vec2(350, 568)), nest::ScaleTo::create(0.5f, 1.0f)}));
}

void WomenModel::DisMissWant() {
    if (!wantBubble) return;
    nest::Sprite* bubble = wantBubble;
    bubble->runAction(nest::Sequence::create(
        {nest::Spawn::create({nest::MoveTo::create(0.5f, nest::Vec2(270, 520)), nest::ScaleTo::create(0.5f, 0.1f)}),
         nest::RemoveSelf::create()}));
    // Cleared at once, although the bubble needs another 0.5 s to shrink and remove itself. A
    // second call in that time returns early, and a new wish can already take the field.
    wantBubble = nullptr;
}

void WomenModel::DoEatAnimation(bool drink) {
    // The blink never ends by itself and would go on changing the picture during the meal. This
    // also drops the callback of a meal still running.
    stopAllActions();
    auto* animation = nest::Animation::create();
    animation->addSpriteFrameWithFile(MotherPictures::named("common.png"));
    animation->addSpriteFrameWithFile(MotherPictures::named("eat_1.png"));
    animation->setDelayPerUnit(0.2f);
    // Two frames of 0.2 s, six times over, make the 2.4 s of a meal.
    animation->setLoops(6);
    // A feeding cut short by another keeps no stray loop behind.
    nest::AudioEngine::getInstance().stopEffectAndClear(eatSoundId);
    eatSoundId = nest::AudioEngine::getInstance().playEffect(drink ? "mom_drink.mp3" : "mom_eat.mp3", true);
    runAction(nest::Sequence::create({nest::Animate::create(animation), nest::CallFunc::create([this] {
                                          nest::AudioEngine::getInstance().stopEffectAndClear(eatSoundId);
                                          beginCloseEyeAction();
                                          if (wantsMore) RandomWomenWant();
                                      })}));
}

void WomenModel::DoAngryAnimation() {
    // Ends the endless blink, which would otherwise replace the angry picture; the callback below
    // starts it again.
    stopAllActions();
    auto* animation = nest::Animation::create();
    animation->addSpriteFrameWithFile("model_" + std::to_string(GameController::getInstance()->modelIndex) +
                                      "_angry.png");
    animation->setDelayPerUnit(1.0f);
    animation->setLoops(1);
    runAction(nest::Sequence::create({nest::Animate::create(animation), nest::CallFunc::create([this] {
                                          stopAllActions();
                                          beginCloseEyeAction();
                                      })}));
}
