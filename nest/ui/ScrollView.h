// A window onto a larger container node: the container moves under the view (its position is
// the content offset), dragging scrolls it, a flick keeps it gliding and slowing down, and past
// the ends it springs back into range. What lies outside the view is cut off with a scissor.
#pragma once

#include "nest/base/RefPtr.h"
#include "nest/input/EventListener.h"
#include "nest/scene/Layer.h"

namespace nest {

class ScrollView;
class Touch;

class ScrollViewDelegate {
public:
    virtual void scrollViewDidScroll(ScrollView*) {}

protected:
    ~ScrollViewDelegate() = default;
};

class ScrollView : public Layer {
public:
    enum class Direction { None, Horizontal, Vertical, Both };

    // The view covers (0, 0, viewSize) of its own space; a null container gets a plain node.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    Node* getContainer() const { return container_; }
    void setContainer(Node* container);
    // The size of the scrolled content: sets the container's size (the view keeps its own).
    void setContentSize(const Size& size) override;
    Size getContainerSize() const;
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }
    void setBounceable(bool bounce) { bounceable_ = bounce; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clip) { clipping_ = clip; }
    bool isClippingToBounds() const { return clipping_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }

    // The container's position. Animated: over a short fixed time. Not bounceable: clamped.
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 getContentOffset() const;
    // The range of offsets that keeps the content covering the view: max is (0, 0), min is
    // view size − content size (which is above max when the content is the smaller).
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    // Gliding after a flick or springing back.
    bool isDecelerating() const;
    // The view's rectangle in world coordinates.
    Rect getViewRect() const;
    // Stops the finger in progress from scrolling further (and from flicking on release), so a
    // subclass can take the gesture over.
    void stopTouchScrolling();

    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    const char* getDescription() const override { return "ScrollView"; }

    // The touch handlers; a subclass that overrides them calls these to keep scrolling.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

protected:
    ScrollView() = default;
    bool initWithViewSize(const Size& viewSize, Node* container);
    // Every change of offset ends here: subclasses update what is shown, then the delegate hears.
    virtual void scrolled();
    void deceleration(float dt);
    void animationStep(float dt);
    void relocateContainer(bool animated);
    void stopAnimatedScroll();
    Vec2 clampedOffset(const Vec2& offset) const;

    Node* container_ = nullptr; // a child of this view
    Size viewSize_;
    Direction direction_ = Direction::Both;
    ScrollViewDelegate* delegate_ = nullptr; // not owned
    RefPtr<EventListenerTouchOneByOne> listener_;
    bool bounceable_ = true, clipping_ = true, touchEnabled_ = true;
    bool dragging_ = false, touchMoved_ = false, touchScrolling_ = false;
    int trackedTouch_ = -1;
    Vec2 scrollDistance_;
    double lastMoveTime_ = 0; // game time of the last move that scrolled
    bool animating_ = false;
    Vec2 lastOffset_;
};

} // namespace nest
