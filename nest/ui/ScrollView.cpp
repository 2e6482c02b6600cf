// Scrolling: dragging, gliding after a flick, springing back into range, animated offsets.
#include "nest/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "nest/actions/CompositeActions.h"
#include "nest/actions/InstantActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/input/EventDispatcher.h"
#include "nest/input/Touch.h"
#include "nest/render/Renderer.h"
#include "nest/runtime/Director.h"

namespace nest {

namespace {
// Marks the offset action, so that stopAnimatedScroll can take that one off the container and
// leave actions with other tags alone.
constexpr int kAnimatedScrollTag = 0x5c011;
constexpr float kBounceSeconds = 0.15f;
constexpr float kDecelerationRate = 0.95f; // share of the glide kept each frame
constexpr float kStopSpeed = 1.0f;         // units per frame below which a glide stops
constexpr float kMoveThreshold = 7.0f;     // a finger must travel this far before it scrolls
constexpr float kBounceReach = 0.2f;       // how far past an end a glide may go, in view sizes
const char* kDecelerationKey = "scroll-decelerate";
// Seconds without movement after which lifting the finger is a plain release, not a flick.
constexpr double kRestBeforeLift = 0.1;
const char* kAnimationKey = "scroll-animate";
} // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    view->initWithViewSize(viewSize, container);
    view->autorelease();
    return view;
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    Layer::init();
    setViewSize(viewSize);
    setContainer(container ? container : Node::create());
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    // Written to the field directly because setContentSize is overridden to resize the container.
    // Going through it here would change the scrolled content instead of the view, and it is also
    // why the transform is marked dirty by hand.
    contentSize_ = size; // the node's own area is the view
    markTransformDirty();
}

// A null or unchanged container is ignored, so once one is set container_ stays non-null;
// deceleration and onTouchMoved rely on that and use it unchecked. Anchor and position go to zero
// because the offset arithmetic treats the container's position as the place of its bottom left
// corner.
void ScrollView::setContainer(Node* container) {
    if (!container || container == container_) return;
    if (container_) removeChild(container_, true);
    container_ = container;
    container_->setAnchorPoint(Vec2(0, 0));
    container_->setPosition(Vec2(0, 0));
    addChild(container_);
}

void ScrollView::setContentSize(const Size& size) {
    if (container_) container_->setContentSize(size);
}

Size ScrollView::getContainerSize() const { return container_ ? container_->getContentSize() : Size(); }

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2(); }

Vec2 ScrollView::maxContainerOffset() const { return Vec2(0, 0); }

// The container's scale counts: a 300 wide container in a 100 wide view gives -200 at scale 1 and
// -500 at scale 2. A 60 wide one gives 40, which is above the maximum of 0, so callers must not
// assume that min is below max.
Vec2 ScrollView::minContainerOffset() const {
    Size c = getContainerSize();
    float sx = container_ ? container_->getScaleX() : 1, sy = container_ ? container_->getScaleY() : 1;
    return Vec2(viewSize_.width - c.width * sx, viewSize_.height - c.height * sy);
}

// Axes the direction does not scroll pass through unchanged. The lo > hi test comes first because
// std::clamp needs an ordered range. With content 60 high in a view of 100, lo.y is 40, and that
// offset puts the content's top at the view's top.
Vec2 ScrollView::clampedOffset(const Vec2& offset) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset(), out = offset;
    // Content smaller than the view sticks to the view's left and top edges.
    if (direction_ == Direction::Horizontal || direction_ == Direction::Both)
        out.x = lo.x > hi.x ? hi.x : std::clamp(offset.x, lo.x, hi.x);
    if (direction_ == Direction::Vertical || direction_ == Direction::Both)
        out.y = lo.y > hi.y ? lo.y : std::clamp(offset.y, lo.y, hi.y);
    return out;
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceSeconds);
        return;
    }
    if (!container_) return;
    container_->setPosition(bounceable_ ? offset : clampedOffset(offset));
    scrolled();
}

// An action on the container does the moving, while a callback scheduled for each frame reports it
// through scrolled(). The previous animation is stopped first, so that two moves don't pull the
// container at once.
void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    if (!container_) return;
    stopAnimatedScroll();
    auto* move = MoveTo::create(seconds, offset);
    auto* done = CallFunc::create([this] {
        // Stopped before the last report, so the delegate no longer sees this animation as running
        // and may start another one. The report itself is needed because the per-frame step is
        // unscheduled by then and may have missed the end position.
        stopAnimatedScroll();
        scrolled();
    });
    Action* action = Sequence::create({move, done});
    action->setTag(kAnimatedScrollTag);
    container_->runAction(action);
    animating_ = true;
    schedule([this](float dt) { animationStep(dt); }, 0, kAnimationKey);
}

// The action moves the container without passing through setContentOffset, so this call is what
// keeps subclasses and the delegate up to date on the way.
void ScrollView::animationStep(float) { scrolled(); }

// Leaves the container wherever the action had brought it and reports nothing; a caller that needs
// it in range has to relocate it.
void ScrollView::stopAnimatedScroll() {
    if (!animating_) return;
    animating_ = false;
    if (container_) container_->stopActionByTag(kAnimatedScrollTag);
    unschedule(kAnimationKey);
}

// Also true during an animated setContentOffset, which shares animating_ with the spring back.
bool ScrollView::isDecelerating() const { return animating_ || isScheduled(kDecelerationKey); }

Rect ScrollView::getViewRect() const {
    return getNodeToWorldTransform().apply(Rect(0, 0, viewSize_.width, viewSize_.height));
}

void ScrollView::scrolled() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

// The tolerance keeps rounding errors from starting an animation for content that is already in
// range.
void ScrollView::relocateContainer(bool animated) {
    Vec2 now = getContentOffset(), target = clampedOffset(now);
    if (!now.fuzzyEquals(target, 0.001f)) setContentOffset(target, animated);
}

// One frame of the glide. Starting at 20 units per frame, the steps are 20, 19, 18.05 and so on;
// after 59 frames the next step would be below 1, and the content has moved about 380 units. The
// step is per frame, so dt is not used.
void ScrollView::deceleration(float) {
    if (dragging_) {
        unschedule(kDecelerationKey);
        return;
    }
    Vec2 offset = getContentOffset() + scrollDistance_;
    scrollDistance_ = scrollDistance_ * kDecelerationRate;
    container_->setPosition(offset);
    scrolled();
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    Vec2 reach(viewSize_.width * kBounceReach, viewSize_.height * kBounceReach);
    bool slow = std::fabs(scrollDistance_.x) <= kStopSpeed && std::fabs(scrollDistance_.y) <= kStopSpeed;
    // With a 100 wide view and 300 wide content, offsets run from -200 to 0 and the reach is 20,
    // so the glide is cut off above 20 or below -220 and the content springs back.
    bool tooFar = offset.x > hi.x + reach.x || offset.y > hi.y + reach.y ||
                  offset.x < std::min(lo.x, hi.x) - reach.x || offset.y < std::min(lo.y, hi.y) - reach.y;
    if (slow || tooFar) {
        unschedule(kDecelerationKey);
        relocateContainer(true);
    }
}

// The finger stays tracked, so other touches are still refused. Its moves are ignored, and lifting
// it takes the relocating branch of onTouchEnded. The next accepted touch turns scrolling on
// again.
void ScrollView::stopTouchScrolling() { touchScrolling_ = false; }

// Follows one finger at a time: while trackedTouch_ is set, a second finger is refused.
bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    if (!touchEnabled_ || !visible_ || !running_ || trackedTouch_ != -1) return false;
    // visible_ is only this node's own flag, so a hidden ancestor has to be looked for separately.
    for (const Node* p = parent_; p; p = p->getParent())
        if (!p->isVisible()) return false;
    if (!getViewRect().containsPoint(touch->getLocation())) return false;
    trackedTouch_ = touch->getId();
    dragging_ = true;
    touchMoved_ = false;
    touchScrolling_ = true;
    // Touching moving content catches it: the old speed is dropped and both kinds of motion stop.
    // Content caught out of range stays there until the touch ends or is cancelled.
    scrollDistance_ = Vec2();
    unschedule(kDecelerationKey);
    stopAnimatedScroll();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (touch->getId() != trackedTouch_ || !touchScrolling_) return;
    Vec2 now = convertToNodeSpace(touch->getLocation());
    // Both points are converted to the view's space, so the content keeps up with the finger when
    // the view is scaled.
    Vec2 delta = now - convertToNodeSpace(touch->getPreviousLocation());
    if (!touchMoved_) {
        // Measured from where the touch started, so slow movement adds up. After two moves of 4
        // units in one direction the distance is 8: the first scrolls nothing, the second scrolls
        // by its own 4, and the content doesn't jump by the whole 8.
        if ((now - convertToNodeSpace(touch->getStartLocation())).length() < kMoveThreshold) return;
        touchMoved_ = true;
    }
    if (direction_ == Direction::Horizontal) delta.y = 0;
    else if (direction_ == Direction::Vertical) delta.x = 0;
    else if (direction_ == Direction::None) delta = Vec2();
    // The latest step doubles as the glide's starting speed if the finger lifts now.
    scrollDistance_ = delta;
    lastMoveTime_ = Director::getInstance().getTotalTime();
    Vec2 offset = getContentOffset() + delta;
    container_->setPosition(bounceable_ ? offset : clampedOffset(offset));
    scrolled();
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (touch->getId() != trackedTouch_) return;
    trackedTouch_ = -1;
    dragging_ = false;
    // A finger that rested before lifting throws nothing: only a moving one glides on.
    if (Director::getInstance().getTotalTime() - lastMoveTime_ > kRestBeforeLift) scrollDistance_ = Vec2();
    // A rested finger that had scrolled takes the glide branch too: with a distance of zero, the
    // first step moves nothing, counts as slow and springs the content back if needed.
    if (touchMoved_ && touchScrolling_) schedule([this](float dt) { deceleration(dt); }, 0, kDecelerationKey);
    else relocateContainer(true);
    touchMoved_ = false;
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
    if (touch->getId() != trackedTouch_) return;
    trackedTouch_ = -1;
    dragging_ = false;
    touchMoved_ = false;
    relocateContainer(true);
}

// The listener is registered once and kept when the view leaves and enters again; cleanup drops
// it, so a later enter makes a new one. Its lambdas call the virtual handlers, so a subclass's
// overrides receive the touches.
void ScrollView::onEnter() {
    Layer::onEnter();
    if (listener_) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void ScrollView::onExit() {
    // The end of a touch in progress may not arrive after this, and a leftover id would make
    // onTouchBegan refuse all later touches.
    trackedTouch_ = -1;
    dragging_ = touchMoved_ = false;
    Layer::onExit();
}

void ScrollView::cleanup() {
    Layer::cleanup();
    listener_.reset();
    animating_ = false;
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!visible_) return;
    if (!clipping_) {
        Layer::visit(renderer, parentToWorld, parentDirty);
        return;
    }
    // Worked out here only for the scissor. Layer::visit still gets the parent's transform, since
    // handing it this one would apply the view's own transform twice.
    AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    renderer.pushScissor(toWorld.apply(Rect(0, 0, viewSize_.width, viewSize_.height)));
    Layer::visit(renderer, parentToWorld, parentDirty);
    renderer.popScissor();
}

} // namespace nest
