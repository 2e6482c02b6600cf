// A blinking pointing hand that a scene adds to the thing the player should touch next.
#pragma once

#include "nest/scene/Sprite.h"

class TipFinger : public nest::Sprite {
public:
    static TipFinger* create();
    bool init() override;
    // Places the hand beside the parent's centre and starts the endless blink.
    void onEnter() override;
    // Stops the blink and removes the finger (which releases it): the owner's pointer is dead.
    void endTipAnimation();

    const char* getDescription() const override { return "TipFinger"; }

protected:
    TipFinger() = default;
};
