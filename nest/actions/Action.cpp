// Stepping of interval and instant actions.
#include "nest/actions/Action.h"

#include <algorithm>

namespace nest {

namespace {
// Frame times are summed in floating point; a hair short of the end still counts as the end.
constexpr double kEpsilon = 1e-6;
} // namespace

void Action::startWithTarget(Node* target) {
    target_ = originalTarget_ = target;
    stopped_ = false;
}

void Action::stop() {
    target_ = nullptr;
    stopped_ = true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

bool ActionInterval::isDone() const { return elapsed_ + kEpsilon >= duration_; }

double ActionInterval::step(double dt) {
    double remaining = std::max(0.0, double(duration_) - elapsed_);
    double used = std::min(dt, remaining);
    elapsed_ += used;
    float t = 1;
    if (duration_ > 0 && elapsed_ + kEpsilon < duration_) t = float(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    if (t >= 1) elapsed_ = duration_;
    update(t);
    return isDone() ? dt - used : 0;
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

double ActionInstant::step(double dt) {
    if (!done_) {
        done_ = true;
        update(1);
    }
    return dt;
}

} // namespace nest
