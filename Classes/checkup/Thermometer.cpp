// Building and running the thermometer.
#include "checkup/Thermometer.h"

#include "nest/actions/CompositeActions.h"
#include "nest/actions/InstantActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/audio/AudioEngine.h"
#include "nest/base/Create.h"
#include "nest/ui/ProgressTimer.h"

// Builds a thermometer from a body, a progress bar for the column and a cover, then fills the bar
// over time and reports to the delegate.
Thermometer* Thermometer::create() {
    auto* thermometer = new Thermometer();
    return nest::autoreleaseIfInitialised(thermometer, thermometer->init());
}

bool Thermometer::init() {
    if (!initWithFile("thermometer_1.png")) return false;
    cover = nest::Sprite::create("thermometer_2.png");
    nest::Sprite* bar = nest::Sprite::create("thermometer_3.png");
    if (!cover || !bar) return false;
    column = nest::ProgressTimer::create(bar);
    column->setType(nest::ProgressTimer::Type::Bar);
    // The midpoint at y 0 and the change rate of (0, 1) make the bar grow upwards from its bottom
    // at full width, so 75 percent shows the lower three quarters.
    column->setMidpoint(nest::Vec2(0, 0));
    column->setBarChangeRate(nest::Vec2(0, 1));
    column->setPercentage(0);
    column->setPosition(89, 155);
    addChild(column);
    cover->setAnchorPoint(nest::Vec2(0, 0));
    cover->setPosition(0, 0);
    addChild(cover);
    return true;
}

void Thermometer::TakeTemperatureAction() {
    nest::AudioEngine::getInstance().playEffect("temperature.mp3");
    // The report is the step after the rise, so it comes only if the column's actions are left to
    // finish; without a delegate nothing more happens.
    column->runAction(nest::Sequence::create({nest::ProgressTo::create(2.0f, 75), nest::CallFunc::create([this] {
                                                  if (delegate_) delegate_->ThermometerActionEnd();
                                              })}));
}
