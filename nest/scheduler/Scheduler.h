// Timers bound to nodes: interval, repeat count and delay, one-shots and per-frame updates.
// Timers fire in the order they were scheduled; a paused node's timers wait.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nest {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;

    // Schedules (or reschedules, keeping its place) the timer `key` of the target. The callback
    // runs repeat + 1 times: first after `delay` seconds if a delay is given, otherwise after
    // `interval`, then every interval; an interval of 0 means every frame. A null target is
    // never paused.
    void schedule(Callback callback, Node* target, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void unschedule(const std::string& key, const Node* target);
    void unscheduleAllForTarget(const Node* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const Node* target) const;
    size_t timerCount() const;

    // Advances every timer of an unpaused target by dt.
    void update(float dt);

private:
    struct Timer {
        Callback callback;
        Node* target; // not owned: a node unschedules its timers when it goes
        std::string key;
        double interval, delay, elapsed = 0;
        unsigned repeat, timesFired = 0;
        bool delayDone = false;
        bool removed = false;
    };
    Timer* find(const std::string& key, const Node* target) const;
    void fireTimer(Timer& timer, double dt);

    std::vector<std::unique_ptr<Timer>> timers_;
};

} // namespace nest
