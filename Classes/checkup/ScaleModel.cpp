// Building and running the scale dial.
#include "checkup/ScaleModel.h"

#include "nest/actions/CompositeActions.h"
#include "nest/actions/EaseActions.h"
#include "nest/actions/InstantActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/audio/AudioEngine.h"
#include "nest/base/Create.h"

// Builds the dial with its needle as a child, then turns the needle with a timed sequence whose
// last step reports to the delegate.
ScaleModel* ScaleModel::create() {
    auto* dial = new ScaleModel();
    return nest::autoreleaseIfInitialised(dial, dial->init());
}

bool ScaleModel::init() {
    if (!initWithFile("scales_1.png")) return false;
    needle = nest::Sprite::create("scales_2.png");
    if (!needle) return false;
    // Rotation turns about the anchor, so this is the needle's pivot: midway across the picture
    // but well away from its centre.
    needle->setAnchorPoint(nest::Vec2(0.5f, 0.83f));
    needle->setPosition(101, 105);
    needle->setRotation(0);
    addChild(needle);
    return true;
}

void ScaleModel::beginRoundAction() {
    nest::AudioEngine::getInstance().playEffect("weight.mp3");
    // The delegate is looked up when the turn ends, not when it starts; with none set, the dial
    // simply finishes.
    needle->runAction(
        nest::Sequence::create({nest::EaseIn::create(nest::RotateTo::create(2.0f, 90), 5), nest::CallFunc::create([this] {
                                    if (delegate_) delegate_->ScaleModelActionEnd();
                                })}));
}
