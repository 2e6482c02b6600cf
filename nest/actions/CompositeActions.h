// Actions made of actions: one after another, side by side, repeated.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "nest/actions/Action.h"
#include "nest/base/RefPtr.h"

namespace nest {

// Runs its steps one after another; time a step does not use goes to the next one in the
// same frame, so an instant step right after a timed one runs in the frame the time is reached.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> steps);
    static Sequence* create(const std::vector<FiniteTimeAction*>& steps);
    explicit Sequence(const std::vector<FiniteTimeAction*>& steps);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    double step(double dt) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> steps_;
    size_t current_ = 0;
};

// Runs its actions together; done when the longest is.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    double step(double dt) override;
    Spawn* clone() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
};

// Runs an action `times` times. 2147483647 (and more) means for ever, as a loop count often does.
class Repeat : public ActionInterval {
public:
    static constexpr unsigned FOREVER_COUNT = 2147483647u;
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    double step(double dt) override;
    Repeat* clone() const override { return create(inner_->clone(), times_); }
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_, done_ = 0;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    explicit RepeatForever(FiniteTimeAction* action) : inner_(action) {}
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    double step(double dt) override;
    RepeatForever* clone() const override { return create(inner_->clone()); }
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
};

} // namespace nest
