// The x-ray: the player drags a plate over the mother; a window travelling with it shows the
// baby or the twins inside her, and the first arrival on the belly announces what is coming
// (boy, girl, twin boys, twin girls, or a boy and a girl) with a voice, words and balloons.
#pragma once

#include <string>

#include "nest/scene/Sprite.h"
#include "widgets/DragSpriteDelegate.h"

namespace nest {
class ClippingNode;
}
class DragSprite;

class XRayTool : public nest::Sprite, public DragSpriteDelegate {
public:
    static XRayTool* create();
    bool init() override;
    // A plate still held when the tool is closed never hears its touch end: silence it here.
    void onExit() override;

    // The backing hops twice, waits, and hops again until the plate is first touched.
    void showToolAction();
    // Balloons into the tool's parent, the checkup room, at drawing order 12.
    void _createQiqiu();

    void DragSpriteTouchBegin(nest::Touch* touch, nest::Node* sprite) override;
    void DragSpriteTouchMove(nest::Touch* touch, nest::Node* sprite) override;
    void DragSpriteTouchEnd(nest::Touch* touch, nest::Node* sprite) override;
    void DragSpriteTouchCancel(nest::Touch* touch, nest::Node* sprite) override;
    void DragSpriteIdentityEnd(nest::Node* sprite) override;

    // The word picture for the family drawn at the mother choice.
    static std::string wordPictureFor(bool isTwins, int firstBabyGender, int secondBabyGender);

    DragSprite* getPlate() const { return plate; }
    nest::Sprite* getBacking() const { return backing; }
    nest::Sprite* getMask() const { return mask; }
    nest::ClippingNode* getWindow() const { return window; }
    const char* getDescription() const override { return "XRayTool"; }

    static constexpr float kPlateX = 90, kPlateY = 230;
    static constexpr float kMaskX = 370, kMaskY = -130;
    // The viewer's film in the tool's own coordinates (the lens is clipped to it).
    static constexpr nest::Rect kFilm{82, 418, 204, 204};
    nest::ClippingNode* getFilm() const { return film; }

protected:
    XRayTool() = default;
    void reveal();

    DragSprite* plate = nullptr;          // child
    nest::Sprite* backing = nullptr;      // child
    nest::ClippingNode* film = nullptr;   // child: clips the window to the film
    nest::ClippingNode* window = nullptr; // child of the film
    nest::Sprite* mask = nullptr;         // the window's stencil
    bool revealed = false;
    unsigned xraySoundId = 0;
    bool plateTouched = false;
};
