// The scripted child's hands on the headless stage: touches and tilts go in as injected
// events, and each wait of the child's script advances the stage frame by frame.
#pragma once

#include <utility>

#include "autoplay/Hands.h"
#include "autoplay/Play.h"
#include "nest/testing/Stage.h"

class StageHands final : public Hands {
public:
    explicit StageHands(nest::Stage& stage) : stage_(stage) {}
    void press(int finger, const nest::Vec2& at) override { stage_.press(finger, at); }
    void move(int finger, const nest::Vec2& to) override { stage_.move(finger, to); }
    void release(int finger, const nest::Vec2& at) override { stage_.release(finger, at); }
    void tilt(float x) override { stage_.tilt(x); }

    // Runs the script to its end, the stage advancing through each of its waits; its result.
    bool play(Play script) {
        PlayRunner runner;
        runner.start(std::move(script));
        while (runner.run()) stage_.advance(runner.pauseSeconds());
        return runner.result();
    }

private:
    nest::Stage& stage_;
};
