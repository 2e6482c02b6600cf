// The milk table's layout, the tools' drag rules, pouring, shaking and the bottles' departure.
#include "nursery/TableWithFood.h"

#include <string>

#include "basics/VisibleRect.h"
#include "game/GameController.h"
#include "nest/actions/Animate.h"
#include "nest/actions/CompositeActions.h"
#include "nest/actions/EaseActions.h"
#include "nest/actions/InstantActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/audio/AudioEngine.h"
#include "nest/base/Create.h"
#include "nest/ui/ParticleSystemQuad.h"
#include "widgets/DragSprite.h"
#include "widgets/SpriteButton.h"
#include "widgets/TipFinger.h"

namespace {

nest::AudioEngine& audio() { return nest::AudioEngine::getInstance(); }

// Builds a flip-book from picture files in the order given, each shown for delay seconds. The four
// water pictures at 1.0 therefore run for 4 seconds, and that length decides when a water pour
// ends.
nest::Animation* pictures(const std::vector<std::string>& names, float delay) {
    nest::Animation* animation = nest::Animation::create();
    for (const auto& name : names) animation->addSpriteFrameWithFile(name);
    animation->setDelayPerUnit(delay);
    return animation;
}

// The tin's opening and a bottle's mouth, in the tin's and the bottle's own coordinates.
const nest::Rect kTinOpening(0, 165, 165, 30);
const nest::Rect kBottleMouth(0, 200, 125, 50);

} // namespace

TableWithFood* TableWithFood::create() {
    auto* table = new TableWithFood();
    return nest::autoreleaseIfInitialised(table, table->init());
}

bool TableWithFood::init() {
    if (!nest::Layer::init()) return false;
    // Read once and kept, so the layout, the lid's flight and the farewell all follow the same
    // choice while the table is up.
    twins = GameController::getInstance()->isTwins;
    tableTop = nest::Sprite::create("table.png");
    // An empty sprite stands in for a missing picture, because all the tools and bottles are hung
    // on tableTop and need a parent.
    if (!tableTop) tableTop = nest::Sprite::create();
    // Its painted wood (x 9..891 of the picture) ends left of Next at 4:3.
    VisibleRect::setPosition(tableTop, 458, 315);
    addChild(tableTop);

    buildBottle(0, twins ? nest::Vec2(280, 428) : nest::Vec2(390, 428));

    jug = DragSprite::create("water_1.png");
    tin = nest::Sprite::create("milk_2.png");
    tinLid = nest::Sprite::create("milk_1.png");
    ladle = DragSprite::create("ladle_2.png");
    // The code below uses these four without further checks, so a missing picture fails the whole
    // table. The bottles' own parts are checked where they are used instead.
    if (!jug || !tin || !tinLid || !ladle) return false;
    jug->setTag(kJugTag);
    ladle->setTag(kLadleTag);
    jug->setDragSpriteDelegate(this);
    ladle->setDragSpriteDelegate(this);
    const float tinX = twins ? 630 : 600;
    jug->setPosition(twins ? 125 : 195, 345);
    tin->setPosition(tinX, 325);
    tinLid->setPosition(tinX, 325);
    ladle->setPosition(508, 228);
    tableTop->addChild(jug);
    tableTop->addChild(tin);
    tableTop->addChild(tinLid);
    tableTop->addChild(ladle);

    if (twins) buildBottle(1, nest::Vec2(440, 428));

    // The home places are taken from the current positions, so this has to follow the setPosition
    // calls above.
    ladle->setIdentityPos(ladle->getPosition());
    jug->setIdentityPos(jug->getPosition());
    // The jug's way home stays switched off while it rests or is dragged. The two places that send
    // it back, the end of a drag and the end of a pour, switch it on just before they do so.
    jug->identityEnabled = false;
    return true;
}

// Stacks one bottle as back, powder, water and front, added in that order so that the front covers
// what is inside. The parts share the back's lower left corner, which makes their pictures line
// up. The back carries the rest, so moving or shaking it moves the whole bottle.
TableWithFood::Bottle* TableWithFood::buildBottle(int i, nest::Vec2 at) {
    Bottle& b = bottles[i];
    b.bottleBack = nest::Sprite::create("feeder_hou.png");
    if (!b.bottleBack) b.bottleBack = nest::Sprite::create();
    b.bottleBack->setPosition(at);
    tableTop->addChild(b.bottleBack.get());

    b.powderLevel = nest::Sprite::create("feeder_qian_1.png");
    // Starts without a picture: the pour's animation gives it the rising water, and shaking later
    // swaps in the mixed milk.
    b.waterLevel = nest::Sprite::create();
    b.bottleFront = nest::Sprite::create("feeder_qian.png");
    for (nest::Sprite* part : {b.powderLevel, b.waterLevel, b.bottleFront}) {
        if (!part) continue;
        part->setAnchorPoint(nest::Vec2(0, 0));
        part->setPosition(0, 0);
        b.bottleBack->addChild(part);
    }
    if (b.powderLevel) b.powderLevel->setVisible(false);
    // The lid hangs on the front, so without a front there is no lid either, and overMouth() then
    // turns down every scoop for this bottle.
    if (!b.bottleFront) return &b;
    // The lid doubles as the shake button. Taps on it do nothing until the bottle holds its water
    // and all its scoops.
    b.bottleLid = SpriteButton::create("feeder_2.png", [this](nest::Ref* s) { onMilkFeederTouched(s); }, true, false);
    if (b.bottleLid) {
        // The anchor is the hinge: openMilkFeeder() turns the lid by -90 degrees around this point
        // rather than around its middle.
        b.bottleLid->setAnchorPoint(nest::Vec2(0.2f, 0.605f));
        b.bottleLid->setPosition(25, 190);
        b.bottleFront->addChild(b.bottleLid);
    }
    return &b;
}

// Comparing the sum is enough because no bottle gets more than kScoopsPerBottle: the total for two
// bottles is reached only when both are full, not when one has extra.
bool TableWithFood::allScooped() const {
    int total = 0;
    for (int i = 0; i < bottleCount(); ++i) total += bottles[i].scoops;
    return total == kScoopsPerBottle * bottleCount();
}

bool TableWithFood::allWatered() const {
    for (int i = 0; i < bottleCount(); ++i)
        if (!bottles[i].hasWater) return false;
    return true;
}

// ------------------------------------------------------------------ dragging

void TableWithFood::DragSpriteTouchBegin(nest::Touch*, nest::Node* sprite) {
    // Cleared at the start of a drag and set when a pour ends. By then the pour has already sent
    // the ladle home, so letting go afterwards does not send it a second time.
    scoopDelivered = false;
    // The tin opens on the first touch of the ladle only. It stays open between scoops and is
    // closed once the ladle is home after the last one.
    if (sprite == ladle && !tinOpened) {
        openTin();
        tinOpened = true;
    }
    if (sprite == jug) jug->identityEnabled = false;
    // Lifts the dragged tool in front of the bottles and the other tools; the end of the drag puts
    // it back to 0.
    if (sprite->getParent() == tableTop) tableTop->reorderChild(sprite, 50);
}

void TableWithFood::DragSpriteTouchEnd(nest::Touch*, nest::Node* sprite) {
    if (sprite == jug) {
        jug->identityEnabled = true;
        jug->DragSpriteIdentity(false);
    }
    if (!scoopDelivered && ladle) ladle->DragSpriteIdentity(false);
    if (sprite->getParent() == tableTop) tableTop->reorderChild(sprite, 0);
}

// Runs when a tool has arrived home, and is where a tool locked by its pour becomes draggable
// again. Once every bottle has its powder or its water, the tool concerned stays locked instead.
void TableWithFood::DragSpriteIdentityEnd(nest::Node* sprite) {
    if (sprite == ladle) {
        // Sent home while its pour still runs (the game went to the background), the ladle stays
        // locked until that pour ends.
        ladle->dragEnabled = !isPouring;
        if (allScooped()) {
            ladle->dragEnabled = false;
            closeTin();
        }
    } else if (sprite == jug) {
        jug->dragEnabled = true;
        // Undoes what the pour left on the jug: the last tilted picture and the water particles,
        // which ride along with it until it is home.
        jug->setTexture("water_1.png");
        jug->removeChildByTag(kWaterParticlesTag);
        if (allWatered()) jug->dragEnabled = false;
    }
}

void TableWithFood::openTin() {
    // The same x as the tin's in init(). The lid has to come back to it in closeTin(), so the
    // three places must change together.
    const float x = twins ? 630 : 600;
    // The lid flies off past the screen's right edge, whatever the screen's shape.
    const nest::Vec2 pastTheEdge = VisibleRect::getRealPositionForDesignPosition(
        nest::Vec2(1024 + tinLid->getContentSize().width, 0), false, false, false, true);
    // The lid is a child of the table top, so the point beyond the screen's edge is carried from
    // this layer through world coordinates into the table's own.
    const float awayX = tableTop->convertToNodeSpace(convertToWorldSpace(pastTheEdge)).x;
    tinLid->stopAllActions();
    tinLid->runAction(nest::Sequence::create({nest::ScaleTo::create(0.2f, 1.05f, 0.95f), nest::ScaleTo::create(0.1f, 1),
                                              nest::EaseIn::create(nest::MoveTo::create(0.1f, nest::Vec2(x, 345)), 5),
                                              nest::EaseIn::create(nest::MoveTo::create(0.5f, nest::Vec2(awayX, 325)), 5)}));
}

// Plays openTin() backwards: slide in above the tin, drop from 345 to 325, then squash. The
// targets are absolute, so it ends in the right place even if the lid was stopped in mid-flight.
void TableWithFood::closeTin() {
    const float x = twins ? 630 : 600;
    tinLid->stopAllActions();
    tinLid->runAction(nest::Sequence::create({nest::EaseIn::create(nest::MoveTo::create(0.5f, nest::Vec2(x, 345)), 5),
                                              nest::EaseIn::create(nest::MoveTo::create(0.1f, nest::Vec2(x, 325)), 5),
                                              nest::ScaleTo::create(0.2f, 1.05f, 0.95f), nest::ScaleTo::create(0.1f, 1)}));
}

// The bowl's centre lies a quarter of the ladle's width left of its position, in the table's
// coordinates. The tin and bottle tests use this point, not the finger or the ladle's middle.
nest::Vec2 TableWithFood::ladleBowl() const {
    return nest::Vec2(ladle->getPositionX() - ladle->getContentSize().width / 4, ladle->getPositionY());
}

bool TableWithFood::overMouth(const Bottle& b, nest::Vec2 point) const {
    if (!b.bottleFront) return false;
    nest::Vec2 local = b.bottleFront->convertToNodeSpace(tableTop->convertToWorldSpace(point));
    return kBottleMouth.containsPoint(local);
}

void TableWithFood::DragSpriteTouchMove(nest::Touch*, nest::Node* sprite) {
    if (sprite == ladle) {
        nest::Vec2 bowl = ladleBowl();
        nest::Vec2 inTin = tin->convertToNodeSpace(tableTop->convertToWorldSpace(bowl));
        // A ladle that already carries powder takes no more, so moving about over the tin does not
        // repeat the scoop.
        if (kTinOpening.containsPoint(inTin) && !ladlePowder) {
            audio().playEffect("scoop_powder.mp3");
            ladlePowder = nest::Sprite::create("ladle_1.png");
            if (ladlePowder) {
                ladlePowder->setAnchorPoint(nest::Vec2(0, 0));
                ladlePowder->setPosition(0, 0);
                ladle->addChild(ladlePowder);
            }
            openMilkFeeder();
        }
        for (int i = 0; i < bottleCount(); ++i) {
            const Bottle& b = bottles[i];
            // Full bottles are passed over, which keeps the scoop count from going beyond
            // kScoopsPerBottle; allScooped() and the equality tests after a pour depend on that.
            if (b.scoops >= kScoopsPerBottle || !overMouth(b, bowl)) continue;
            if (!ladlePowder) refuseEmptyLadle();
            else pourPowder(i);
            return;
        }
    } else if (sprite == jug) {
        for (int i = 0; i < bottleCount(); ++i) {
            const Bottle& b = bottles[i];
            // The jug's position and the bottle's box are both in the table's coordinates, so they
            // can be compared directly. A bottle that has its water is skipped.
            if (b.hasWater || !b.bottleBack->getBoundingBox().containsPoint(jug->getPosition())) continue;
            pourWater(i);
            return;
        }
    }
}

// An empty ladle at a bottle's mouth: the drag ends there and the ladle jumps home.
void TableWithFood::refuseEmptyLadle() {
    // The touch argument is not used there, so null will do. The call also lowers the ladle to its
    // normal depth.
    DragSpriteTouchEnd(nullptr, ladle);
    ladle->DragSpriteIdentity(false);
}

void TableWithFood::pourPowder(int i) {
    // One pour at a time: a second would start a second powder loop and lose the first one's id.
    if (isPouring) return;
    isPouring = true;
    Bottle& b = bottles[i];
    ladle->dragEnabled = false;
    // Adds the quarter width that ladleBowl() takes off, so the bowl stands exactly over the
    // bottle. With a ladle 200 wide and a bottle at x 390, the ladle goes to 440 and its bowl is
    // at 440 - 50 = 390.
    ladle->setPosition(b.bottleBack->getPositionX() + ladle->getContentSize().width / 4, ladle->getPositionY());
    powderSoundId = audio().playEffect("add_powder.mp3", true);
    nest::ParticleSystemQuad* powder = nest::ParticleSystemQuad::create("powder.plist");
    if (powder) {
        powder->setBlendAdditive(true);
        ladlePowder->addChild(powder);
    }
    nest::Sprite* heap = ladlePowder;
    heap->runAction(nest::Sequence::create({nest::FadeOut::create(2.0f), nest::CallFunc::create([this, i, heap] {
                                                Bottle& b = bottles[i];
                                                audio().stopEffectAndClear(powderSoundId);
                                                // This flag and the scoop count must be up to date
                                                // before the ladle is sent home, since its arrival
                                                // reads both to decide whether to unlock it and
                                                // whether to close the tin.
                                                isPouring = false;
                                                if (b.powderLevel) b.powderLevel->setVisible(true);
                                                heap->removeFromParent(); // its particles go with it
                                                if (ladlePowder == heap) ladlePowder = nullptr;
                                                b.scoops += 1;
                                                scoopDelivered = true;
                                                ladle->DragSpriteIdentity(false);
                                                // The last scoop shuts the lid. Powder and water may
                                                // come in either order, so whichever is finished
                                                // second brings the finger: here if the water was
                                                // first, in pourWater() if the powder was.
                                                if (b.scoops == kScoopsPerBottle) {
                                                    if (b.bottleLid) b.bottleLid->runAction(nest::RotateTo::create(0.5f, 0));
                                                    if (b.hasWater) attachFingerIfReady(b);
                                                }
                                            })}));
}

void TableWithFood::openMilkFeeder() {
    for (int i = 0; i < bottleCount(); ++i) {
        Bottle& b = bottles[i];
        // The angle is absolute, so calling this at each new scoop leaves an open lid open. Full
        // bottles keep theirs shut.
        if (b.scoops < kScoopsPerBottle && b.bottleLid) b.bottleLid->runAction(nest::RotateTo::create(0.5f, -90));
    }
}

// Lifts the lid out of the way, holds the jug beside the bottle and lets the water rise. The end
// of the water level's animation finishes the pour, not the jug's own.
void TableWithFood::pourWater(int i) {
    Bottle& b = bottles[i];
    jug->dragEnabled = false;
    if (b.bottleLid)
        b.bottleLid->runAction(nest::Sequence::create(
            {nest::ScaleTo::create(0.1f, 0.95f, 1.05f), nest::MoveBy::create(0.5f, nest::Vec2(0, 300))}));
    // Left of and above the bottle: for the single bottle at (390, 428) the jug stands at (300,
    // 548).
    jug->setPosition(b.bottleBack->getPositionX() - 90, b.bottleBack->getPositionY() + 120);
    std::vector<std::string> jugFrames = {"daoshui_1.png", "daoshui_2.png", "daoshui_3.png", "daoshui_4.png"};
    if (i == 1) jugFrames.push_back("daoshui_5.png");
    jug->runAction(nest::Animate::create(pictures(jugFrames, 1.0f)));
    waterSoundId = audio().playEffect("add_water.mp3", true);
    if (auto* water = nest::ParticleSystemQuad::create("water.plist")) {
        water->setBlendAdditive(true);
        jug->addChild(water, 0, kWaterParticlesTag);
    }
    if (!b.waterLevel) return;
    b.waterLevel->runAction(nest::Sequence::create(
        {nest::Animate::create(
             pictures({"feeder_qian_2.png", "feeder_qian_3.png", "feeder_qian_4.png", "feeder_qian_5.png"}, 1.0f)),
         nest::CallFunc::create([this, i] {
             Bottle& b = bottles[i];
             audio().stopEffectAndClear(waterSoundId);
             if (b.bottleLid)
                 b.bottleLid->runAction(nest::Sequence::create(
                     {nest::MoveBy::create(0.5f, nest::Vec2(0, -300)), nest::ScaleTo::create(0.1f, 1)}));
             // Set before the jug is sent home, because its arrival asks allWatered() whether to
             // keep it locked.
             b.hasWater = true;
             jug->identityEnabled = true;
             jug->DragSpriteIdentity(false);
             if (b.scoops == kScoopsPerBottle) attachFingerIfReady(b);
         })}));
}

void TableWithFood::attachFingerIfReady(Bottle& b) {
    // One finger per bottle, and none once it is shaken. The callers have already made sure that
    // both powder and water are in.
    if (b.bottleFinger || b.isMixed) return;
    b.bottleFinger = TipFinger::create();
    if (b.bottleFinger) b.bottleBack->addChild(b.bottleFinger);
}

// ------------------------------------------------------------------ shaking and leaving

void TableWithFood::onMilkFeederTouched(nest::Ref* sender) {
    int i = -1;
    for (int k = 0; k < bottleCount(); ++k)
        if (bottles[k].bottleLid == sender) i = k;
    if (i < 0) return;
    Bottle& b = bottles[i];
    if (!b.hasWater || b.scoops < kScoopsPerBottle) return;
    // A bottle is shaken once; a second tap during or after the shake must not start another run
    // towards leaving.
    b.bottleLid->setEnable(false);
    if (b.bottleFinger) b.bottleFinger->endTipAnimation();
    b.bottleFinger = nullptr;
    if (b.stirSoundId == 0) b.stirSoundId = audio().playEffect("stir.mp3", true);

    auto mixed = nest::CallFunc::create([this, i] {
        Bottle& b = bottles[i];
        b.isMixed = true;
        if (b.waterLevel) b.waterLevel->setTexture("feeder_qian_6nai.png");
        if (!twins) {
            audio().stopEffectAndClear(b.stirSoundId);
            leaveOne();
            return;
        }
        // With twins, whichever bottle is ready second takes both away. Bottle 0 checks only after
        // an extra 0.4 second hop. If it is mixed at 2.0 s and bottle 1 at 2.2 s, bottle 1 finds
        // it ready and leaves at once. The hop due to end at 2.4 s is cut off by the move to the
        // scene, so leaveTwo() does not run twice.
        if (i == 0) {
            b.bottleBack->runAction(nest::Sequence::create(
                {nest::JumpBy::create(0.4f, nest::Vec2(0, 0), 20, 1), nest::CallFunc::create([this] {
                     audio().stopEffectAndClear(bottles[0].stirSoundId);
                     if (bottles[1].isMixed) leaveTwo();
                 })}));
        } else {
            audio().stopEffectAndClear(b.stirSoundId);
            if (bottles[0].isMixed) leaveTwo();
        }
    });
    b.bottleBack->runAction(nest::Sequence::create({nest::JumpBy::create(2.0f, nest::Vec2(0, 0), 20, 5), mixed}));
}

// Hands the bottle from the table to the scene without a visible jump. The world position has to
// be read while the bottle still has its old parent, and the move has to come before the table top
// is removed, or the bottle would go with it.
void TableWithFood::moveToScene(Bottle& b) {
    nest::Node* scene = getParent();
    nest::Vec2 world = b.bottleBack->getParent()->convertToWorldSpace(b.bottleBack->getPosition());
    // Taking it off the table ends whatever it was still doing there (bottle 1's extra hop).
    b.bottleBack->removeFromParentAndCleanup(true);
    b.bottleBack->setPosition(scene ? scene->convertToNodeSpace(world) : world);
    if (scene) scene->addChild(b.bottleBack.get(), 0);
}

void TableWithFood::leaveOne() {
    Bottle& b = bottles[0];
    moveToScene(b);
    tableTop->removeFromParent();
    // The tools were children of the table top and go with it, so the pointers to them are cleared
    // as well.
    tableTop = nullptr;
    jug = nullptr;
    ladle = nullptr;
    tin = tinLid = ladlePowder = nullptr;
    nest::Sprite* back = b.bottleBack.get();
    // The three run together, so the step lasts as long as the longest, 1 second: the slide is
    // over after 0.4 while the bottle goes on shrinking and tilting.
    back->runAction(nest::Sequence::create(
        {nest::Spawn::create({nest::MoveBy::create(0.4f, nest::Vec2(-200, 0)), nest::ScaleTo::create(1.0f, 0.5f),
                              nest::RotateTo::create(1.0f, 45)}),
         nest::CallFunc::create([this, back] {
             nest::Vec2 at = back->getPosition();
             back->removeFromParent();
             // Reports where the bottle ended, in the scene's coordinates; the second place is a
             // zero filler, as there is one bottle. Nothing of the table is used after this call.
             if (milkMixedCallback) milkMixedCallback(at, nest::Vec2(0, 0));
         })}));
}

void TableWithFood::leaveTwo() {
    // Bottle 1's extra hop may be cut short here: its shaking sound must stop with it.
    for (Bottle& b : bottles) audio().stopEffectAndClear(b.stirSoundId);
    moveToScene(bottles[0]);
    moveToScene(bottles[1]);
    tableTop->removeFromParent();
    tableTop = nullptr;
    jug = nullptr;
    ladle = nullptr;
    tin = tinLid = ladlePowder = nullptr;
    nest::Sprite* first = bottles[0].bottleBack.get();
    nest::Sprite* second = bottles[1].bottleBack.get();
    first->runAction(nest::Sequence::create(
        {nest::Spawn::create({nest::MoveBy::create(1.0f, nest::Vec2(-250, 0)), nest::ScaleTo::create(1.0f, 0.5f)}),
         nest::RemoveSelf::create()}));
    second->runAction(nest::Sequence::create(
        {nest::Spawn::create({nest::MoveBy::create(1.0f, nest::Vec2(450, 0)), nest::ScaleTo::create(1.0f, 0.5f)}),
         nest::CallFunc::create([this, first, second] {
             second->removeFromParent();
             // The first bottle may have removed itself from the scene by now. bottleBack still
             // holds it, so its last position can be read.
             if (milkMixedCallback) milkMixedCallback(first->getPosition(), second->getPosition());
         })}));
}

void TableWithFood::onExit() {
    // Pours and shakes still under way must not go on sounding in a room that is being left.
    audio().stopEffectAndClear(powderSoundId);
    // These loops are normally stopped by callbacks at the end of the pours and shakes, which do
    // not come if the room is left halfway.
    audio().stopEffectAndClear(waterSoundId);
    for (Bottle& b : bottles) audio().stopEffectAndClear(b.stirSoundId);
    nest::Layer::onExit();
}
