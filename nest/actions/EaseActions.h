// Easing: wraps an interval action and bends its progress curve.
#pragma once

#include "nest/actions/Action.h"
#include "nest/base/RefPtr.h"

namespace nest {

// Subclasses supply only the curve. Timing comes from ActionInterval, whose step() calls update(),
// and the bent progress goes to the inner action's update().
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    // The inner action must not be null. The wrapper takes over its length, so easing changes the
    // pace within the run but not its end.
    explicit ActionEase(ActionInterval* inner) : inner_(inner) { initWithDuration(inner->getDuration()); }
    // Called with t below 1 only, as update() handles the end itself. The result may leave the
    // range 0 to 1, so the inner action has to cope with such progress.
    virtual float ease(float t) const = 0;
    RefPtr<ActionInterval> inner_;
};

// t^rate: starts slowly.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* inner, float rate);
    EaseIn(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}
    // The inner action is cloned too, because an action holds the target and progress of a single
    // run and cannot serve two wrappers.
    EaseIn* clone() const override { return create(inner_->clone(), rate_); }

protected:
    float ease(float t) const override;
    // 1 leaves the progress unchanged; 2 turns 0.5 into 0.25.
    float rate_;
};

// t^(1/rate): ends slowly.
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* inner, float rate);
    EaseOut(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}
    EaseOut* clone() const override { return create(inner_->clone(), rate_); }

protected:
    float ease(float t) const override;
    // 1 leaves the progress unchanged; 2 turns 0.5 into about 0.71.
    float rate_;
};

// Slow at both ends: EaseIn's curve squeezed into the first half, then its mirror image.
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* inner, float rate);
    EaseInOut(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}
    EaseInOut* clone() const override { return create(inner_->clone(), rate_); }

protected:
    float ease(float t) const override;
    float rate_;
};

// Pulls back a little before going.
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* inner);
    explicit EaseBackIn(ActionInterval* inner) : ActionEase(inner) {}
    EaseBackIn* clone() const override { return create(inner_->clone()); }

protected:
    // Goes below 0 early on, which moves the target behind its starting state.
    float ease(float t) const override;
};

// Overshoots a little and settles.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* inner);
    explicit EaseBackOut(ActionInterval* inner) : ActionEase(inner) {}
    EaseBackOut* clone() const override { return create(inner_->clone()); }

protected:
    // Goes above 1 before coming back to it.
    float ease(float t) const override;
};

// Lands like a dropped ball.
class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* inner);
    explicit EaseBounceOut(ActionInterval* inner) : ActionEase(inner) {}
    EaseBounceOut* clone() const override { return create(inner_->clone()); }

protected:
    // Stays within 0 to 1, touching 1 at each bounce.
    float ease(float t) const override;
};

} // namespace nest
