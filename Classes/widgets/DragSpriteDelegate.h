// What the owner of a draggable tool hears about each phase of a drag; the owner decides
// whether a drop hit and otherwise sends the tool home.
#pragma once

namespace nest {
class Node;
class Touch;
} // namespace nest

class DragSpriteDelegate {
public:
    // The sprite is the DragSprite that calls; cast it back to reach its own operations.
    virtual void DragSpriteTouchBegin(nest::Touch* touch, nest::Node* sprite) = 0;
    virtual void DragSpriteTouchMove(nest::Touch* touch, nest::Node* sprite) = 0;
    virtual void DragSpriteTouchEnd(nest::Touch* touch, nest::Node* sprite) = 0;
    virtual void DragSpriteTouchCancel(nest::Touch* touch, nest::Node* sprite) = 0;
    virtual void DragSpriteIdentityEnd(nest::Node* sprite) { (void)sprite; }

protected:
    ~DragSpriteDelegate() = default;
};
