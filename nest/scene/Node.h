// The scene graph's node: a transform, colour and opacity that cascade to its children, a
// z-ordered child list, actions, timers and touch listeners that live as long as it is on stage.
#pragma once

#include <functional>
#include <string>

#include "nest/base/Color.h"
#include "nest/base/Geometry.h"
#include "nest/base/Ref.h"
#include "nest/base/Vector.h"

namespace nest {

class Action;
class Renderer;
class Scene;
class Touch;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init() { return true; }

    // --- transform (position is where the anchor sits in the parent's space) ---
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float scale) { setScaleX(scale); setScaleY(scale); }
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, positive clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // Node → parent, node → world and back.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // --- look ---
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    // Own opacity times every ancestor's.
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    // Whether this node's own opacity and colour multiply into its children's (on by default;
    // a colour layer paints with its colour and opacity but does not tint what it holds).
    void setCascadeOpacityEnabled(bool on);
    void setCascadeColorEnabled(bool on);

    // --- hierarchy ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    Node* getParent() const { return parent_; }
    const Vector<Node>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Removing with clean-up stops the child's actions, timers and listeners for good.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void reorderChild(Node* child, int localZOrder);
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // The scene this node is in (walking up the parents), or null.
    Scene* getScene() const;

    // --- stage ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, timers and listeners of this node and all its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // Pauses / resumes this node's actions, timers and listeners (not its children's).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- timers ---
    using TimerCallback = std::function<void(float)>;
    // Calls back every interval seconds (0: every frame), repeat + 1 times (REPEAT_FOREVER:
    // endless), the first time after `delay` seconds if given, otherwise after one interval.
    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;
    void schedule(TimerCallback callback, float interval, unsigned repeat, float delay, const std::string& key);
    void schedule(TimerCallback callback, float interval, const std::string& key) {
        schedule(std::move(callback), interval, REPEAT_FOREVER, 0, key);
    }
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Per-frame update(dt) after the timers of earlier schedules.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float) {}

    // --- drawing ---
    // Draws this node and its children: children with negative z first, then itself, then the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty);
    // Draws only this node, with its node-to-world transform.
    virtual void draw(Renderer&, const AffineTransform&) {}

    // Sorts the children by z, then insertion, if anything changed.
    void sortAllChildren() { sortChildrenIfNeeded(); }

    // For tests, trace lines and debugging: the class's name.
    virtual const char* getDescription() const { return "Node"; }

protected:
    Node();
    ~Node() override;
    void sortChildrenIfNeeded();
    // Updates the displayed opacity and colour from the parent's, down the tree.
    void updateDisplayedOpacity(uint8_t parentOpacity);
    void updateDisplayedColor(const Color3B& parentColor);
    virtual void onDisplayedColorChanged() {}
    uint8_t parentDisplayedOpacity() const;
    Color3B parentDisplayedColor() const;
    uint8_t displayedOpacityForChildren() const;
    Color3B displayedColorForChildren() const;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    // The node-to-parent transform, recomputed after a change of the fields above. A subclass
    // that writes them directly calls markTransformDirty().
    mutable AffineTransform localTransform_;
    mutable bool transformDirty_ = true;
    void markTransformDirty() { transformDirty_ = true; }
    bool visible_ = true;
    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;
    bool cascadeOpacity_ = true, cascadeColor_ = true;
    int localZOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    int tag_ = INVALID_TAG;
    std::string name_;
    Node* parent_ = nullptr; // not owned: the parent owns this node
    Vector<Node> children_;
    bool reorderDirty_ = false;
    bool running_ = false;
    bool paused_ = false;
};

} // namespace nest
