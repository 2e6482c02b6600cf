// The checkup room's scale dial: its needle swings a quarter turn while its sound plays, then
// the delegate is told.
#pragma once

#include "checkup/ScaleModelDelegate.h"
#include "nest/scene/Sprite.h"

class ScaleModel : public nest::Sprite {
public:
    static ScaleModel* create();
    bool init() override;
    void setScaleModelDelegate(ScaleModelDelegate* delegate) { delegate_ = delegate; }
    // 2 s of turning to 90 degrees, slow at first, then ScaleModelActionEnd.
    void beginRoundAction();

    // The scene pulses and fades the needle at the end.
    nest::Sprite* getNeedle() const { return needle; }
    const char* getDescription() const override { return "ScaleModel"; }

protected:
    ScaleModel() = default;

    nest::Sprite* needle = nullptr;          // child
    ScaleModelDelegate* delegate_ = nullptr; // not owned: the scene outlives it
};
