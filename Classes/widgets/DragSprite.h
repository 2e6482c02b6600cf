// A tool the player drags with a finger: it follows the touch, tells its delegate about each
// phase, and goes back to its home position ("identity") when the owner says so.
#pragma once

#include "nest/base/RefPtr.h"
#include "nest/input/EventListener.h"
#include "nest/scene/Sprite.h"
#include "widgets/DragSpriteDelegate.h"

class DragSprite : public nest::Sprite {
public:
    static DragSprite* create(const char* image);
    virtual bool init(const char* image);
    virtual bool onTouchBegan(nest::Touch* touch, nest::Event* event);
    virtual void onTouchMoved(nest::Touch* touch, nest::Event* event);
    virtual void onTouchEnded(nest::Touch* touch, nest::Event* event);
    virtual void onTouchCancelled(nest::Touch* touch, nest::Event* event);

    void onEnter() override;
    void onExit() override;

    void setDragSpriteDelegate(DragSpriteDelegate* delegate) { delegate_ = delegate; }
    // Stores the home position; the sprite does not move.
    void setIdentityPos(nest::Vec2 position) { identityPos = position; }
    const nest::Vec2& getIdentityPos() const { return identityPos; }
    int getID() const { return ID; }
    void setID(int id) { ID = id; }

    // Back home: animated (locked for 0.5 s, overshooting a little) or at once.
    void DragSpriteIdentity(bool animated);
    // The game went to the background / a full-screen advertisement came up: home at once.
    void applicationDidEnterBackground(nest::Ref* object);
    void interstitialDidShow(nest::Ref* object);

    const char* getDescription() const override { return "DragSprite"; }

    // Owners write these directly: a locked sprite ignores touches; with identityEnabled false
    // the sprite stays where it was dropped.
    bool dragEnabled = true;
    bool identityEnabled = true;
    // Whether the moves of the current touch move the sprite; every return home clears it.
    bool followTouch = true;

protected:
    using nest::Sprite::init;
    DragSprite() = default;

    nest::Vec2 identityPos;
    int ID = 0;
    DragSpriteDelegate* delegate_ = nullptr; // not owned: the owner outlives the sprite
    nest::RefPtr<nest::EventListenerTouchOneByOne> listener_;
};
