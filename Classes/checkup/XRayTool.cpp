// The x-ray plate, its window, the hint hop and the announcement.
#include "checkup/XRayTool.h"

#include "basics/VisibleRect.h"
#include "game/GameController.h"
#include "nest/actions/CompositeActions.h"
#include "nest/actions/EaseActions.h"
#include "nest/actions/InstantActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/audio/AudioEngine.h"
#include "nest/base/Create.h"
#include "nest/input/Touch.h"
#include "nest/scene/Layer.h"
#include "nest/ui/ClippingNode.h"
#include "widgets/Celebration.h"
#include "widgets/DragSprite.h"

namespace {
// The belly, in the tool's own coordinates; the plate's centre must land in it.
const nest::Rect kRevealSpot(-290, 320, 30, 30);
} // namespace

XRayTool* XRayTool::create() {
    auto* tool = new XRayTool();
    return nest::autoreleaseIfInitialised(tool, tool->init());
}

bool XRayTool::init() {
    if (!initWithFile("x_ray_1.png")) return false;
    plate = DragSprite::create("x_ray_2.png");
    backing = nest::Sprite::create("x_ray_3.png");
    mask = nest::Sprite::create("baby_mask.png");
    GameController* game = GameController::getInstance();
    // Only the number of babies picks this picture; their genders matter later, for the word in
    // reveal().
    nest::Sprite* babies = nest::Sprite::create(game->isTwins ? "test_model_twins.png" : "test_model_single.png");
    if (!plate || !backing || !mask || !babies) return false;

    plate->setPosition(kPlateX, kPlateY);
    // Home is the starting place, so a plate sent back covers its backing again.
    plate->setIdentityPos(nest::Vec2(kPlateX, kPlateY));
    plate->setDragSpriteDelegate(this);
    backing->setPosition(plate->getPosition());
    mask->setPosition(kMaskX, kMaskY);
    // The mask is the stencil and the babies are the content, so moving the mask slides the lens
    // while the babies stay still. Its position is relative to the window, not to the tool.
    window = nest::ClippingNode::create(mask);
    window->setInverted(false);
    window->setAlphaThreshold(0);
    window->setPosition(180, 546);
    babies->setPosition(0, 0);
    window->addChild(babies);
    // The lens shows the babies only on the viewer's film, never over the wall beside it.
    auto* filmShape = nest::LayerColor::create(nest::Color4B(255, 255, 255, 255), kFilm.size.width, kFilm.size.height);
    filmShape->setPosition(kFilm.origin);
    film = nest::ClippingNode::create(filmShape);
    film->addChild(window);

    // The film lies between the backing and the plate. It clips the window, which clips the
    // babies, so they show only where the lens and the film overlap.
    addChild(plate, 3);
    addChild(backing, 1);
    addChild(film, 2);
    showToolAction();
    return true;
}

void XRayTool::onExit() {
    // Closing the tool in mid-drag would otherwise leave the looping sound running.
    nest::AudioEngine::getInstance().stopEffectAndClear(xraySoundId);
    Sprite::onExit();
}

void XRayTool::showToolAction() {
    // Two hops of height 10 with no net movement take 1 s, and a 1 s rest follows, so the hint
    // repeats every 2 s until the plate is touched. The flag is read only at the end of a round.
    backing->runAction(nest::Sequence::create({nest::JumpBy::create(1.0f, nest::Vec2(0, 0), 10, 2),
                                               nest::DelayTime::create(1.0f), nest::CallFunc::create([this] {
                                                   if (!plateTouched) showToolAction();
                                               })}));
}

// The balloons go to the parent rather than the tool, so closing the tool doesn't take them away.
void XRayTool::_createQiqiu() { Celebration::launchBalloons(getParent(), 12); }

std::string XRayTool::wordPictureFor(bool isTwins, int firstBabyGender, int secondBabyGender) {
    // Odd means a boy and even a girl. Comparing with 0 rather than 1 also holds for negative odd
    // numbers, where the remainder is -1.
    bool firstBoy = firstBabyGender % 2 != 0;
    if (!isTwins) return firstBoy ? "word_boy.png" : "word_girl.png";
    bool secondBoy = secondBabyGender % 2 != 0;
    if (firstBoy && secondBoy) return "word_twins_boy.png";
    if (!firstBoy && !secondBoy) return "word_twins_girl.png";
    // What remains is one of each, in either order.
    return "word_boy_and_girl.png";
}

void XRayTool::DragSpriteTouchBegin(nest::Touch*, nest::Node*) {
    plateTouched = true;
    // A second finger on the plate must not leave the first loop running without a handle.
    nest::AudioEngine::getInstance().stopEffectAndClear(xraySoundId);
    xraySoundId = nest::AudioEngine::getInstance().playEffect("x-ray.mp3", true);
}

void XRayTool::DragSpriteTouchMove(nest::Touch* touch, nest::Node*) {
    // The mask lives in the window's coordinates, so it follows the finger's step instead of
    // copying the plate's position as the backing does.
    mask->setPosition(mask->getPosition() + touch->getDelta());
    backing->setPosition(plate->getPosition());
    // The spot spans x -290 to -260 and y 320 to 350, so a plate at (-275, 335) triggers it. The
    // flag allows one announcement for each opening of the tool, however often the plate crosses
    // the spot.
    if (!revealed && kRevealSpot.containsPoint(plate->getPosition())) reveal();
}

void XRayTool::reveal() {
    GameController* game = GameController::getInstance();
    std::string picture = wordPictureFor(game->isTwins, game->firstBabyGender, game->secondBabyGender);
    revealed = true;
    // The word belongs to the room, so it can finish its 4.5 s even if the tool is closed
    // meanwhile.
    nest::Node* room = getParent();
    nest::Sprite* word = nest::Sprite::create(picture);
    if (word && room) {
        nest::Vec2 centre = VisibleRect::getDesignCeneter();
        VisibleRect::setPosition(word, centre.x, centre.y);
        room->addChild(word, 100);
        // Keeps the word invisible through the one-second delay before it fades in.
        word->setOpacity(0);
    }
    nest::AudioEngine::getInstance().playEffect("female_lark_wonderful.mp3");
    if (word && room) {
        word->runAction(nest::Sequence::create(
            {nest::DelayTime::create(1.0f), nest::FadeIn::create(0.5f), nest::DelayTime::create(2.0f),
             nest::EaseIn::create(nest::MoveBy::create(1.0f, nest::Vec2(0, -500)), 5), nest::RemoveSelf::create()}));
    }
    _createQiqiu();
}

void XRayTool::DragSpriteTouchEnd(nest::Touch*, nest::Node*) {
    nest::AudioEngine::getInstance().stopEffectAndClear(xraySoundId);
    // The plate is sent home first because the backing then copies its position.
    plate->DragSpriteIdentity(false);
    backing->setPosition(plate->getPosition());
    // A fixed home position, rather than undoing the steps, keeps the lens from drifting over many
    // drags.
    mask->setPosition(kMaskX, kMaskY);
}

void XRayTool::DragSpriteTouchCancel(nest::Touch* touch, nest::Node* sprite) { DragSpriteTouchEnd(touch, sprite); }

// Sent home (a lifted finger, the background, a break): the loop stops and the backing and the
// window's lens go home with the plate.
void XRayTool::DragSpriteIdentityEnd(nest::Node*) {
    nest::AudioEngine::getInstance().stopEffectAndClear(xraySoundId);
    backing->setPosition(plate->getPosition());
    mask->setPosition(kMaskX, kMaskY);
}
