// The game's touch button: a picture that calls back when a finger is lifted on it. It can be
// switched off, and can show its off state (or a held press) as a grey tint.
#pragma once

#include <functional>

#include "nest/base/RefPtr.h"
#include "nest/input/EventListener.h"
#include "nest/scene/Sprite.h"

class SpriteButton : public nest::Sprite {
public:
    using Callback = std::function<void(nest::Ref*)>;

    static SpriteButton* create(const char* image, Callback callback, bool swallow, bool greyOnPress);
    virtual bool init(const char* image, Callback callback, bool swallow, bool greyOnPress);

    void setEnable(bool enabled) { enabled_ = enabled; }
    // Enables with the picture as drawn, or disables with the grey look.
    void setEnableWithSelectStatus(bool enabled);
    bool isEnable() const { return enabled_; }

    void onExit() override;
    const char* getDescription() const override { return "SpriteButton"; }

protected:
    using nest::Sprite::init; // the plain overloads stay reachable for subclasses, and unhidden
    SpriteButton() = default;
    bool onBtnTouchBegan(nest::Touch* touch, nest::Event* event);
    void onBtnTouchMove(nest::Touch* touch, nest::Event* event);
    void onBtnTouchEnd(nest::Touch* touch, nest::Event* event);
    void onBtnTouchCancel(nest::Touch* touch, nest::Event* event);
    // The whole content rectangle counts, transparent corners too.
    bool isInside(nest::Touch* touch) const;

    Callback callback_;
    nest::RefPtr<nest::EventListenerTouchOneByOne> listener_;
    bool greyOnPress_ = false;
    bool enabled_ = true;
};
