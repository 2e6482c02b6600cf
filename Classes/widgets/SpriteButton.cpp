// Press, move, release and cancel of the sprite button.
#include "widgets/SpriteButton.h"

#include "nest/base/Create.h"
#include "nest/input/EventDispatcher.h"
#include "nest/runtime/Director.h"

using nest::Color3B;

// Builds the button and registers its touch listener through init; a null or unloadable picture
// makes init return false.
SpriteButton* SpriteButton::create(const char* image, Callback callback, bool swallow, bool greyOnPress) {
    auto* button = new SpriteButton();
    return nest::autoreleaseIfInitialised(button, button->init(image, std::move(callback), swallow, greyOnPress));
}

bool SpriteButton::init(const char* image, Callback callback, bool swallow, bool greyOnPress) {
    if (!image || !initWithFile(image)) return false;
    greyOnPress_ = greyOnPress;
    listener_ = nest::EventListenerTouchOneByOne::create();
    // With swallow set, a touch the button claims is kept from listeners behind it; without it,
    // they can react to the same touch.
    listener_->setSwallowTouches(swallow);
    listener_->onTouchBegan = [this](nest::Touch* t, nest::Event* e) { return onBtnTouchBegan(t, e); };
    listener_->onTouchMoved = [this](nest::Touch* t, nest::Event* e) { onBtnTouchMove(t, e); };
    listener_->onTouchEnded = [this](nest::Touch* t, nest::Event* e) { onBtnTouchEnd(t, e); };
    listener_->onTouchCancelled = [this](nest::Touch* t, nest::Event* e) { onBtnTouchCancel(t, e); };
    nest::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_.get(), this);
    callback_ = std::move(callback);
    return true;
}

// Unlike setEnable, this also changes the tint: white leaves the picture's own colours, grey shows
// the button as off.
void SpriteButton::setEnableWithSelectStatus(bool enabled) {
    enabled_ = enabled;
    setColor(enabled ? Color3B::white() : Color3B::pressedGrey());
}

void SpriteButton::onExit() { Sprite::onExit(); }

bool SpriteButton::isInside(nest::Touch* touch) const {
    // Working in the button's own space keeps the test right when the button is moved or scaled.
    nest::Vec2 p = convertTouchToNodeSpace(touch);
    return nest::Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(p);
}

bool SpriteButton::onBtnTouchBegan(nest::Touch* touch, nest::Event*) {
    if (!enabled_ || !isInside(touch)) return false;
    if (greyOnPress_) setColor(Color3B::pressedGrey());
    return true;
}

void SpriteButton::onBtnTouchMove(nest::Touch* touch, nest::Event*) {
    // Sliding off clears the pressed look. Sliding back does not bring it back, yet a lift inside
    // still calls back.
    if (!isInside(touch)) setColor(Color3B::white());
}

void SpriteButton::onBtnTouchEnd(nest::Touch* touch, nest::Event*) {
    // The tint is reset before the callback, so a callback that disables the button with the grey
    // look has the last word.
    setColor(Color3B::white());
    if (isInside(touch) && callback_) {
        // The callback may remove this button; keep it alive until it returns.
        nest::RefPtr<SpriteButton> self(this);
        // Calling a local copy keeps the running function intact even if callback_ is replaced
        // meanwhile.
        auto callback = callback_;
        callback(this);
    }
}

void SpriteButton::onBtnTouchCancel(nest::Touch* touch, nest::Event* event) { onBtnTouchEnd(touch, event); }
