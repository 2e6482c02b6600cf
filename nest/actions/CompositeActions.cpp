// Composite stepping. After every inner step the composite checks whether it was stopped
// meanwhile (a callback may have removed the target), and then does nothing more.
#include "nest/actions/CompositeActions.h"

#include <algorithm>

namespace nest {

namespace {
// Leftover time in seconds. Anything this small is rounding residue and counts as used up.
constexpr double kEpsilon = 1e-9;

// An empty list gives 0. Null entries are not allowed, so the constructors filter them out first.
float totalDuration(const std::vector<FiniteTimeAction*>& steps) {
    float d = 0;
    for (auto* s : steps) d += s->getDuration();
    return d;
}

float longestDuration(const std::vector<FiniteTimeAction*>& actions) {
    float d = 0;
    for (auto* a : actions) d = std::max(d, a->getDuration());
    return d;
}
} // namespace

// --- Sequence ---

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> steps) {
    // The explicit vector selects the other overload; passing the list on as it is would call this
    // function again without end.
    return create(std::vector<FiniteTimeAction*>(steps));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& steps) { return makeAction<Sequence>(steps); }

// Null steps are dropped here, which lets every other method use the steps unchecked. The length
// is summed once and does not follow a later setDuration on a step.
Sequence::Sequence(const std::vector<FiniteTimeAction*>& steps) {
    for (auto* s : steps)
        if (s) steps_.emplace_back(s);
    std::vector<FiniteTimeAction*> raw;
    for (auto& s : steps_) raw.push_back(s.get());
    initWithDuration(totalDuration(raw));
}

// Only the first step starts now. Each later one starts when its predecessor ends, so it sees the
// target as that step left it.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    if (!steps_.empty()) steps_[0]->startWithTarget(target);
}

// After a normal end current_ is past the last step and only the sequence itself is left to stop.
// When stopped midway, the running step is stopped too; steps not yet reached were never started.
void Sequence::stop() {
    if (current_ < steps_.size() && !steps_[current_]->isStopped()) steps_[current_]->stop();
    ActionInterval::stop();
}

// The index decides, not elapsed_, which step() does not advance. An empty sequence is done at
// once.
bool Sequence::isDone() const { return current_ >= steps_.size(); }

// With steps of 0.25 s, an instant and 1 s, dt = 0.3 finishes the first, leaves about 0.05 for the
// instant, which passes it on whole, and the last step begins with that 0.05.
double Sequence::step(double dt) {
    double left = dt;
    while (current_ < steps_.size()) {
        FiniteTimeAction* s = steps_[current_].get();
        left = s->step(left);
        // A call-back inside the step may have stopped this sequence, which clears target_; going
        // on would start the next step on null.
        if (stopped_) return 0;
        if (!s->isDone()) return 0;
        // The finished step is stopped before the next one starts, so whatever its stop() does to
        // the target, such as Animate restoring a picture, cannot overwrite the next step's work.
        s->stop();
        ++current_;
        if (current_ < steps_.size()) steps_[current_]->startWithTarget(target_);
        // An interval step with no time left waits for the next frame, unless it takes none.
        if (left <= kEpsilon && current_ < steps_.size() && steps_[current_]->getDuration() > 0) return 0;
    }
    return left;
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (auto& s : steps_) copies.push_back(s->clone());
    return create(copies);
}

// One step without a reverse makes the whole result null. Otherwise Hide then CallFunc becomes
// CallFunc then Show.
Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

// --- Spawn ---

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return makeAction<Spawn>(actions); }

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) {
    for (auto* a : actions)
        if (a) actions_.emplace_back(a);
    std::vector<FiniteTimeAction*> raw;
    for (auto& a : actions_) raw.push_back(a.get());
    initWithDuration(longestDuration(raw));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (auto& a : actions_) a->startWithTarget(target);
}

// Actions that finished early are stopped here as well, since step() merely skips them.
void Spawn::stop() {
    for (auto& a : actions_)
        if (!a->isStopped()) a->stop();
    ActionInterval::stop();
}

// True for an empty list, so an empty spawn ends at once and hands back all of dt.
bool Spawn::isDone() const {
    return std::all_of(actions_.begin(), actions_.end(), [](const auto& a) { return a->isDone(); });
}

double Spawn::step(double dt) {
    double left = dt;
    for (auto& a : actions_) {
        // Stepping a finished interval action again would apply its end state once more in each
        // frame.
        if (a->isDone()) continue;
        // Every action gets the full dt, and the smallest remainder belongs to the one that ran
        // longest: remainders of 0.4 and 0.2 give 0.2.
        left = std::min(left, a->step(dt));
        if (stopped_) return 0;
    }
    return isDone() ? left : 0;
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (auto& a : actions_) copies.push_back(a->clone());
    return create(copies);
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return makeAction<Repeat>(action, times); }

// The action must not be null, as its length is read here.
Repeat::Repeat(FiniteTimeAction* action, unsigned times) : inner_(action), times_(times) {
    initWithDuration(action->getDuration() * float(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (!inner_->isStopped()) inner_->stop();
    ActionInterval::stop();
}

// Counts from FOREVER_COUNT upwards never finish. A count of 0 is done before the first round.
bool Repeat::isDone() const { return times_ < FOREVER_COUNT && done_ >= times_; }

double Repeat::step(double dt) {
    double left = dt;
    // A zero-length inner action would loop without end inside one frame: one round per frame.
    bool zeroLength = inner_->getDuration() <= 0;
    // With a 0.25 s inner action and dt = 0.6, two rounds finish in this frame and the third
    // starts with the remaining 0.1 s.
    while (!isDone()) {
        left = inner_->step(left);
        if (stopped_) return 0;
        if (!inner_->isDone()) return 0;
        ++done_;
        // The last round leaves the inner action finished instead of restarting it, and the unused
        // time goes back to the caller.
        if (isDone()) break;
        inner_->startWithTarget(target_);
        if (zeroLength || left <= kEpsilon) return 0;
    }
    return left;
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(FiniteTimeAction* action) { return makeAction<RepeatForever>(action); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (!inner_->isStopped()) inner_->stop();
    Action::stop();
}

// Returns 0 on every path, because the action never finishes and so has no time to hand on.
// Several short rounds may fit in one frame, but a zero-length inner action gets one round per
// call, or the loop would not end.
double RepeatForever::step(double dt) {
    double left = dt;
    bool zeroLength = inner_->getDuration() <= 0;
    for (;;) {
        left = inner_->step(left);
        if (stopped_) return 0;
        if (!inner_->isDone()) return 0;
        inner_->startWithTarget(target_);
        if (zeroLength || left <= kEpsilon) return 0;
    }
}

} // namespace nest
