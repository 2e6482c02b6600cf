// Property actions. Movement is additive (it adds this frame's share of the way), so a move can
// run beside another one or beside a finger that drags the same node.
#include "nest/actions/IntervalActions.h"

#include <cmath>

#include "nest/scene/Node.h"

namespace nest {

// Carries node properties from the state found at the start towards an end value while t runs from
// 0 to 1. startWithTarget reads the node and prepares the values update works with, so it has to
// run first, with a target that is not null. Jumps share the additive scheme of the moves. Scale,
// rotation, opacity and percentage are instead written outright from a start value, which
// overwrites what other code set in between.
MoveBy* MoveBy::create(float duration, const Vec2& delta) { return makeAction<MoveBy>(duration, delta); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    Vec2 current = target_->getPosition();
    Vec2 wanted = start_ + delta_ * t;
    // With start x 100 and delta x 40, t = 0.25 adds 10. If a finger has added 5 meanwhile, the
    // node stands at 115, and t = 0.5 adds another 10 instead of pulling it back to 120.
    target_->setPosition(current + (wanted - previous_));
    previous_ = wanted;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) { return makeAction<MoveTo>(duration, position); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Measured anew at each start, so a second run from another place still heads for end_.
    delta_ = end_ - target->getPosition();
}

ScaleTo* ScaleTo::create(float duration, float sx, float sy) { return makeAction<ScaleTo>(duration, sx, sy); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(startX_ + deltaX_ * t);
    target_->setScaleY(startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float duration, float sx, float sy) { return makeAction<ScaleBy>(duration, sx, sy); }

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // endX_ and endY_ are factors here: scale 2 with factor 1.5 gives a delta of 2 * 1.5 - 2 = 1,
    // and the inherited update ends at 3.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

RotateBy* RotateBy::create(float duration, float degrees) { return makeAction<RotateBy>(duration, degrees); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateTo* RotateTo::create(float duration, float degrees) { return makeAction<RotateTo>(duration, degrees); }

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    float from = std::fmod(start_, 360.0f);
    // start_ needs the reduced angle too (710 becomes 350), because the inherited update writes
    // start_ + delta_ * t.
    start_ = from;
    float diff = end_ - from;
    // From 350 to 10 the difference is -340, which becomes 20; the node ends at 370, the same
    // direction as 10.
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    delta_ = diff;
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return makeAction<FadeTo>(duration, opacity); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    float value = float(start_) + (float(end_) - float(start_)) * t;
    // The clamp matters when t leaves 0..1: from 55 to 255 at t = 1.25 the value is 305, which
    // would wrap to 49 as a byte.
    target_->setOpacity(uint8_t(std::lround(std::fmin(255.0f, std::fmax(0.0f, value)))));
}

FadeIn* FadeIn::create(float duration) { return makeAction<FadeIn>(duration); }
// Defined here because FadeOut is not yet declared where the header declares FadeIn.
FiniteTimeAction* FadeIn::reverse() const { return FadeOut::create(duration_); }
FadeOut* FadeOut::create(float duration) { return makeAction<FadeOut>(duration); }

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return makeAction<JumpBy>(duration, delta, height, jumps);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    float frac = std::fmod(t * float(jumps_), 1.0f);
    // Past the end no further hop begins, so the arc adds nothing.
    if (t >= 1) frac = 0;
    // A parabola that is 0 at both ends of a hop and height_ in its middle: with 2 jumps, t = 0.25
    // gives frac 0.5 and the full height.
    float y = height_ * 4 * frac * (1 - frac);
    Vec2 wanted = start_ + Vec2(delta_.x * t, delta_.y * t + y);
    target_->setPosition(target_->getPosition() + (wanted - previous_));
    previous_ = wanted;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return makeAction<JumpTo>(duration, position, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

Blink* Blink::create(float duration, int blinks) { return makeAction<Blink>(duration, blinks); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_ || blinks_ <= 0) return;
    if (t >= 1) {
        target_->setVisible(originalVisible_);
        return;
    }
    float slice = 1.0f / float(blinks_);
    float m = std::fmod(t, slice);
    // The first half of a slice hides the node, the second shows it. With 2 blinks a slice is 0.5:
    // hidden at t = 0.1, visible at 0.3, hidden again at 0.6.
    target_->setVisible(m > slice / 2);
}

void Blink::stop() {
    // A blink stopped in a hidden half would otherwise leave the node invisible. This comes before
    // the base stop, while target_ still points to the node.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

DelayTime* DelayTime::create(float duration) { return makeAction<DelayTime>(duration); }

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    return makeAction<ProgressFromTo>(duration, from, to);
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Null for a node without a percentage; update then does nothing.
    bar_ = dynamic_cast<PercentageTarget*>(target);
}

void ProgressFromTo::update(float t) {
    if (target_ && bar_) bar_->setPercentage(from_ + (to_ - from_) * t);
}

ProgressTo* ProgressTo::create(float duration, float percentage) {
    return makeAction<ProgressTo>(duration, percentage);
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    // Relies on the base call above having set bar_.
    from_ = bar_ ? bar_->getPercentage() : 0;
    to_ = end_;
}

} // namespace nest
