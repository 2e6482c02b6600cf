// Dispatch works on a sorted snapshot: listeners added meanwhile wait for the next event,
// removed ones are skipped at once and released when no dispatch is running.
#include "nest/input/EventDispatcher.h"

#include <algorithm>

#include "nest/runtime/Device.h"
#include "nest/runtime/Director.h"
#include "nest/scene/Node.h"
#include "nest/scene/Scene.h"

namespace nest {

// Keeps a list of listeners and calls those that match a touch, key, acceleration or custom event,
// front to back. Every dispatch takes a sorted copy from sortedListeners, checks canHear just
// before each call, and ends with sweep. Two version numbers, one for the listener list and one
// for the scene graph, decide when the cached order is rebuilt. Removal only sets a mark; the
// release waits until dispatching_ is back at zero, so a callback can remove listeners, itself
// included.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

EventListenerAcceleration* EventListenerAcceleration::create(std::function<void(Acceleration*, Event*)> cb) {
    auto* l = new EventListenerAcceleration();
    l->onAcceleration = std::move(cb);
    l->autorelease();
    return l;
}

EventListenerCustom* EventListenerCustom::create(const std::string& name, std::function<void(EventCustom*)> cb) {
    auto* l = new EventListenerCustom();
    l->name_ = name;
    l->onEvent = std::move(cb);
    l->autorelease();
    return l;
}

EventDispatcher::~EventDispatcher() {
    for (auto* l : listeners_) l->release();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* l, Node* node) {
    if (!l || !node || l->registered_) return;
    l->retain();
    l->registered_ = true;
    l->node_ = node;
    l->order_ = nextOrder_++;
    listeners_.push_back(l);
    ++listenersVersion_;
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* l, int priority) {
    if (!l || l->registered_) return;
    l->retain();
    l->registered_ = true;
    l->node_ = nullptr;
    // Zero is stored as 1, which puts the listener after those of scene nodes; negative priorities
    // go before them.
    l->fixedPriority_ = priority == 0 ? 1 : priority;
    l->order_ = nextOrder_++;
    listeners_.push_back(l);
    ++listenersVersion_;
}

void EventDispatcher::removeEventListener(EventListener* l) {
    if (!l || !l->registered_) return;
    l->removed_ = true;
    removalPending_ = true;
    sweep();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    bool any = false;
    for (auto* l : listeners_)
        if (l->node_ == node && !l->removed_) {
            l->removed_ = true;
            any = true;
            removalPending_ = true;
        }
    if (any) sweep();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto* l : listeners_) l->removed_ = true;
    removalPending_ = true;
    sweep();
}

size_t EventDispatcher::listenerCount() const {
    return size_t(std::count_if(listeners_.begin(), listeners_.end(), [](auto* l) { return !l->removed_; }));
}

void EventDispatcher::sweep() {
    // dispatching_ is a count, since a callback can start another dispatch; only the outermost one
    // gets past here.
    if (dispatching_ || !removalPending_) return;
    removalPending_ = false;
    std::vector<EventListener*> gone;
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [&](EventListener* l) {
                                        if (l->removed_) gone.push_back(l);
                                        return l->removed_;
                                    }),
                     listeners_.end());
    // sorted_ still holds the pointers released below; the new version has it rebuilt before they
    // are read again.
    if (!gone.empty()) ++listenersVersion_;
    for (auto* l : gone) {
        // Cleared so that a listener someone else still holds can be added again.
        l->registered_ = false;
        l->removed_ = false;
        l->node_ = nullptr;
        l->release();
    }
}

void EventDispatcher::rebuildNodeOrder() {
    unsigned long version = Director::getInstance().sceneGraphVersion();
    if (version == nodeOrderVersion_) return;
    nodeOrderVersion_ = version;
    nodeOrder_.clear();
    unsigned index = 0;
    // Draw order: children with negative z, the node, then the other children.
    auto walk = [&](auto&& self, Node* node) -> void {
        node->sortAllChildren();
        const auto& kids = node->getChildren().raw();
        size_t i = 0;
        for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) self(self, kids[i]);
        // With one child at z -1 and one at 2, the numbers are 0 for the first child, 1 for the
        // node and 2 for the second child.
        nodeOrder_[node] = index++;
        for (; i < kids.size(); ++i) self(self, kids[i]);
    };
    if (Scene* scene = Director::getInstance().getRunningScene()) walk(walk, scene);
}

// Asked before each callback rather than once per dispatch, because an earlier callback may have
// removed the listener or paused its node. Listeners with fixed priority have no node and need
// only be enabled and not removed.
bool EventDispatcher::canHear(const EventListener* l) const {
    if (l->removed_ || !l->enabled_) return false;
    if (!l->node_) return true;
    return l->node_->isRunning() && !l->node_->isPaused();
}

void EventDispatcher::sortedListeners(EventListener::Kind kind, std::vector<EventListener*>& out) {
    SortedOrder& sorted = sorted_[static_cast<size_t>(kind)];
    unsigned long graph = Director::getInstance().sceneGraphVersion();
    // A changed scene matters only if some listener of this kind hangs on a node; fixed priorities
    // do not depend on it.
    if (sorted.listenersVersion != listenersVersion_ || (sorted.anyNode && sorted.graphVersion != graph)) {
        struct Keyed {
            long long rank;
            unsigned long order;
            EventListener* listener;
        };
        std::vector<Keyed> keyed;
        bool anyNode = false;
        for (auto* l : listeners_)
            if (l->kind_ == kind && !l->removed_) {
                keyed.push_back({0, l->order_, l});
                anyNode |= l->node_ != nullptr;
            }
        if (anyNode) rebuildNodeOrder();
        for (Keyed& k : keyed) {
            const EventListener* l = k.listener;
            if (!l->node_) {
                // Shifting by 2^40 keeps the groups apart: -1 becomes -1 - 2^40, ahead of the node
                // ranks, and 1 becomes 1 + 2^40, behind them and behind the 2^39 of nodes outside
                // the scene.
                k.rank = l->fixedPriority_ < 0 ? l->fixedPriority_ - (1ll << 40) : l->fixedPriority_ + (1ll << 40);
            } else {
                // Negated draw numbers put the node drawn last first: 2, 1, 0 get ranks -2, -1, 0,
                // so the topmost hears the event before those under it.
                auto it = nodeOrder_.find(l->node_);
                // Nodes not in the running scene cannot hear anything; put them last.
                k.rank = it == nodeOrder_.end() ? (1ll << 39) : -static_cast<long long>(it->second);
            }
        }
        // Several listeners on one node: the later one first, like a node added later.
        std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            return a.rank != b.rank ? a.rank < b.rank : a.order > b.order;
        });
        sorted.listeners.clear();
        for (const Keyed& k : keyed) sorted.listeners.push_back(k.listener);
        sorted.listenersVersion = listenersVersion_;
        sorted.graphVersion = graph;
        sorted.anyNode = anyNode;
    }
    // The caller gets its own copy, as a nested dispatch may rebuild the cache mid-loop. Marked
    // listeners can stay in the cache until the sweep, hence the filter.
    out.clear();
    for (auto* l : sorted.listeners)
        if (!l->removed_) out.push_back(l);
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, const Vec2& location) {
    if (!enabled_) return;
    RefPtr<Touch> touch;
    if (phase == TouchPhase::Began) {
        touch = new Touch(id, location);
        touch->release(); // the RefPtr holds it
        touches_[id] = touch;
    } else {
        auto it = touches_.find(id);
        if (it == touches_.end()) return; // never began (or began while input was off)
        touch = it->second;
        touch->moveTo(location);
        // The local touch keeps the object alive for the callbacks after the map lets go of it.
        if (phase != TouchPhase::Moved) touches_.erase(it);
    }

    ++dispatching_;
    std::vector<EventListener*> order;
    sortedListeners(EventListener::Kind::TouchOneByOne, order);
    Event event(Event::Type::Touch);
    for (auto* base : order) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        if (phase == TouchPhase::Began) {
            if (!canHear(l) || !l->onTouchBegan) continue;
            // Returning true claims the touch: only claimants hear its later phases. A swallowing
            // listener ends the round, so the ones behind it never get to claim.
            if (l->onTouchBegan(touch.get(), &event)) {
                l->claimed_.insert(id);
                if (l->swallow_) break;
            }
        } else {
            if (!l->claimed_.count(id)) continue;
            // Dropped before canHear, so that a paused listener does not keep a claim on a
            // finished touch.
            if (phase != TouchPhase::Moved) l->claimed_.erase(id);
            if (!canHear(l)) continue;
            auto& cb = phase == TouchPhase::Moved ? l->onTouchMoved
                     : phase == TouchPhase::Ended ? l->onTouchEnded : l->onTouchCancelled;
            if (cb) cb(touch.get(), &event);
        }
        if (event.isStopped()) break;
    }
    --dispatching_;
    sweep();
}

void EventDispatcher::cancelAllTouches() {
    // dispatchTouch erases from touches_, so the loop runs over a copy.
    std::vector<std::pair<int, Vec2>> live;
    for (auto& [id, t] : touches_) live.emplace_back(id, t->getLocation());
    bool wasEnabled = enabled_;
    // With input off dispatchTouch would return at once, and claimants would never hear the
    // cancel.
    enabled_ = true;
    for (auto& [id, at] : live) dispatchTouch(TouchPhase::Cancelled, id, at);
    enabled_ = wasEnabled;
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) return;
    ++dispatching_;
    std::vector<EventListener*> order;
    sortedListeners(EventListener::Kind::Keyboard, order);
    Event event(Event::Type::Keyboard);
    for (auto* base : order) {
        auto* l = static_cast<EventListenerKeyboard*>(base);
        if (!canHear(l)) continue;
        // Keys have no claims: a release is offered to listeners whether or not they heard the
        // press.
        auto& cb = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (cb) cb(key, &event);
        if (event.isStopped()) break;
    }
    --dispatching_;
    sweep();
}

void EventDispatcher::dispatchAcceleration(const Acceleration& acceleration) {
    if (!enabled_ || !Device::isAccelerometerEnabled()) return;
    ++dispatching_;
    std::vector<EventListener*> order;
    sortedListeners(EventListener::Kind::Acceleration, order);
    Event event(Event::Type::Acceleration);
    // Callbacks get a pointer they can write through; changes reach later listeners but not the
    // caller's data.
    Acceleration copy = acceleration;
    for (auto* base : order) {
        auto* l = static_cast<EventListenerAcceleration*>(base);
        if (!canHear(l) || !l->onAcceleration) continue;
        l->onAcceleration(&copy, &event);
        if (event.isStopped()) break;
    }
    --dispatching_;
    sweep();
}

// Not tied to enabled_, so custom events get through while input is off.
void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    ++dispatching_;
    std::vector<EventListener*> order;
    sortedListeners(EventListener::Kind::Custom, order);
    EventCustom event(name, userData);
    for (auto* base : order) {
        auto* l = static_cast<EventListenerCustom*>(base);
        // Custom listeners of all names share one sorted list, so the name is compared here.
        if (l->name_ != name || !canHear(l) || !l->onEvent) continue;
        l->onEvent(&event);
        if (event.isStopped()) break;
    }
    --dispatching_;
    sweep();
}

} // namespace nest
