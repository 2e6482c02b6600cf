// Removal from inside a callback only marks the entry and stops the action, so nothing
// stopped is stepped again; marked entries are swept once no update is in progress.
#include "nest/actions/ActionManager.h"

#include <algorithm>

#include "nest/actions/Action.h"
#include "nest/scene/Node.h"

namespace nest {

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    action->retain();
    entries_.push_back({action, target, false});
    action->startWithTarget(target);
}

void ActionManager::markRemoved(Entry& e) {
    if (e.removed) return;
    e.removed = true;
    e.action->stop();
}

void ActionManager::removeAction(Action* action) {
    for (auto& e : entries_)
        if (e.action == action && !e.removed) {
            markRemoved(e);
            break;
        }
    sweep();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (auto& e : entries_)
        if (e.target == target) markRemoved(e);
    sweep();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    for (auto& e : entries_)
        if (e.target == target && !e.removed && e.action->getTag() == tag) {
            markRemoved(e);
            break;
        }
    sweep();
}

void ActionManager::removeAllActions() {
    for (auto& e : entries_) markRemoved(e);
    sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto& e : entries_)
        if (e.target == target && !e.removed && e.action->getTag() == tag) return e.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return size_t(std::count_if(entries_.begin(), entries_.end(),
                                [&](const Entry& e) { return e.target == target && !e.removed; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

void ActionManager::sweep() {
    if (updating_) return;
    std::vector<Action*> dropped;
    auto keep = std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        if (e.removed) dropped.push_back(e.action);
        return e.removed;
    });
    entries_.erase(keep, entries_.end());
    // Released after the list is consistent: an action's destructor may touch nodes.
    for (Action* a : dropped) a->release();
}

void ActionManager::update(float dt) {
    ++updating_;
    // Actions started during this update begin stepping next frame.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed) continue;
        Node* target = entries_[i].target;
        if (target->isPaused()) continue;
        Action* action = entries_[i].action;
        action->step(dt);
        // The vector may have grown during the step; index again.
        if (!entries_[i].removed && action->isDone()) markRemoved(entries_[i]);
    }
    --updating_;
    sweep();
}

} // namespace nest
