// Actions change a node over time. Each is stepped by the action manager with the frame's
// time and hands back the time it did not use, so a sequence passes leftover time on to its
// next step within the same frame.
#pragma once

#include "nest/base/Ref.h"

namespace nest {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target);
    // Detaches from the target; a stopped action is never stepped again.
    virtual void stop();
    virtual bool isDone() const = 0;
    // Advances by dt seconds; returns the part of dt left over once the action is done.
    virtual double step(double dt) = 0;
    // Sets the state for progress t in [0, 1] (interval actions and their wrappers).
    virtual void update(float t) { (void)t; }
    virtual Action* clone() const = 0;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    bool isStopped() const { return stopped_; }

protected:
    Action() = default;
    Node* target_ = nullptr;         // not owned: the target's clean-up removes its actions
    Node* originalTarget_ = nullptr; // not owned
    int tag_ = INVALID_TAG;
    bool stopped_ = false;
};

// An action with a known length.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    FiniteTimeAction* clone() const override = 0;
    // The action played backwards, where that makes sense (null otherwise).
    virtual FiniteTimeAction* reverse() const { return nullptr; }

protected:
    float duration_ = 0;
};

// An action spread over its duration: update(t) sees the progress.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    double step(double dt) override;
    double getElapsed() const { return elapsed_; }
    ActionInterval* clone() const override = 0;

protected:
    void initWithDuration(float d) { duration_ = d; }
    double elapsed_ = 0;
};

// An action that happens at once, when first stepped.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    double step(double dt) override;
    ActionInstant* clone() const override = 0;

protected:
    bool done_ = false;
};

// Makes a new auto-released action of type T from constructor arguments.
template <class T, class... Args>
T* makeAction(Args&&... args) {
    T* action = new T(static_cast<Args&&>(args)...);
    action->autorelease();
    return action;
}

} // namespace nest
