// Steps every running action once per frame, in the order the actions were started.
#pragma once

#include <cstddef>
#include <vector>

namespace nest {

class Action;
class Node;

class ActionManager {
public:
    ~ActionManager();

    // Retains the action and starts it on the target at once.
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void update(float dt);

private:
    struct Entry {
        Action* action; // retained
        Node* target;   // not owned
        bool removed;
    };
    void markRemoved(Entry& entry);
    void sweep();

    std::vector<Entry> entries_;
    int updating_ = 0;
};

} // namespace nest
