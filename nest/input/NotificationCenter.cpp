// Observers removed while a notification is being posted are skipped, then swept.
#include "nest/input/NotificationCenter.h"

#include <algorithm>

#include "nest/base/Trace.h"

namespace nest {

NotificationCenter& NotificationCenter::getInstance() {
    static NotificationCenter center;
    return center;
}

// A second add for the same target and name is ignored and keeps the first call-back. An entry
// already marked removed does not count, so a target may remove itself and register again during a
// post; its new entry goes to the end.
void NotificationCenter::addObserver(const void* target, Callback callback, const std::string& name) {
    for (const auto& o : observers_)
        if (!o.removed && o.target == target && o.name == name) return; // once per target and name
    observers_.push_back({target, name, std::move(callback), false});
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    for (auto& o : observers_)
        if (o.target == target && o.name == name) o.removed = true;
    sweep();
}

int NotificationCenter::removeAllObservers(const void* target) {
    int n = 0;
    for (auto& o : observers_)
        if (o.target == target && !o.removed) {
            // Only marks the entry, since a post further up the call stack may be walking the
            // vector by index.
            o.removed = true;
            ++n;
        }
    sweep();
    return n;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    trace("notify %s", name.c_str());
    // A depth, not a flag: a call-back may post again, and only the outermost post may let sweep()
    // erase.
    ++posting_;
    // Fixed before the first call: with 3 observers, one added by a call-back lands at index 3 and
    // first hears the next post.
    size_t count = observers_.size();
    for (size_t i = 0; i < count; ++i) {
        if (observers_[i].removed || observers_[i].name != name) continue;
        // The copy also stays valid if the call-back adds an observer and the vector reallocates.
        Callback cb = observers_[i].callback; // the observer may remove itself
        cb(object);
    }
    --posting_;
    sweep();
}

size_t NotificationCenter::observerCount() const {
    return size_t(std::count_if(observers_.begin(), observers_.end(), [](const Observer& o) { return !o.removed; }));
}

void NotificationCenter::sweep() {
    if (posting_) return;
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [](const Observer& o) { return o.removed; }),
                     observers_.end());
}

} // namespace nest
