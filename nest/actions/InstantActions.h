// Actions that happen at once: call-backs, removal, showing and hiding.
#pragma once

#include <functional>

#include "nest/actions/Action.h"
#include "nest/base/Geometry.h"

namespace nest {

// Fires once per start, since starting resets done_; inside a Repeat it therefore fires once in
// every round.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);
    explicit CallFunc(std::function<void()> callback) : callback_(std::move(callback)) {}
    void update(float t) override;
    CallFunc* clone() const override { return create(callback_); }
    // A call has no opposite, so the reverse makes the same call. This lets a Sequence containing
    // it be reversed, with the call at its mirrored place.
    CallFunc* reverse() const override { return create(callback_); }

private:
    std::function<void()> callback_;
};

// Passes the target to the call-back.
class CallFuncN : public ActionInstant {
public:
    // It has no reverse, so a Sequence containing one reverses to null.
    static CallFuncN* create(std::function<void(Node*)> callback);
    explicit CallFuncN(std::function<void(Node*)> callback) : callback_(std::move(callback)) {}
    void update(float t) override;
    CallFuncN* clone() const override { return create(callback_); }

private:
    std::function<void(Node*)> callback_;
};

// Removes the target from its parent (with clean-up unless told otherwise).
class RemoveSelf : public ActionInstant {
public:
    // The flag is passed on unchanged to the target's removeFromParentAndCleanup.
    static RemoveSelf* create(bool cleanup = true);
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    void update(float t) override;
    RemoveSelf* clone() const override { return create(cleanup_); }

private:
    bool cleanup_;
};

// Show and Hide are each other's reverse. They set the visibility without looking at its earlier
// value, so reversing does not restore what was there before.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override { return create(); }
    FiniteTimeAction* reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override { return create(); }
    FiniteTimeAction* reverse() const override { return Show::create(); }
};

// The earlier position is not recorded, so there is no reverse, and a Sequence with a Place in it
// reverses to null.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    explicit Place(const Vec2& position) : position_(position) {}
    void update(float t) override;
    Place* clone() const override { return create(position_); }

private:
    // A copy taken at construction; later changes to the caller's vector have no effect.
    Vec2 position_;
};

} // namespace nest
