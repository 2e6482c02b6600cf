// Notifications by name: observers register a target and a call-back (no sender filter);
// posting calls every observer of that name, in the order they were added.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace nest {

class Ref;

class NotificationCenter {
public:
    static NotificationCenter& getInstance();

    using Callback = std::function<void(Ref* object)>;
    void addObserver(const void* target, Callback callback, const std::string& name);
    void removeObserver(const void* target, const std::string& name);
    // Removes every observation of the target; returns how many there were.
    int removeAllObservers(const void* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    size_t observerCount() const;

private:
    struct Observer {
        const void* target; // not owned: the target removes itself before it goes
        std::string name;
        Callback callback;
        bool removed;
    };
    std::vector<Observer> observers_;
    int posting_ = 0;
    void sweep();
};

} // namespace nest
