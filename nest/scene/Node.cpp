// Node: transforms, hierarchy, cascade, stage hooks, and the bridges to the director's
// action manager, scheduler and event dispatcher.
#include "nest/scene/Node.h"

#include <cmath>

#include "nest/actions/ActionManager.h"
#include "nest/input/EventDispatcher.h"
#include "nest/input/Touch.h"
#include "nest/runtime/Director.h"
#include "nest/scene/Scene.h"
#include "nest/scheduler/Scheduler.h"

namespace nest {

namespace {
// One counter for all nodes. addChild() and reorderChild() take the next number, which settles the
// drawing order of siblings with equal z.
unsigned nextOrderOfArrival = 1;
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
} // namespace

Node* Node::create() {
    auto* node = new Node();
    node->init();
    node->autorelease();
    return node;
}

// A node is paused until it enters the stage.
Node::Node() : paused_(true) {}

Node::~Node() {
    // Nothing may keep stepping a node that is gone, even one destroyed without clean-up.
    Director& director = Director::getInstance();
    director.getActionManager().removeAllActionsFromTarget(this);
    director.getScheduler().unscheduleAllForTarget(this);
    director.getEventDispatcher().removeEventListenersForTarget(this);
    // A child that is still retained elsewhere outlives this node; without this its parent_ would
    // point at freed memory.
    for (Node* child : children_) child->parent_ = nullptr;
}

void Node::setPosition(const Vec2& position) {
    position_ = position;
    transformDirty_ = true;
}
void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
    transformDirty_ = true;
}
void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    transformDirty_ = true;
}
void Node::setScaleX(float sx) {
    scaleX_ = sx;
    transformDirty_ = true;
}
void Node::setScaleY(float sy) {
    scaleY_ = sy;
    transformDirty_ = true;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

// Builds the matrix from position, anchor, size, scale and rotation, and caches it until a setter
// raises transformDirty_. Code that changes one of these fields without raising the flag keeps
// getting the old matrix.
AffineTransform Node::getNodeToParentTransform() const {
    // Kept until one of the properties changes: hit tests walk every ancestor of every listener.
    if (!transformDirty_) return localTransform_;
    transformDirty_ = false;
    // Translate the anchor to the origin, scale, rotate clockwise, then move to the position.
    float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    // Most nodes are not turned: skip the trigonometry (hit tests walk every ancestor).
    float cs = 1, sn = 0;
    if (rotation_ != 0) {
        // The sign is flipped because rotation_ counts clockwise while cos and sin turn
        // counter-clockwise with y pointing up. At 90 degrees cs is 0 and sn is -1, so at scale 1
        // the x axis (1, 0) maps to (0, -1), pointing down.
        float rad = -rotation_ * kDegreesToRadians;
        cs = std::cos(rad);
        sn = std::sin(rad);
    }
    AffineTransform t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    // Chooses the translation so that the anchor lands exactly on position_. For size 100 x 50,
    // anchor (0.5, 0.5), scale 2, no rotation and position (200, 100), ax is 50 and ay is 25,
    // giving tx = 200 - 100 = 100 and ty = 100 - 50 = 50; the point (50, 25) then maps to (200,
    // 100).
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    localTransform_ = t;
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform applies first and the
    // root's last. Swapping the operands would apply them in the wrong order.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
Vec2 Node::convertToNodeSpace(const Vec2& p) const { return getWorldToNodeTransform().apply(p); }
Vec2 Node::convertToWorldSpace(const Vec2& p) const { return getNodeToWorldTransform().apply(p); }

// The result is measured from the anchor instead of the lower left corner: with size 100 x 50 and
// anchor (0.5, 0.5), the node-space point (60, 25) comes back as (10, 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& p) const {
    return convertToNodeSpace(p) - Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& p) const {
    return convertToWorldSpace(p + Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height));
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    updateDisplayedOpacity(parentDisplayedOpacity());
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Adding 127 rounds to the nearest value instead of down: 150 under a parent at 200 gives
    // 30127 / 255 = 118, where plain division would give 117. Two full values still give 255.
    displayedOpacity_ = uint8_t((unsigned(opacity_) * parentOpacity + 127) / 255);
    // With cascading off, the parent's value passes through unchanged, so this node drops out of
    // the product but its ancestors still count for its children.
    uint8_t forChildren = cascadeOpacity_ ? displayedOpacity_ : parentOpacity;
    for (Node* child : children_) child->updateDisplayedOpacity(forChildren);
}

uint8_t Node::parentDisplayedOpacity() const { return parent_ ? parent_->displayedOpacityForChildren() : 255; }

Color3B Node::parentDisplayedColor() const { return parent_ ? parent_->displayedColorForChildren() : Color3B::white(); }

// Walks up past nodes that do not cascade to the nearest one that does, or to 255 at the root.
// This must match what updateDisplayedOpacity() hands down, or a child would look different
// depending on which update came last.
uint8_t Node::displayedOpacityForChildren() const { return cascadeOpacity_ ? displayedOpacity_ : parentDisplayedOpacity(); }

Color3B Node::displayedColorForChildren() const { return cascadeColor_ ? displayedColor_ : parentDisplayedColor(); }

void Node::setColor(const Color3B& color) {
    color_ = color;
    updateDisplayedColor(parentDisplayedColor());
}

void Node::updateDisplayedColor(const Color3B& parent) {
    displayedColor_ = Color3B(uint8_t((unsigned(color_.r) * parent.r + 127) / 255),
                              uint8_t((unsigned(color_.g) * parent.g + 127) / 255),
                              uint8_t((unsigned(color_.b) * parent.b + 127) / 255));
    // The hook runs after displayedColor_ is set but before the children are updated, so an
    // override sees this node's new colour and its children's old ones.
    onDisplayedColorChanged();
    const Color3B& forChildren = cascadeColor_ ? displayedColor_ : parent;
    for (Node* child : children_) child->updateDisplayedColor(forChildren);
}

void Node::setCascadeOpacityEnabled(bool on) {
    cascadeOpacity_ = on;
    // The node's own displayed value stays the same, but what its children inherit changes, so the
    // subtree is recomputed.
    updateDisplayedOpacity(parentDisplayedOpacity());
}

void Node::setCascadeColorEnabled(bool on) {
    cascadeColor_ = on;
    updateDisplayedColor(parentDisplayedColor());
}

void Node::addChild(Node* child) { addChild(child, child->localZOrder_, child->tag_); }
void Node::addChild(Node* child, int z) { addChild(child, z, child->tag_); }

void Node::addChild(Node* child, int z, int tag) {
    // A child that already has a parent is ignored, not moved; remove it from the old parent
    // first.
    if (!child || child->parent_ || child == this) return;
    children_.pushBack(child);
    child->localZOrder_ = z;
    child->tag_ = tag;
    child->orderOfArrival_ = nextOrderOfArrival++;
    child->parent_ = this;
    // Sorting is put off until the next visit() or sortAllChildren(), so adding many children
    // costs one sort. Until then getChildren() may be out of drawing order.
    reorderDirty_ = true;
    Director::getInstance().markSceneGraphDirty();
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : parentDisplayedOpacity());
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : parentDisplayedColor());
    // On a running parent the child enters at once, after its parent link and displayed colours
    // are set, so its hooks can rely on them. Otherwise it enters later, through this node's
    // onEnter().
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

// Ignores nodes that are not direct children. With cleanup false, actions, timers and listeners
// are not removed; a running child is left paused by onExit(), and entering a stage again resumes
// it.
void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    child->retain(); // keep it alive through its exit hooks
    if (child->running_) {
        // Exit hooks and clean-up run while parent_ is still set, so they can still reach the
        // parent and the scene.
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.eraseObject(child);
    Director::getInstance().markSceneGraphDirty();
    // Balances the retain() above and comes last, because it may destroy the child.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

// Uses removeChild() so that each child gets its exit hooks, and reads the list afresh on every
// pass because those hooks may change it.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) removeChild(children_.back(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::setLocalZOrder(int z) {
    // Keeps the arrival number, so among siblings of equal z the node holds its earlier place;
    // reorderChild() moves it behind them.
    localZOrder_ = z;
    if (parent_) {
        parent_->reorderDirty_ = true;
        Director::getInstance().markSceneGraphDirty();
    }
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    // A fresh number puts the child last among siblings of equal z, even if z itself stays the
    // same. This brings a node to the front of its group.
    child->orderOfArrival_ = nextOrderOfArrival++;
    child->setLocalZOrder(z);
}

Scene* Node::getScene() const {
    const Node* top = this;
    while (top->parent_) top = top->parent_;
    // Gives null when the topmost node is not a Scene, as in a subtree that has not been attached
    // yet.
    return dynamic_cast<Scene*>(const_cast<Node*>(top));
}

void Node::sortChildrenIfNeeded() {
    if (!reorderDirty_) return;
    // Lower z comes first, then earlier arrival: (z 1, arrival 5), (z 0, arrival 9), (z 0, arrival
    // 7) end up with arrivals 7, 9, 5.
    children_.stableSort([](const Node* a, const Node* b) {
        return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                                  : a->orderOfArrival_ < b->orderOfArrival_;
    });
    reorderDirty_ = false;
}

void Node::onEnter() {
    // Set before the children are walked, so a child added by a hook enters straight away through
    // addChild(). The running_ test below then keeps a child from entering twice, and the parent
    // test skips one that a hook has removed.
    running_ = true;
    resume();
    // Children may be added or removed by the hooks; walk a snapshot.
    Vector<Node> snapshot = children_;
    for (Node* child : snapshot)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    Vector<Node> snapshot = children_;
    for (Node* child : snapshot)
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    Vector<Node> snapshot = children_;
    for (Node* child : snapshot)
        if (child->parent_ == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    // Cleared before the children leave, so a node added by one of their exit hooks does not enter
    // a stage that is being left.
    running_ = false;
    Vector<Node> snapshot = children_;
    for (Node* child : snapshot)
        if (child->parent_ == this && child->running_) child->onExit();
}

// Covers the whole subtree, whereas the destructor only unregisters the node itself. It walks the
// live child list, so an override must not add or remove siblings.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance().getEventDispatcher().removeEventListenersForTarget(this);
    for (Node* child : children_) child->cleanup();
}

// Only sets a flag; actions, timers and listeners stay registered, and resume() lets them go on.
void Node::pause() { paused_ = true; }
void Node::resume() { paused_ = false; }

Action* Node::runAction(Action* action) {
    Director::getInstance().getActionManager().addAction(action, this);
    return action;
}

void Node::stopAllActions() { Director::getInstance().getActionManager().removeAllActionsFromTarget(this); }
// Passes the action alone, so unlike stopActionByTag() the request is not limited to this node.
void Node::stopAction(Action* action) { Director::getInstance().getActionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { Director::getInstance().getActionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance().getActionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

void Node::schedule(TimerCallback callback, float interval, unsigned repeat, float delay, const std::string& key) {
    Director::getInstance().getScheduler().schedule(std::move(callback), this, interval, repeat, delay, key);
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
    // A repeat count of 0 means one call in total, after the delay.
    Director::getInstance().getScheduler().schedule(std::move(callback), this, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance().getScheduler().unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance().getScheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() { Director::getInstance().getScheduler().unscheduleAllForTarget(this); }

void Node::scheduleUpdate() {
    // The callback holds a plain pointer to this node. It goes away with the node because the
    // destructor unschedules everything for this target. The key is reserved: unschedule() with
    // the same key stops the updates too.
    Director::getInstance().getScheduler().schedule([this](float dt) { update(dt); }, this, 0,
                                                    REPEAT_FOREVER, 0, "__update");
}

void Node::unscheduleUpdate() { unschedule("__update"); }

// An invisible node hides its whole subtree. Otherwise the children must be sorted before the
// walk, since the first loop stops at the first z that is not negative and the second carries on
// from the same index. With z values -2, -1, 0 and 3, two children are drawn behind this node and
// two in front. Both loops run over the live list, so drawing must not add or remove children.
void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool) {
    if (!visible_) return;
    AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    sortChildrenIfNeeded();
    size_t i = 0;
    const auto& kids = children_.raw();
    for (; i < kids.size() && kids[i]->localZOrder_ < 0; ++i) kids[i]->visit(renderer, toWorld, true);
    draw(renderer, toWorld);
    for (; i < kids.size(); ++i) kids[i]->visit(renderer, toWorld, true);
}

} // namespace nest
