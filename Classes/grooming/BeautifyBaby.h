// The baby on the sofa in the grooming room: tousled hair, a rash on the face and one on the
// body, and a runny nose drawn over the baby. Every rub the room reports fades a blemish a
// little; a faint one vanishes with a sparkle. The baby blinks on its own, smiles when given
// its teddy bear, and tells its owner when the face, the body and the nose are all well.
#pragma once

#include <functional>
#include <string>

#include "nest/scene/Sprite.h"

class BeautifyBaby : public nest::Sprite {
public:
    // Every rub lowers a blemish's opacity by this much; at kGoneOpacity or less it is gone,
    // so the 123rd rub of a blemish removes it.
    static constexpr int kFadePerRub = 2;
    static constexpr int kGoneOpacity = 9;

    static BeautifyBaby* create(bool isBoy);
    virtual bool init(bool isBoy);

    // Starts the endless blink on the head; a timer callback whose argument is not used.
    void beginCloseEyeAnimation(float);

    // One rub on the face rash, the body rash, the nose and the hair. A blemish already gone
    // stays gone.
    void dismissPimple();
    void dismissMiliaria();
    void cleanSnot();
    void combingHair();

    bool getIsPimpleCleaned() const { return isPimpleCleaned; }
    bool getIsMiliariaCleaned() const { return isMiliariaCleaned; }
    bool getIsSnotCleaned() const { return isSnotCleaned; }
    bool getIsHairCombed() const { return isHairCombed; }
    // The face, the body and the nose are well; combed hair and the bear do not count.
    bool getIsBabyCleaned() const { return isPimpleCleaned && isMiliariaCleaned && isSnotCleaned; }

    // The head's and the body's bounding boxes, in the figure's own space.
    nest::Rect getHeadRect() const;
    nest::Rect getBodyRect() const;
    // Where the runny nose is, in world space.
    nest::Vec2 getSnotPosition() const;

    // Gives the baby its bear: a smile, a giggle and a little bounce. Once only.
    void showBear();
    void showSucceedAnimate();
    // The sparkle of a finished treatment, in the middle of the figure.
    void showParticles();

    // Written by the owner; called each time a treatment or the bear completes while the
    // baby counts as clean.
    std::function<void()> cleanedCallback;

    nest::Sprite* getHead() const { return head; }
    nest::Sprite* getBody() const { return body; }
    nest::Sprite* getMessyHair() const { return messyHair; }
    nest::Sprite* getFaceEczema() const { return faceEczema; }
    nest::Sprite* getBodyEczema() const { return bodyEczema; }
    nest::Sprite* getSnot() const { return snot; }
    nest::Sprite* getBear() const { return bear; }

    const char* getDescription() const override { return "BeautifyBaby"; }

protected:
    using nest::Sprite::init;
    BeautifyBaby() = default;

    std::string pictureNamed(const char* suffix) const;
    // Lowers the blemish by one rub; true when this rub made it vanish.
    bool rub(nest::Sprite* blemish, bool& gone);
    void treatmentDone();

    // Children of the figure.
    nest::Sprite* head = nullptr;
    nest::Sprite* body = nullptr;
    nest::Sprite* messyHair = nullptr;
    nest::Sprite* faceEczema = nullptr;
    nest::Sprite* bodyEczema = nullptr;
    nest::Sprite* snot = nullptr;
    nest::Sprite* bear = nullptr;

    bool isPimpleCleaned = false;
    bool isMiliariaCleaned = false;
    bool isSnotCleaned = false;
    bool isHairCombed = false;
    bool isBoy = false;
    std::string genderName;
};
