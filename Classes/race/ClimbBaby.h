// A crawling baby of the race. The player's baby carries a drum: each accepted tap on it is one
// crawl step to the right, switches the crawl and drum pictures and is reported to the race.
// The opponents hide their drum, ignore taps and crawl by a looping animation instead.
#pragma once

#include <functional>

#include "nest/scene/Sprite.h"

namespace nest {
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace nest

class ClimbBaby : public nest::Sprite {
public:
    static constexpr float kStep = 15;

    static ClimbBaby* create(int babyIndex, bool isBoy);
    virtual bool init(int babyIndex, bool isBoy);

    bool babyTouchedBegan(nest::Touch* touch, nest::Event* event);
    // The two crawl pictures, 0.2 s each, for ever (the opponents' crawl).
    void runClimbAnimation();
    // Hides the drum and refuses every tap from now on.
    void disableUserControl();

    void setIsBabyCanmove(bool canMove) { isBabyCanmove = canMove; }
    bool getIsBabyCanmove() const { return isBabyCanmove; }
    void setEnable(bool enabled) { isEnabled = enabled; }
    bool isEnable() const { return isEnabled; }
    // How far one accepted tap moves the baby (kStep unless the race scales it to the screen).
    void setStepLength(float length) { stepLength = length; }
    float getStepLength() const { return stepLength; }
    nest::Sprite* getDrum() const { return drum; }

    const char* getDescription() const override { return "ClimbBaby"; }

    // Called after every accepted tap; written directly by the owner.
    std::function<void()> touchedCallback;
    // "baby<index>_<boy|girl>_run<frame>.png"
    std::string runPicture(int frame) const;

protected:
    using nest::Sprite::init;
    ClimbBaby() = default;
    bool isBoy = false;
    bool isControlEnabled = true;
    int runFrame = 1;
    int drumFrame = 1;
    bool isBabyCanmove = true;
    bool isEnabled = false;
    nest::EventListenerTouchOneByOne* listener = nullptr; // held by the event dispatcher
    nest::Sprite* drum = nullptr;                         // child of this baby
    int babyIndex = 0;
    float stepLength = kStep;
};
