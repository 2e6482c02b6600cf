// Claiming, following and returning home of the draggable tool.
#include "widgets/DragSprite.h"

#include "nest/actions/CompositeActions.h"
#include "nest/actions/EaseActions.h"
#include "nest/actions/InstantActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/base/Create.h"
#include "nest/input/EventDispatcher.h"
#include "nest/input/NotificationCenter.h"
#include "nest/input/Touch.h"
#include "nest/runtime/Director.h"

// Runs a draggable picture from touch to return home. The touch handlers move the sprite and
// report each phase to the delegate, which decides what a drop means; DragSpriteIdentity then
// brings the sprite back. Two flags steer this: dragEnabled shuts out the handlers altogether,
// while followTouch stops just the moving and is set again by the next touch. While on stage, the
// sprite also listens for two application notices that send it home at once.
DragSprite* DragSprite::create(const char* image) {
    auto* sprite = new DragSprite();
    return nest::autoreleaseIfInitialised(sprite, sprite->init(image));
}

bool DragSprite::init(const char* image) {
    // A null name or a picture that fails to load ends here, before a listener is registered for a
    // sprite that create will not hand out.
    if (!image || !initWithFile(image)) return false;
    identityEnabled = true;
    listener_ = nest::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](nest::Touch* t, nest::Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](nest::Touch* t, nest::Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](nest::Touch* t, nest::Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](nest::Touch* t, nest::Event* e) { onTouchCancelled(t, e); };
    nest::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_.get(), this);
    return true;
}

void DragSprite::onEnter() {
    Sprite::onEnter();
    auto& centre = nest::NotificationCenter::getInstance();
    centre.addObserver(this, [this](nest::Ref* o) { applicationDidEnterBackground(o); },
                       "applicationDidEnterBackground");
    centre.addObserver(this, [this](nest::Ref* o) { interstitialDidShow(o); }, "interstitialDidShow");
}

void DragSprite::onExit() {
    // The observers capture this sprite, so they must go when it leaves the stage; onEnter
    // registers them afresh if it comes back.
    nest::NotificationCenter::getInstance().removeAllObservers(this);
    Sprite::onExit();
}

bool DragSprite::onTouchBegan(nest::Touch* touch, nest::Event*) {
    if (!dragEnabled) return false;
    // Set before the hit test, so a touch that misses also re-arms following.
    followTouch = true;
    nest::Vec2 p = convertTouchToNodeSpace(touch);
    if (!nest::Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(p)) return false;
    if (delegate_) delegate_->DragSpriteTouchBegin(touch, this);
    return true;
}

void DragSprite::onTouchMoved(nest::Touch* touch, nest::Event*) {
    if (!dragEnabled || !followTouch) return;
    // Adding the finger's step, rather than jumping to its location, keeps the picture under the
    // finger at the point where it was grabbed.
    setPosition(getPosition() + touch->getDelta());
    if (delegate_) delegate_->DragSpriteTouchMove(touch, this);
}

void DragSprite::onTouchEnded(nest::Touch* touch, nest::Event*) {
    if (!dragEnabled) return;
    if (delegate_) delegate_->DragSpriteTouchEnd(touch, this);
}

void DragSprite::onTouchCancelled(nest::Touch* touch, nest::Event*) {
    if (!dragEnabled) return;
    if (delegate_) delegate_->DragSpriteTouchCancel(touch, this);
}

void DragSprite::DragSpriteIdentity(bool animated) {
    // With going home switched off nothing happens at all: the delegate gets no
    // DragSpriteIdentityEnd either.
    if (!identityEnabled) return;
    if (animated) {
        // The lock also silences a touch already under way: until the move is over, its moves, end
        // or cancel do not reach the delegate.
        dragEnabled = false;
        followTouch = false;
        // The sequence runs the call-back after the move, so the delegate hears of the return when
        // the sprite is at home and can be dragged again.
        runAction(nest::Sequence::create({nest::EaseBackOut::create(nest::MoveTo::create(0.5f, identityPos)),
                                          nest::CallFunc::create([this] {
                                              dragEnabled = true;
                                              if (delegate_) delegate_->DragSpriteIdentityEnd(this);
                                          })}));
        return;
    }
    // A finger still down must not pull the sprite away from home again. Its lifting is still
    // reported, since onTouchEnded does not look at this flag.
    followTouch = false;
    // A home of (0, 0) means no home has been given: stay in place.
    if (identityPos != nest::Vec2(0, 0)) setPosition(identityPos);
    if (delegate_) delegate_->DragSpriteIdentityEnd(this);
}

void DragSprite::applicationDidEnterBackground(nest::Ref*) { DragSpriteIdentity(false); }

void DragSprite::interstitialDidShow(nest::Ref*) { DragSpriteIdentity(false); }
