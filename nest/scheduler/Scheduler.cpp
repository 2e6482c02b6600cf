// The scheduler's bookkeeping: removal during update only marks timers, which are swept after.
#include "nest/scheduler/Scheduler.h"

#include <algorithm>

#include "nest/scene/Node.h"

namespace nest {

namespace {
// Holds timers in one list and moves them forward once per update, calling those that come due.
// Removal only sets a flag, and the sweep that ends update frees the flagged timers, so a callback
// may unschedule others or itself while the loop still walks the list. Lookup goes by key and
// target together and passes over flagged timers.
constexpr double kEpsilon = 1e-6;
}

Scheduler::Timer* Scheduler::find(const std::string& key, const Node* target) const {
    for (const auto& t : timers_)
        if (!t->removed && t->target == target && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::schedule(Callback callback, Node* target, float interval, unsigned repeat, float delay,
                         const std::string& key) {
    if (Timer* existing = find(key, target)) {
        existing->callback = std::move(callback);
        existing->interval = interval;
        existing->repeat = repeat;
        existing->delay = delay;
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->repeat = repeat;
    // Without a delay the first call waits for the interval; a delay of 0.5 with an interval of 2
    // gives calls at about 0.5, 2.5 and 4.5.
    timer->delayDone = timer->delay <= 0;
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    if (Timer* t = find(key, target)) t->removed = true;
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    for (auto& t : timers_)
        if (t->target == target) t->removed = true;
}

void Scheduler::unscheduleAll() {
    for (auto& t : timers_) t->removed = true;
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const { return find(key, target); }

size_t Scheduler::timerCount() const {
    return size_t(std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->removed; }));
}

void Scheduler::fireTimer(Timer& t, double dt) {
    t.elapsed += dt;
    bool due;
    if (!t.delayDone) {
        // The epsilon forgives rounding in the summed steps, which could otherwise put the call
        // one frame late.
        due = t.elapsed + kEpsilon >= t.delay;
        if (due) t.delayDone = true;
    } else if (t.interval <= 0) {
        due = true;
    } else {
        due = t.elapsed + kEpsilon >= t.interval;
    }
    if (!due) return;
    float passed = float(t.elapsed);
    t.elapsed = 0; // at most one call per frame, so a long frame never bursts callbacks
    ++t.timesFired;
    // Flagged before the call, so a callback that schedules the same key gets a new timer instead
    // of changing this spent one. With repeat 2 the third call is the last.
    if (t.repeat != REPEAT_FOREVER && t.timesFired > t.repeat) t.removed = true;
    t.callback(passed);
}

void Scheduler::update(float dt) {
    // Timers added during this update wait for the next frame.
    size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        // Callbacks may grow the vector, yet this reference holds, as each timer has its own
        // allocation.
        Timer& t = *timers_[i];
        // Must come before the target is touched, since a flagged timer's node may be gone.
        if (t.removed) continue;
        if (t.target && t.target->isPaused()) continue;
        fireTimer(t, dt);
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->removed; }),
                  timers_.end());
}

} // namespace nest
