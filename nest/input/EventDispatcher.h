// Delivers touches, keys, tilts and custom events to listeners. Scene-graph listeners are asked
// in reverse draw order (the node drawn on top first); fixed-priority listeners with a negative
// priority come before them, the others after.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "nest/base/Geometry.h"
#include "nest/base/RefPtr.h"
#include "nest/input/EventListener.h"
#include "nest/input/Touch.h"

namespace nest {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher {
public:
    ~EventDispatcher();

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();
    size_t listenerCount() const;

    // While disabled (a scene transition runs) nothing is delivered.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Touches by finger id, in canvas units.
    void dispatchTouch(TouchPhase phase, int id, const Vec2& location);
    // Cancels every touch in progress (sent to the listeners that claimed them).
    void cancelAllTouches();
    void dispatchKey(KeyCode key, bool pressed);
    void dispatchAcceleration(const Acceleration& acceleration);
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);
    size_t activeTouchCount() const { return touches_.size(); }

private:
    void sortedListeners(EventListener::Kind kind, std::vector<EventListener*>& out);
    void rebuildNodeOrder();
    bool canHear(const EventListener* l) const;
    void sweep();

    std::vector<EventListener*> listeners_; // retained
    // The dispatch order per kind of listener, kept until a listener is added or released or
    // the scene graph changes: sorting 500 listeners on every touch was most of its cost.
    struct SortedOrder {
        std::vector<EventListener*> listeners; // not owned: a sweep invalidates the order
        unsigned long listenersVersion = ~0ul;
        unsigned long graphVersion = ~0ul;
        bool anyNode = false;
    };
    SortedOrder sorted_[4];
    unsigned long listenersVersion_ = 0;
    bool removalPending_ = false; // some listener is marked removed and not yet released
    std::map<int, RefPtr<Touch>> touches_;
    std::unordered_map<const Node*, unsigned> nodeOrder_;
    unsigned long nodeOrderVersion_ = ~0ul;
    unsigned long nextOrder_ = 0;
    int dispatching_ = 0;
    bool enabled_ = true;
};

} // namespace nest
