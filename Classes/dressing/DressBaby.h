// The baby of the dressing room and of the twin choice: it stands in its underwear and blinks,
// reports a tap on its body or head, shows a pulsing ring where a garment goes while one is being
// dragged, and puts on its own top, trousers and socks.
#pragma once

#include <functional>

#include "nest/base/RefPtr.h"
#include "nest/input/EventListener.h"
#include "nest/scene/Sprite.h"

namespace nest {
class Event;
class Touch;
} // namespace nest

class DressBaby : public nest::Sprite {
public:
    // Where the head and the worn garments sit in the baby's own space (origin at the body
    // picture's lower left corner).
    static constexpr float kHeadX = 178, kHeadY = 420;
    static constexpr float kBottomX = 170, kBottomY = 118;
    static constexpr float kSocksX = 171, kSocksY = 43;
    static constexpr float kTopX = 171, kTopY = 221;

    static DressBaby* create(bool isBoy);
    virtual bool init(bool isBoy);

    // Filled in by the owner right after creation; called with the baby and its gender on a tap.
    std::function<void(DressBaby*, bool)> babyChoosedCallback;

    void setEnable(bool enable) { isEnabled = enable; }
    // The body's box (in its parent) or the head's box holds that screen point, and the baby
    // listens.
    bool isTouchedAt(const nest::Vec2& location) const;
    bool isEnable() const { return isEnabled; }
    bool getIsBoy() const { return isBoy; }

    // The endless blink of the head; the argument is not used.
    void beginCloseEyeAction(float);
    bool babyTouchedCallback(nest::Touch* touch, nest::Event* event);

    // A point with a ring growing out of it, at the head's x and the height of `where`.
    void beginTipAnimation(nest::Vec2 where);
    void endTipAnimation();
    nest::Vec2 getTargetPoint() const { return targetPoint; }

    void showHat();   // the trousers (or skirt)
    void showCloth(); // the top
    void showSocks();
    bool isAllDecorateVisible() const;

    nest::Sprite* getHead() const { return head; }
    nest::Sprite* getBottomWear() const { return bottomWear; }
    nest::Sprite* getTopWear() const { return topWear; }
    nest::Sprite* getSocksWear() const { return socksWear; }
    nest::Sprite* getTipCircle() const { return tipCircle; }
    nest::Sprite* getTipPoint() const { return tipPoint; }

    const char* getDescription() const override { return "DressBaby"; }

protected:
    using nest::Sprite::init;
    DressBaby() = default;

    // Children of the baby (not owned here; cleared where the baby removes them).
    nest::Sprite* head = nullptr;
    bool isBoy = false;
    bool isEnabled = true;
    nest::RefPtr<nest::EventListenerTouchOneByOne> listener;
    nest::Sprite* tipPoint = nullptr;
    nest::Sprite* tipCircle = nullptr;
    nest::Sprite* bottomWear = nullptr;
    nest::Sprite* topWear = nullptr;
    nest::Sprite* socksWear = nullptr;
    nest::Vec2 targetPoint;
};
