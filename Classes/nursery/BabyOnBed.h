// The nursery's baby lying in its cot: head and body that can be tapped, the diaper that soils
// and is pulled off into the scene's hand, the stain that is wiped, the fresh diaper folded shut
// with three taps, the nap under a blanket, drinking with five hearts, crying, blinking, and the
// cot rocked by the device's tilt until the baby sleeps.
#pragma once

#include <functional>
#include <string>

#include "nest/base/RefPtr.h"
#include "nest/input/EventListener.h"
#include "nest/input/Events.h"
#include "nest/scene/Sprite.h"
#include "widgets/DragSpriteDelegate.h"

namespace nest {
class Animation;
class Ref;
} // namespace nest
class DragSprite;
class SpriteButton;

class BabyOnBed : public nest::Sprite, public DragSpriteDelegate {
public:
    static constexpr int kHeartBarTag = 1023;
    static constexpr int kRockPromptTag = 105;
    static constexpr int kHeldDiaperTag = 5556;
    static constexpr int kBannerTag = 506;
    static constexpr int kCelebrationZ = 82;
    static constexpr int kSwingsToSleep = 30;

    static BabyOnBed* create(bool isBoy);
    virtual bool init(bool isBoy);

    void BabyIn();
    void babyGoDirty(float elapsed);
    void callReadtToEat(float elapsed);
    void beginCryAction(float elapsed);
    void beginCloseEyeAction();
    void beginSleepAction();
    void ShowStarsAnimated();
    void StopStarsAction();
    void showBedding();
    void doCleanShitAnimation();
    void addNewDiaper();
    int getDiaperCount() const { return diaperCount; }
    // The stain's box in the cot's coordinates, or the zero rectangle once it is wiped away.
    nest::Rect getDirtyRect() const;
    nest::Rect getButtockRect() const { return bottomRect; }
    void setBabyEnable(bool enabled);
    void babyTouched(nest::Ref* sender);
    void AccelerationCallback(nest::Acceleration* acceleration, nest::Event* event);
    void showWellDone();
    void _createQiqiu();

    void DragSpriteTouchBegin(nest::Touch* touch, nest::Node* sprite) override;
    void DragSpriteTouchMove(nest::Touch*, nest::Node*) override {}
    void DragSpriteTouchEnd(nest::Touch* touch, nest::Node* sprite) override;
    void DragSpriteTouchCancel(nest::Touch*, nest::Node*) override {}
    // Sent home by the app going to the background (or an advertisement) while lifted into
    // the room: home is in the cot.
    void DragSpriteIdentityEnd(nest::Node* sprite) override;

    // The room is being left: the swing, the drink, the crying and every timer stop at once.
    void onExitTransitionDidStart() override;
    void onExit() override;
    const char* getDescription() const override { return "BabyOnBed"; }

    int getRockCount() const { return rockCount; }
    SpriteButton* getHead() const { return head; }
    SpriteButton* getBody() const { return body; }
    DragSprite* getDiaper() const { return diaper.get(); }
    nest::Sprite* getNewDiaper() const { return newDiaper; }
    nest::Sprite* getBlanket() const { return blanket; }

    bool dirtyDiaperOn = true;
    bool bottomCleaned = false;
    bool newDiaperOn = false;
    bool crying = false;
    bool hasDrunk = false;

    std::function<void()> dirtyCallback;
    std::function<void(BabyOnBed*)> diaperTakenCallback;
    std::function<void()> readyToEatCallback;
    std::function<void(BabyOnBed*)> drinkEndCallback;

protected:
    using nest::Sprite::init;
    BabyOnBed() = default;

    // "baby<mother>_<gender>_<suffix>", the face pictures of this baby.
    std::string facePicture(const char* suffix) const;
    nest::Animation* faceAnimation(std::initializer_list<const char*> suffixes, float delay, unsigned loops) const;
    void stopCrySound();
    void stopDrinkSound();
    // Back into the cot, at once and without animation.
    void putDiaperBack();
    void countSwing();
    void quieten();

    std::string genderName;
    SpriteButton* head = nullptr;  // child of the figure
    SpriteButton* body = nullptr;  // child of the figure
    nest::RefPtr<DragSprite> diaper; // kept alive while it lies in the scene or in the hand
    nest::Sprite* diaperStain = nullptr; // child of the diaper
    nest::Sprite* bottomStain = nullptr; // child of the figure until wiped away
    nest::Rect bottomRect;
    nest::Sprite* newDiaper = nullptr;   // child of the figure
    nest::Sprite* blanket = nullptr;     // child of the figure
    nest::Sprite* heartBar = nullptr;    // child of the figure while drinking
    nest::RefPtr<nest::EventListenerAcceleration> accelerationListener;
    int diaperCount = 1;
    int rockCount = 0;
    bool wellDoneShown = false;
    unsigned crySoundId = 0;
    unsigned drinkSoundId = 0;
};
