// The baby in the bathtub: the tub picture with the water behind the baby, the body and the
// head inside it. The head blinks on its own, laughs when the baby is touched and puffs its
// cheeks while the bath's hair dryer blows on it; the bath scene drives everything else.
#pragma once

#include <string>
#include <vector>

#include "nest/base/RefPtr.h"
#include "nest/input/EventListener.h"
#include "nest/scene/Sprite.h"

class BabyShowerModel : public nest::Sprite {
public:
    static BabyShowerModel* create(bool isBoy);
    virtual bool init(bool isBoy);
    virtual bool onTouchBegan(nest::Touch* touch, nest::Event* event);

    // The endless blink: eyes shut for 0.3 s every 2.6 s, the first time after 2 s.
    void startHeadAniamtion();
    // Cheeks puffed while the dryer blows; calling it again while puffing changes nothing.
    void beginBlowerAnimation();
    void endBlowerAnimation();

    nest::Sprite* getHead() const { return head; }
    nest::Sprite* getBody() const { return body; }
    bool isBlowingNow() const { return isBlowing; }
    bool isReacting() const { return isHeadBusy; }
    // The faces shown only when the baby is touched or dried, for the room to load them ahead.
    std::vector<std::string> laterPictures() const;

    const char* getDescription() const override { return "BabyShowerModel"; }

protected:
    using nest::Sprite::init;
    BabyShowerModel() = default;

    // "shower_baby<mother>_<gender>_<suffix>" and the like, from the play-through state.
    std::string picture(const char* pattern) const;
    // Stops whatever the head shows; a touch reaction cut short this way is over too.
    void stopHead();

    std::string genderName;
    bool isBoy = false;
    nest::Sprite* head = nullptr;       // children of the figure
    nest::Sprite* body = nullptr;
    nest::Sprite* waterUnder = nullptr;
    nest::RefPtr<nest::EventListenerTouchOneByOne> listener_;
    bool isBlowing = false;
    bool isHeadBusy = false;
};
