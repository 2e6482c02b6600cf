// Instant actions.
#include "nest/actions/InstantActions.h"

#include "nest/scene/Node.h"

namespace nest {

CallFunc* CallFunc::create(std::function<void()> callback) { return makeAction<CallFunc>(std::move(callback)); }

void CallFunc::update(float) {
    // Keep the call-back alive even if it stops this action (and so clears it) while running.
    auto callback = callback_;
    // Calling an empty std::function would throw, so an empty one is skipped.
    if (callback) callback();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback) {
    return makeAction<CallFuncN>(std::move(callback));
}

void CallFuncN::update(float) {
    // Copied for the same reason as in CallFunc.
    auto callback = callback_;
    if (callback && target_) callback(target_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return makeAction<RemoveSelf>(cleanup); }

void RemoveSelf::update(float) {
    // Removal may clean up the target and stop this very action, so nothing here touches the
    // target afterwards.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

Show* Show::create() { return makeAction<Show>(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}
// Defined here because Hide is not yet declared where the header declares Show.
FiniteTimeAction* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return makeAction<Hide>(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

Place* Place::create(const Vec2& position) { return makeAction<Place>(position); }
void Place::update(float) {
    // Sets the position outright, with no steps in between.
    if (target_) target_->setPosition(position_);
}

} // namespace nest
