// Easing curves.
#include "nest/actions/EaseActions.h"

#include <cmath>

namespace nest {

// The inner action is started for its target and starting state only. Its step() is not called
// from here; this wrapper keeps the time and drives it through update().
void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (!inner_->isStopped()) inner_->stop();
    ActionInterval::stop();
}

// The end is passed as exactly 1, whatever rounding the curve would add, so the inner action lands
// on its final state.
void ActionEase::update(float t) { inner_->update(t >= 1 ? 1 : ease(t)); }

EaseIn* EaseIn::create(ActionInterval* inner, float rate) { return makeAction<EaseIn>(inner, rate); }
float EaseIn::ease(float t) const { return std::pow(t, rate_); }

EaseOut* EaseOut::create(ActionInterval* inner, float rate) { return makeAction<EaseOut>(inner, rate); }
float EaseOut::ease(float t) const { return std::pow(t, 1 / rate_); }

EaseInOut* EaseInOut::create(ActionInterval* inner, float rate) { return makeAction<EaseInOut>(inner, rate); }
// Two mirrored halves that meet at 0.5. With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives
// 0.875.
float EaseInOut::ease(float t) const {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate_);
    return 1.0f - 0.5f * std::pow(2 - t, rate_);
}

namespace {
constexpr float kOvershoot = 1.70158f;
}

EaseBackIn* EaseBackIn::create(ActionInterval* inner) { return makeAction<EaseBackIn>(inner); }
// Negative until t is about 0.63; t = 0.5 gives about -0.088.
float EaseBackIn::ease(float t) const { return t * t * ((kOvershoot + 1) * t - kOvershoot); }

EaseBackOut* EaseBackOut::create(ActionInterval* inner) { return makeAction<EaseBackOut>(inner); }
// EaseBackIn turned round: t = 0.5 gives about 1.088.
float EaseBackOut::ease(float t) const {
    t -= 1;
    return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* inner) { return makeAction<EaseBounceOut>(inner); }
// Four parabolas of equal steepness, each shifted to its own low point. They join at height 1, and
// the low points rise from 0 through 0.75 and 0.9375 to 0.984375.
float EaseBounceOut::ease(float t) const {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

} // namespace nest
