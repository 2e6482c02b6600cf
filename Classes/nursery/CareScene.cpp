// The nursery's layout and its chain of tasks: the hand with the diapers and the wipe, the milk
// table, the bottles, the music player, the light switch and the rocking prompt.
#include "nursery/CareScene.h"

#include "basics/VisibleRect.h"
#include "game/EatMusicPlayer.h"
#include "game/GameController.h"
#include "game/SceneFactory.h"
#include "nest/actions/CompositeActions.h"
#include "nest/actions/EaseActions.h"
#include "nest/actions/InstantActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/audio/AudioEngine.h"
#include "nest/base/Log.h"
#include "nest/runtime/Device.h"
#include "nest/scene/Scene.h"
#include "nest/scene/Sprite.h"
#include "nursery/BabyOnBed.h"
#include "nursery/TableWithFood.h"
#include "widgets/Celebration.h"
#include "widgets/DragSprite.h"
#include "widgets/NightSky.h"
#include "widgets/SpriteButton.h"
#include "widgets/TipFinger.h"

namespace {

nest::AudioEngine& audio() { return nest::AudioEngine::getInstance(); }

// The place is in the hand's own space, so the tools travel with the hand as it slides.
const nest::Vec2 kHeldToolPlace(200, 170); // the wipe, its box and the fresh diaper, in the hand
constexpr float kHandTravel = 350;

// One cot stands in the middle at full size. The twins' two are smaller, so that at 4:3 both
// keep clear of the light switch at the left edge, of each other and of Home and Next at the
// right edge (the painted cot spans 217 of its picture to each side of its centre); the whole
// of them fits between the screen's top and bottom at every shape.
constexpr float kCotY = 350, kSingleCotX = 520, kTwinCotScale = 0.84f, kTwinCotX[2] = {292, 692};
// Each cot starts this far off its place and slides in: the single one from 520 - 1000 = -480, the
// second twin's from 692 + 1000 = 1692.
constexpr float kCotSlide = 1000; // from beside the screen
// The mouth, in a cot's own space; the bottle's teat counts as in it within this box.
const nest::Vec2 kMouth(250, 472);
// The offsets are added after the mouth has been turned into the scene's space, so these boxes do
// not shrink with the twins' cots. This one reaches 25 to each side of the mouth, 12 below it and
// 18 above.
const nest::Rect kMouthBox(-25, -12, 50, 30); // from the mouth, one baby
const nest::Rect kTwinMouthBox(-21, -7, 50, 30);

} // namespace

nest::Scene* CareScene::createScene() { return wrapInScene(create()); }

CareScene* CareScene::create() { return createLayer<CareScene>(); }

bool CareScene::init() {
    if (!GameBaseScene::init("bg_care_1.jpg")) return false;
    // Balloons rise half a second after the fade (when the title word lands): they come with
    // the scene's pictures.
    keepReady(Celebration::pictureNames());
    setBtnShowStatus(true, false, true, false);
    initData();

    nest::Sprite* plate = nest::Sprite::create("switch.png");
    lightSwitch = SpriteButton::create("switch_on.png", [this](nest::Ref* s) { closeOropenLight(s); }, true, false);
    if (plate && lightSwitch) {
        // The switch is anchored by its lower left corner at the plate's, so the two pictures
        // coincide and move and scale as one.
        lightSwitch->setAnchorPoint(nest::Vec2(0, 0));
        lightSwitch->setPosition(0, 0);
        plate->addChild(lightSwitch);
        // Twins' cots fill the room: their switch, a little smaller, hangs on the strip of wall
        // at the left edge of the screen, clear of the cots and above the milk table.
        if (GameController::getInstance()->isTwins) {
            plate->setScale(0.76f);
            VisibleRect::setPosition(plate, 39, 680, false, false, true, false);
        } else {
            // One cot: on the wall to its right, clear of its rail and of Home.
            VisibleRect::setPosition(plate, 830, 690);
        }
        // Depth 79 is below the overlay and the milk table at 81, so the switch is covered during
        // the feeding preparations.
        addChild(plate, 79);
    }
    return true;
}

void CareScene::initData() {
    hand = nest::Sprite::create("take_diaper_1.png");
    // An empty sprite stands in for a missing picture, because the hand is used later without a
    // null test.
    if (!hand) hand = nest::Sprite::create();
    // The hand waits outside the left edge; a slide of 350 brings it from -200 to 150.
    VisibleRect::setPosition(hand, -200, 300, false, false, true, false);
    addChild(hand, 50);

    titleWord = nest::Sprite::create("word.png");
    if (!titleWord) titleWord = nest::Sprite::create();
    VisibleRect::setPosition(titleWord, 512, 900);
    addChild(titleWord, 80);
    // The title drops from 900 to 660, and the cots are created when it has landed.
    titleWord->runAction(nest::Sequence::create({nest::EaseBounceOut::create(nest::MoveBy::create(1.5f, nest::Vec2(0, -240))),
                                                 nest::CallFunc::create([this] {
                                                     loadUserInterface();
                                                     _createQiqiu();
                                                 })}));
}

void CareScene::loadUserInterface() {
    GameController* game = GameController::getInstance();
    // The babies drive the room through these four callbacks: soiled brings the hand, a diaper
    // dropped in it sends the hand away, the end of the nap brings the milk table, and an emptied
    // bottle leads on to the music. They are connected before BabyIn starts the baby's timers.
    auto connect = [this](BabyOnBed* figure) {
        figure->dirtyCallback = [this] { handIn(); };
        figure->diaperTakenCallback = [this](BabyOnBed* b) { handOut(b); };
        figure->readyToEatCallback = [this] { readyToEat(); };
        figure->drinkEndCallback = [this](BabyOnBed* b) { BabyDrinkEnd(b); };
    };
    baby = BabyOnBed::create(game->firstBabyGender != 0);
    if (!baby) return;
    connect(baby);
    const bool twins = game->isTwins;
    // The first cot comes from the left and the second twin's from the right, so they do not
    // cross.
    VisibleRect::setPosition(baby, (twins ? kTwinCotX[0] : kSingleCotX) - kCotSlide, kCotY);
    if (twins) baby->setScale(kTwinCotScale);
    addChild(baby, 0);

    if (game->isTwins) {
        secondBaby = BabyOnBed::create(game->secondBabyGender != 0);
        if (secondBaby) {
            connect(secondBaby);
            VisibleRect::setPosition(secondBaby, kTwinCotX[1] + kCotSlide, kCotY);
            secondBaby->setScale(kTwinCotScale);
            addChild(secondBaby, 0);
            secondBaby->runAction(
                nest::Sequence::create({nest::EaseBounceOut::create(nest::MoveBy::create(2.0f, nest::Vec2(-kCotSlide, 0))),
                                        nest::CallFunc::create([this] { secondBaby->BabyIn(); })}));
        }
    }
    // BabyIn waits for the cot to land, and the soiling timer starts from there.
    baby->runAction(nest::Sequence::create({nest::EaseBounceOut::create(nest::MoveBy::create(2.0f, nest::Vec2(kCotSlide, 0))),
                                            nest::CallFunc::create([this] {
                                                baby->BabyIn();
                                                titleWord->runAction(nest::Sequence::create(
                                                    {nest::FadeOut::create(1.0f), nest::RemoveSelf::create()}));
                                                // The sprite removes itself after its fade, so the
                                                // pointer is dropped now and cannot be used
                                                // afterwards.
                                                titleWord = nullptr;
                                            })}));
}

void CareScene::_createQiqiu() { Celebration::launchBalloons(this, 0); }

// ------------------------------------------------------------------ the hand

void CareScene::handIn() {
    // Twins can both report a soiled diaper at nearly the same time. Without this guard the second
    // report would add another 350 to the hand's travel while it is still sliding in.
    if (hand->getActionByTag(kHandSlideTag)) return;
    auto* slide = nest::Sequence::create({nest::MoveBy::create(1.0f, nest::Vec2(kHandTravel, 0)), nest::CallFunc::create([this] {
                                              // The wipe and the fresh diaper are handed over
                                              // locked and become draggable when the hand has
                                              // arrived. A dropped diaper lying in it stays
                                              // locked.
                                              for (nest::Node* child : hand->getChildren())
                                                  if (auto* tool = dynamic_cast<DragSprite*>(child))
                                                      if (child->getTag() != BabyOnBed::kHeldDiaperTag) tool->dragEnabled = true;
                                              if (leaveWhenIn) {
                                                  // A diaper was dropped in while the hand came in.
                                                  leaveWhenIn = false;
                                                  BabyOnBed* with = leaveWith;
                                                  leaveWith = nullptr;
                                                  // The slide still counts as running while its last
                                                  // step executes, so a direct handOut would see the
                                                  // tag and postpone itself again. The zero delay
                                                  // moves the call to a later timer tick.
                                                  scheduleOnce([this, with](float) { handOut(with); }, 0, "handOutAfterEntrance");
                                              }
                                          })});
    slide->setTag(kHandSlideTag);
    hand->runAction(slide);
}

// The hand slides out, is emptied, and then the next task is chosen from what the babies still
// need. The figure is the baby whose diaper was just taken, or null after wiping or laying a fresh
// diaper. A call while the hand is coming in is remembered and carried out on arrival.
void CareScene::handOut(BabyOnBed* figure) {
    if (hand->getActionByTag(kHandSlideTag)) {
        leaveWhenIn = true;
        leaveWith = figure;
        return;
    }
    // No diaper may be pulled off while the hand that should receive it is leaving.
    for (BabyOnBed* b : {baby, secondBaby})
        if (b) b->setBabyEnable(false);
    hand->runAction(nest::Sequence::create({nest::MoveBy::create(1.0f, nest::Vec2(-kHandTravel, 0)), nest::CallFunc::create([this, figure] {
                                                // Emptying the hand lets go of the tools, so the
                                                // three pointers to them must be cleared in the same
                                                // step.
                                                hand->removeAllChildren();
                                                wipe = nullptr;
                                                wipeBox = nullptr;
                                                freshDiaper = nullptr;
                                                if (figure) figure->dirtyDiaperOn = false;
                                                // With one baby the order is wipe, then fresh
                                                // diaper. Once both are done neither branch applies
                                                // and the hand stays outside.
                                                if (!isTwins()) {
                                                    if (!baby->bottomCleaned) giveWipeKit();
                                                    else if (!baby->newDiaperOn) giveFreshDiaper();
                                                } else {
                                                    const bool dirty1 = baby->dirtyDiaperOn, dirty2 = secondBaby->dirtyDiaperOn;
                                                    // With one diaper off and one still on, the hand
                                                    // returns empty for the other. Fresh diapers are
                                                    // given one at a time: laid 0 brings the first, laid
                                                    // 1 the second, and laid 2 ends the chain.
                                                    const int laid = int(baby->newDiaperOn) + int(secondBaby->newDiaperOn);
                                                    if (dirty1 != dirty2) handIn();
                                                    else if (!dirty1 && !dirty2 && !secondBaby->bottomCleaned) giveWipeKit();
                                                    else if (baby->bottomCleaned && secondBaby->bottomCleaned && laid < 2)
                                                        giveFreshDiaper();
                                                }
                                                for (BabyOnBed* b : {baby, secondBaby})
                                                    if (b) b->setBabyEnable(true);
                                            })}));
}

void CareScene::giveWipeKit() {
    wipe = DragSprite::create("paper.png");
    wipeBox = nest::Sprite::create("paper_box.png");
    if (wipe) {
        wipe->setDragSpriteDelegate(this);
        wipe->dragEnabled = false;
        wipe->setTag(kWipeTag);
        wipe->setPosition(kHeldToolPlace);
        wipe->setIdentityPos(kHeldToolPlace);
        hand->addChild(wipe, 0);
    }
    if (wipeBox) {
        wipeBox->setPosition(kHeldToolPlace);
        // The box has to cover the waiting wipe. With one baby both have depth 0 and the box,
        // added later, lies on top; with twins depth 5 does it.
        hand->addChild(wipeBox, isTwins() ? 5 : 0);
    }
    handIn();
}

void CareScene::giveFreshDiaper() {
    freshDiaper = DragSprite::create("take_diaper_2.png");
    if (freshDiaper) {
        freshDiaper->setDragSpriteDelegate(this);
        freshDiaper->setPosition(kHeldToolPlace);
        freshDiaper->dragEnabled = false;
        freshDiaper->setTag(kFreshDiaperTag);
        freshDiaper->setIdentityPos(kHeldToolPlace);
        hand->addChild(freshDiaper);
    }
    handIn();
}

// ------------------------------------------------------------------ wiping and the fresh diaper

nest::Vec2 CareScene::inBaby(nest::Node* tool, BabyOnBed* figure) const {
    // Going through world space allows for the sliding hand, the cot's place and the smaller scale
    // of the twins' cots.
    return figure->convertToNodeSpace(tool->getParent()->convertToWorldSpace(tool->getPosition()));
}

bool CareScene::wipeHits(BabyOnBed* figure) const {
    if (!figure || !wipe) return false;
    nest::Rect dirty = figure->getDirtyRect();
    // A bottom already wiped gives a zero rectangle, which the width test rejects.
    return dirty.size.width > 0 && dirty.containsPoint(inBaby(wipe, figure));
}

bool CareScene::freshDiaperFits(BabyOnBed* figure) const {
    // A baby that already wears a fresh diaper is left out, so the second diaper can land only on
    // the other twin.
    return figure && freshDiaper && !figure->newDiaperOn && figure->getButtockRect().containsPoint(inBaby(freshDiaper, figure));
}

void CareScene::DragSpriteTouchBegin(nest::Touch*, nest::Node* sprite) {
    // A lifted wipe goes to depth 10, above its box, which lies at 0 or 5.
    if (sprite == wipe && wipe) hand->reorderChild(wipe, 10);
}

// The wipe and the fresh diaper act as soon as they reach their goal, by treating the move as a
// release. The bottles are followed on each move, because drinking lasts just as long as the teat
// stays at the mouth.
void CareScene::DragSpriteTouchMove(nest::Touch* touch, nest::Node* sprite) {
    switch (sprite->getTag()) {
    case kWipeTag:
        if (wipeHits(baby) || wipeHits(secondBaby)) DragSpriteTouchEnd(touch, sprite);
        break;
    case kFreshDiaperTag:
        if (freshDiaperFits(baby) || freshDiaperFits(secondBaby)) DragSpriteTouchEnd(touch, sprite);
        break;
    case kBottleTag:
    case kSecondBottleTag:
        feedMove(static_cast<DragSprite*>(sprite));
        break;
    default:
        break;
    }
}

void CareScene::DragSpriteTouchEnd(nest::Touch*, nest::Node* sprite) {
    switch (sprite->getTag()) {
    case kWipeTag: {
        if (!wipe || sprite != wipe) return;
        hand->reorderChild(wipe, 0);
        for (BabyOnBed* figure : {baby, secondBaby})
            if (wipeHits(figure)) rub(figure);
        // The wipe goes home whether or not it hit a baby.
        wipe->DragSpriteIdentity(false);
        break;
    }
    case kFreshDiaperTag:
        // A diaper laid during a move has already cleared the pointer, so the real release of the
        // finger that follows is ignored.
        if (sprite == freshDiaper) layFreshDiaper();
        break;
    case kBottleTag:
        // The pointer is cleared when the drink is finished, so letting go of an emptied bottle
        // does not set the sleeping baby crying.
        if (sprite != bottle) return;
        nest::logDebug("baby StopStarsAction:touch end");
        baby->StopStarsAction();
        bottle->DragSpriteIdentity(false);
        break;
    case kSecondBottleTag:
        if (sprite != secondBottle) return;
        if (secondBaby) secondBaby->StopStarsAction();
        secondBottle->DragSpriteIdentity(false);
        break;
    default:
        break;
    }
}

// The real wipe is locked and hidden while a copy in the cot's own space makes the strokes, so the
// copy has the right size and place for either baby. The wipe comes back when the strokes end.
void CareScene::rub(BabyOnBed* figure) {
    wipe->dragEnabled = false;
    wipe->setVisible(false);
    nest::Sprite* rubbing = nest::Sprite::create("paper.png");
    if (!rubbing) rubbing = nest::Sprite::create();
    rubbing->setPosition(244, 218);
    figure->addChild(rubbing, 10);
    figure->doCleanShitAnimation();
    audio().stopEffectAndClear(rubSoundId);
    rubSoundId = audio().playEffect("throw.mp3", true);
    // One stroke goes 30 left, 60 right and 30 left, ending where it began after 0.4 seconds. Five
    // of them take 2 seconds, the same time as the fading of the stain.
    auto once = nest::Sequence::create({nest::MoveBy::create(0.1f, nest::Vec2(-30, 0)), nest::MoveBy::create(0.2f, nest::Vec2(60, 0)),
                                        nest::MoveBy::create(0.1f, nest::Vec2(-30, 0))});
    rubbing->runAction(nest::Sequence::create({nest::Repeat::create(once, 5), nest::CallFunc::create([this, rubbing] {
                                                   audio().stopEffectAndClear(rubSoundId);
                                                   rubbing->removeFromParent();
                                                   // The hand may have been emptied during the strokes,
                                                   // and then there is no wipe to bring back.
                                                   if (!wipe) return;
                                                   wipe->dragEnabled = true;
                                                   wipe->setVisible(true);
                                                   wipe->setPosition(kHeldToolPlace);
                                                   hand->reorderChild(wipe, 0);
                                                   // A missing second baby counts as clean. While one
                                                   // twin is still dirty, the wipe stays in the hand,
                                                   // ready for that one.
                                                   bool allClean = baby->bottomCleaned && (!secondBaby || secondBaby->bottomCleaned);
                                                   if (allClean) {
                                                       wipe->dragEnabled = false;
                                                       handOut(nullptr);
                                                   }
                                               })}));
}

void CareScene::layFreshDiaper() {
    // If the diaper lies over both twins' places, the first baby gets it.
    BabyOnBed* target = freshDiaperFits(baby) ? baby : freshDiaperFits(secondBaby) ? secondBaby : nullptr;
    if (!target) {
        freshDiaper->DragSpriteIdentity(false);
        return;
    }
    freshDiaper->dragEnabled = false;
    // It is taken away inside its own touch handling: it lives on to the end of the frame.
    freshDiaper->retain();
    freshDiaper->autorelease();
    freshDiaper->removeFromParent();
    freshDiaper = nullptr;
    // The baby must be marked as wearing the diaper before handOut runs, since the choice at the
    // end of the slide counts the diapers laid.
    target->addNewDiaper();
    handOut(nullptr);
}

// ------------------------------------------------------------------ milk and bottles

nest::Node* CareScene::makeOverlay(int z) {
    nest::Node* overlay = NightSky::create();
    addChild(overlay, z);
    return overlay;
}

// Each baby calls this after its nap. A fully folded diaper counts 4, so twins must reach 8: at 4
// + 3 = 7 the first call returns and the second twin's call opens the table. If both were folded
// in time, the first call opens it and the guard stops the second.
void CareScene::readyToEat() {
    if (feedOverlay || milkTable) return;
    if (!isTwins() && baby->getDiaperCount() != 4) return;
    if (isTwins() && baby->getDiaperCount() + secondBaby->getDiaperCount() != 8) return;
    feedOverlay = makeOverlay(81);
    // The light cannot be switched while the milk is being prepared; MilkMixedEnd releases the
    // switch.
    switchLocked = true;
    milkTable = TableWithFood::create();
    if (!milkTable) return;
    milkTable->milkMixedCallback = [this](nest::Vec2 first, nest::Vec2 second) { MilkMixedEnd(first, second); };
    // The table shares depth 81 with the overlay and is added after it, so it lies above it.
    addChild(milkTable, 81);
}

// The table reports where it left the bottles, and draggable ones take over at those places, which
// also become their homes. A second position of (0, 0) means there is just one bottle. milkTable
// stays set, so readyToEat cannot open the table again.
void CareScene::MilkMixedEnd(nest::Vec2 first, nest::Vec2 second) {
    audio().stopAllEffects();
    switchLocked = false;
    if (feedOverlay) feedOverlay->removeFromParent();
    feedOverlay = nullptr;

    // The cots have landed: the mouths are where their cots put them.
    auto area = [this](const BabyOnBed* figure, const nest::Rect& box) {
        const nest::Vec2 at = convertToNodeSpace(figure->convertToWorldSpace(kMouth)) + box.origin;
        return nest::Rect(at.x, at.y, box.size.width, box.size.height);
    };
    mouthArea = area(baby, kMouthBox);
    bottle = DragSprite::create("feeder.png");
    if (bottle) {
        bottle->setPosition(first);
        // The first bottle is mirrored, so its teat points to the right; feedMove relies on this.
        bottle->setFlippedX(true);
        bottle->setDragSpriteDelegate(this);
        bottle->setIdentityPos(first);
        bottle->setTag(kBottleTag);
        addChild(bottle, 0);
    }
    if (second != nest::Vec2(0, 0)) {
        // The first mouth was measured with the box for one baby and is now measured again with
        // the twins' box.
        mouthArea = area(baby, kTwinMouthBox);
        if (secondBaby) secondMouthArea = area(secondBaby, kTwinMouthBox);
        secondBottle = DragSprite::create("feeder.png");
        if (secondBottle) {
            secondBottle->setPosition(second);
            secondBottle->setDragSpriteDelegate(this);
            secondBottle->setIdentityPos(second);
            secondBottle->setTag(kSecondBottleTag);
            addChild(secondBottle, 0);
        }
    }
}

// Which end of the bottle is the teat depends on the side it faces. If a bottle were 80 wide and
// 120 high and stood at (300, 400), the first one's teat would be at (340, 460) and the second
// one's at (260, 460). This runs on each move, and the baby's two methods ignore repeated calls.
void CareScene::feedMove(DragSprite* tool) {
    const nest::Size& size = tool->getContentSize();
    nest::Vec2 at = tool->getPosition();
    if (tool == bottle) {
        nest::Vec2 teat(at.x + size.width / 2, at.y + size.height / 2);
        if (mouthArea.containsPoint(teat)) {
            nest::logDebug("baby ShowStarsAnimated:touch move");
            baby->ShowStarsAnimated();
        } else {
            nest::logDebug("baby StopStarsAction:touch move");
            baby->StopStarsAction();
        }
    } else if (tool == secondBottle && secondBaby) {
        nest::Vec2 teat(at.x - size.width / 2, at.y + size.height / 2);
        if (secondMouthArea.containsPoint(teat)) secondBaby->ShowStarsAnimated();
        else secondBaby->StopStarsAction();
    }
}

void CareScene::BabyDrinkEnd(BabyOnBed* figure) {
    figure->hasDrunk = true;
    // This is a reference to the member itself, so setting it to null below also disarms the touch
    // handler for that bottle.
    DragSprite*& own = figure == baby ? bottle : secondBottle;
    if (own) {
        own->dragEnabled = false;
        own->removeFromParent();
        own = nullptr;
    }
    figure->beginSleepAction();
    if (musicPlayer && musicPlayer->isPlayingSong()) return;
    // With twins the music waits until both have drunk; the first to finish sleeps meanwhile.
    if (isTwins() && !(baby->hasDrunk && secondBaby->hasDrunk)) return;
    // The crying is timed on the baby itself, so that beginPlayMusicCallback can cancel it with
    // the baby's other timers. It starts after the same 5 seconds as the entrance of the player.
    for (BabyOnBed* b : {baby, secondBaby})
        if (b) b->scheduleOnce([b](float dt) { b->beginCryAction(dt); }, 5.0f, "beginCryAction");
    scheduleOnce([this](float dt) { MusicPlayerIn(dt); }, 5.0f, "MusicPlayerIn");
}

// ------------------------------------------------------------------ music, light and rocking

void CareScene::MusicPlayerIn(float) {
    if (playerShown) return;
    playerShown = true;
    musicButton = SpriteButton::create("care_player.png", [this](nest::Ref* s) { musicBtnClicked(s); }, true, true);
    if (!musicButton) return;
    VisibleRect::setPosition(musicButton, -100, isTwins() ? 200 : 434, false, false, true, false);
    addChild(musicButton, 0);
    // The button comes in from -100 and stops at 167 from the left edge with one baby, or at 123
    // with twins.
    musicButton->runAction(nest::Sequence::create({nest::MoveBy::create(0.5f, nest::Vec2(isTwins() ? 223 : 267, 0)),
                                                   nest::CallFunc::create([this] {
                                                       // The button can be pressed while it is still
                                                       // sliding in. It is then disabled, and a finger
                                                       // pointing at it would come too late.
                                                       if (playerFinger || !musicButton->isEnable()) return;
                                                       playerFinger = TipFinger::create();
                                                       if (playerFinger) musicButton->addChild(playerFinger);
                                                   })}));
}

// The button works once: it is disabled, its finger is ended, and an existing player is not
// replaced.
void CareScene::musicBtnClicked(nest::Ref*) {
    if (musicButton) musicButton->setEnable(false);
    if (playerFinger) playerFinger->endTipAnimation();
    playerFinger = nullptr;
    if (musicPlayer) return;
    musicPlayer = EatMusicPlayer::create();
    if (!musicPlayer) return;
    musicPlayer->songStartCallback = [this] { beginPlayMusicCallback(); };
    // Above the dark overlay, so that it stays bright when the light goes off; with one baby it
    // opens above its button (at the same distance from the left edge), not over it.
    addChild(musicPlayer, kAboveTheDarkZ);
    if (isTwins()) VisibleRect::setPosition(musicPlayer, 520, 200);
    else VisibleRect::setPosition(musicPlayer, 150, 560, false, false, true, false);
}

// The song calms the babies and leads on to the rocking. If the light is still on, a finger points
// at the switch and the prompt waits for the press; if the room is already dark, the prompt comes
// at once.
void CareScene::beginPlayMusicCallback() {
    if (musicStarted) return;
    musicStarted = true;
    for (BabyOnBed* b : {baby, secondBaby}) {
        if (!b) continue;
        // Cries still waiting on a timer must not break into the song.
        b->unscheduleAllCallbacks();
        if (b->crying) {
            b->stopAllActions();
            b->beginCloseEyeAction();
        }
    }
    for (BabyOnBed* b : {baby, secondBaby})
        if (b) b->beginCloseEyeAction();
    if (!darkOverlay) {
        switchFinger = TipFinger::create();
        if (switchFinger && lightSwitch) {
            lightSwitch->addChild(switchFinger);
            switchHintGiven = true;
        } else {
            switchFinger = nullptr;
        }
    } else if (!rockPromptShown) {
        showRockPrompt();
    }
}

void CareScene::showRockPrompt() {
    // The flag is set even if the picture is missing, and the accelerometer is switched on
    // regardless, so the rocking does not depend on the prompt.
    rockPromptShown = true;
    nest::Sprite* rockPrompt = nest::Sprite::create("care_prompt.png");
    if (rockPrompt) {
        nest::Vec2 centre = VisibleRect::getDesignCeneter();
        VisibleRect::setPosition(rockPrompt, centre.x, centre.y);
        // The baby looks for the prompt by its tag in its parent and removes it at the first tilt
        // reading.
        addChild(rockPrompt, kAboveTheDarkZ, kRockPromptTag);
        rockPrompt->runAction(nest::RepeatForever::create(
            nest::Sequence::create({nest::RotateTo::create(0.2f, 30), nest::RotateTo::create(0.2f, 0),
                                    nest::RotateTo::create(0.2f, -30), nest::RotateTo::create(0.2f, 0)})));
    }
    scheduleOnce([this](float dt) { enableAccelerometer(dt); }, 2.0f, "enableAccelerometer");
}

// Before the hint the switch simply toggles the light. The first press after it ends the finger,
// shows the rocking prompt and darkens the room; later presses return early, so the room stays
// dark. If the song began in the dark no hint was given, and the switch keeps toggling.
void CareScene::closeOropenLight(nest::Ref*) {
    if (switchLocked) return;
    if (switchHintGiven) {
        if (rockPromptShown) return;
        if (switchFinger) switchFinger->endTipAnimation();
        switchFinger = nullptr;
        showRockPrompt();
    }
    lightOn = !lightOn;
    if (!lightOn) {
        lightSwitch->setTexture("switch_off.png");
        darkOverlay = makeOverlay(kDarkZ);
    } else {
        lightSwitch->setTexture("switch_on.png");
        if (darkOverlay) darkOverlay->removeFromParent();
        darkOverlay = nullptr;
    }
}

// The babies' listeners have been registered since BabyIn; from here on they receive readings.
void CareScene::enableAccelerometer(float) { nest::Device::setAccelerometerEnabled(true); }

void CareScene::NextBtnClicked(nest::Ref* sender) {
    audio().stopAllEffects();
    // The rubbing loop was stopped with all the others, so its handle is cleared and onExit has
    // nothing left to stop.
    rubSoundId = 0;
    GameBaseScene::NextBtnClicked(sender);
    GameController::getInstance()->GoRoomChooseScene();
}

void CareScene::onExit() {
    // This covers leaving by another way than Next while the rubbing loop is still playing.
    audio().stopEffectAndClear(rubSoundId);
    GameBaseScene::onExit();
}
