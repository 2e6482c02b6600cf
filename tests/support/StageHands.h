// The scripted child's hands on the headless stage: touches and tilts go in as injected
// events, waiting advances the stage frame by frame.
#pragma once

#include "autoplay/Hands.h"
#include "nest/testing/Stage.h"

class StageHands final : public Hands {
public:
    explicit StageHands(nest::Stage& stage) : stage_(stage) {}
    void press(int finger, const nest::Vec2& at) override { stage_.press(finger, at); }
    void move(int finger, const nest::Vec2& to) override { stage_.move(finger, to); }
    void release(int finger, const nest::Vec2& at) override { stage_.release(finger, at); }
    void tilt(float x) override { stage_.tilt(x); }
    void wait(double seconds) override { stage_.advance(seconds); }

private:
    nest::Stage& stage_;
};
