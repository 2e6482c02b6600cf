// The checkup room's thermometer: a red column rises to three quarters of the scale while
// its sound plays, then the delegate is told.
#pragma once

#include "checkup/ThermometerActionDelegate.h"
#include "nest/scene/Sprite.h"

namespace nest {
class ProgressTimer;
}

class Thermometer : public nest::Sprite {
public:
    static Thermometer* create();
    bool init() override;
    void setThermometerActionDelegate(ThermometerActionDelegate* delegate) { delegate_ = delegate; }
    // 2 s from the column's current height to 75 %, then ThermometerActionEnd.
    void TakeTemperatureAction();

    nest::ProgressTimer* getColumn() const { return column; }
    const char* getDescription() const override { return "Thermometer"; }

protected:
    Thermometer() = default;

    nest::Sprite* cover = nullptr;          // child, drawn over the column
    nest::ProgressTimer* column = nullptr;  // child
    ThermometerActionDelegate* delegate_ = nullptr; // not owned: the scene outlives it
};
