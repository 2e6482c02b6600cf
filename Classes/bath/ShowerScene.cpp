// The bath's layout, its tools and the order of the bath: wet, soap, scrub, rinse, dry.
#include "bath/ShowerScene.h"

#include <cstdio>

#include "basics/VisibleRect.h"
#include "bath/BabyShowerModel.h"
#include "game/GameController.h"
#include "game/SceneFactory.h"
#include "nest/actions/CompositeActions.h"
#include "nest/actions/InstantActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/audio/AudioEngine.h"
#include "nest/base/Log.h"
#include "nest/runtime/Director.h"
#include "nest/scene/Scene.h"
#include "nest/scene/Sprite.h"
#include "nest/ui/ParticleSystemQuad.h"
#include "widgets/Celebration.h"
#include "widgets/DragSprite.h"

using nest::Vec2;

namespace {

// The timer is started in startFaucet and cancelled in two places, so the three must share one
// key.
constexpr const char* kFaucetKey = "FaucetPet";
constexpr float kFaucetInterval = 0.1f;
constexpr int kHeldZ = 50;
constexpr int kFrontZ = 3;
constexpr int kShowerHeadZ = 10;
// This is 255 minus the 25.5 that FaucetPet adds on a tick. A layer at or below it can take one
// more step and still fit in a byte: 229 + 25.5 is cut to 254.
constexpr float kWetOpacity = 229.5f;
constexpr int kStrokesPerFoam = 50;
// 199 / 50 is 3 in whole numbers, so the foam pictures requested while soaping end at number 3.
constexpr int kLastFoamStroke = 199;
constexpr float kTowelSlide = 300;
// Distance the first twin slides out and the second slides in; the second baby's starting x of
// 1668 is its seat at 668 plus this.
constexpr float kTwinSlide = 1000;

nest::AudioEngine& audio() { return nest::AudioEngine::getInstance(); }

// A soap, perfume or towel in use is tilted; back home it stands straight again.
nest::FiniteTimeAction* tilt() { return nest::RotateTo::create(0.2f, -30); }
nest::FiniteTimeAction* straighten() { return nest::RotateTo::create(0.2f, 0); }

} // namespace

nest::Scene* ShowerScene::CreateScene() { return wrapInScene(create()); }

// The constructor is protected, so the class names createLayer as a friend to let it build the
// scene.
ShowerScene* ShowerScene::create() { return createLayer<ShowerScene>(); }

// Fails when the base scene or one of the five shelf and shower tools can't be made. The baby, the
// dirt and the other pictures may be null, which is why later code tests them before use.
bool ShowerScene::init() {
    if (!GameBaseScene::init("salon_1024.jpg")) return false;
    setBtnShowStatus(true, false, true, false);

    isBabyWet = isSpongeUsable = isShowerRunning = isRoomFinished = isTowelLeaving = false;
    soapStrokeCount = _showerCount = 0;
    showerSound = soapSound = towelSound = dryerSound = spongeSound = 0;
    // Only the corner is converted from design coordinates; the size is used as it stands. The
    // middle that the shower head is measured against therefore lies 140 to the right of the
    // converted corner.
    washArea = nest::Rect(VisibleRect::getRealPositionForDesignPosition(Vec2(520, 150)), nest::Size(280, 480));

    GameController* game = GameController::getInstance();
    // The stored gender is a number; anything but 0 makes a boy.
    baby = BabyShowerModel::create(game->firstBabyGender != 0);
    if (baby) {
        VisibleRect::setPosition(baby, 668, 375);
        addChild(baby, 0);
        keepReadyAfterTheFade(baby->laterPictures()); // the faces a touch shows
    }
    prefetchAfterTheFade(Celebration::pictureNames());
    table = nest::Sprite::create("shower_table.png");
    if (table) {
        VisibleRect::setPosition(table, 195, 321, false, false, true, false);
        addChild(table, 0);
    }
    dirt = nest::Sprite::create("dirty.png");
    if (dirt) {
        VisibleRect::setPosition(dirt, 670, 395);
        addChild(dirt, 0);
    }
    waterOver = nest::Sprite::create("shower_water_over.png");
    if (waterOver) {
        VisibleRect::setPosition(waterOver, 685, 395);
        addChild(waterOver, 2);
    }
    // The dish has the same design position as the soap's home, so the soap comes back to rest on
    // it.
    soapDish = nest::Sprite::create("xiangzhao_1.png");
    if (soapDish) {
        VisibleRect::setPosition(soapDish, 132, 500, false, false, true, false);
        addChild(soapDish, 0);
    }
    soap = makeTool("xiangzhao_2.png", kSoapID, 132, 500);
    sponge = makeTool("muyumian_2.png", kSpongeID, 275, 356);
    dryer = makeTool("chuifeng_2.png", kDryerID, 172, 210);
    perfume = makeTool("xiangshui.png", kPerfumeID, 100, 370);
    showerHead = makeTool("muyutou.png", kShowerHeadID, 680, 850);
    if (!soap || !sponge || !dryer || !perfume || !showerHead) return false;
    // Replaces the depth 0 given by makeTool. DragSpriteTouchEnd and DragSpriteIdentityEnd put
    // this depth back after a drag.
    showerHead->setLocalZOrder(kShowerHeadZ);
    // The head bobs until it is first picked up.
    showerHead->runAction(nest::RepeatForever::create(nest::JumpBy::create(0.8f, Vec2(0, 0), 30, 1)));
    return true;
}

// Builds a tool whose home is the place where it is first put. The towel isn't made here, because
// it starts off to the right and its home is somewhere else.
DragSprite* ShowerScene::makeTool(const char* image, int id, float x, float y) {
    DragSprite* tool = DragSprite::create(image);
    if (!tool) return nullptr;
    bool left = id != kShowerHeadID;
    VisibleRect::setPosition(tool, x, y, false, false, left, false);
    tool->setID(id);
    tool->setDragSpriteDelegate(this);
    tool->setIdentityPos(tool->getPosition());
    addChild(tool, 0);
    return tool;
}

// Gives null for an unknown id, and for the towel before a hand has brought it in or after it has
// left.
DragSprite* ShowerScene::getTool(int id) const {
    switch (id) {
    case kSoapID: return soap;
    case kShowerHeadID: return showerHead;
    case kSpongeID: return sponge;
    case kDryerID: return dryer;
    case kPerfumeID: return perfume;
    case kTowelID: return towel;
    default: return nullptr;
    }
}

// The tool's whole bounding box counts, not the finger: a corner reaching into the wash area is
// enough.
bool ShowerScene::isOverBaby(nest::Node* tool) const { return tool->getBoundingBox().intersectsRect(washArea); }

// Null entries are skipped, so callers may list the towel when there is none. Locks are not
// counted: the last call or assignment to dragEnabled wins.
void ShowerScene::setToolsLocked(std::initializer_list<DragSprite*> tools, bool locked) {
    for (DragSprite* tool : tools)
        if (tool) tool->dragEnabled = !locked;
}

// ---------------------------------------------------------------- touches

void ShowerScene::DragSpriteTouchBegin(nest::Touch*, nest::Node* node) {
    // The cast relies on this scene being set as delegate on DragSprite objects only, as makeTool
    // and towelMoveIn do.
    auto* tool = static_cast<DragSprite*>(node);
    // This depth is also the mark of a held tool: sendToolsHome and DragSpriteIdentityEnd compare
    // against it, so no resting tool may use the same value.
    tool->setLocalZOrder(kHeldZ);
    switch (tool->getID()) {
    case kShowerHeadID:
        // A loop still playing is stopped before its handle is overwritten; otherwise nothing
        // could stop it by handle any more.
        audio().stopEffect(showerSound);
        showerSound = audio().playEffect("shower.mp3", true);
        // Ends the endless bobbing started in init, which would go on moving the head under the
        // finger.
        tool->stopAllActions();
        // The water is a child of the head and so follows it. stopShower removes it and clears the
        // pointer, so the next pick-up builds a new one.
        if (!waterParticle) {
            waterParticle = nest::ParticleSystemQuad::create("bath_water_ipad.plist");
            if (waterParticle) {
                waterParticle->setPosition(tool->getContentSize().width / 2, 30);
                waterParticle->setBlendAdditive(false);
                tool->addChild(waterParticle);
            }
        }
        startFaucet();
        break;
    case kSoapID:
    case kPerfumeID:
    case kTowelID: tool->runAction(tilt()); break;
    case kSpongeID: tool->setTexture("muyumian_2.png"); break;
    case kDryerID:
        tool->setTexture("chuifeng_2.png");
        audio().stopEffect(dryerSound);
        dryerSound = audio().playEffect("blower.mp3", true);
        break;
    default: break;
    }
}

// isShowerRunning is not set here but by the first tick, 0.1 s later. Until then a move of the
// head over the baby calls this again.
void ShowerScene::startFaucet() {
    schedule([this](float dt) { FaucetPet(dt); }, kFaucetInterval, kFaucetKey);
}

void ShowerScene::DragSpriteTouchMove(nest::Touch*, nest::Node* node) {
    auto* tool = static_cast<DragSprite*>(node);
    switch (tool->getID()) {
    case kShowerHeadID: {
        // The head hangs from the top edge of the screen: it slides sideways, or further up,
        // but is never pulled down from the edge.
        nest::Director& director = nest::Director::getInstance();
        // Example: with the upper edge at 750 and a head 400 high, a head dragged to y 300 whose
        // box ends below the edge is put back to y 550, which is 750 - 200.
        float top = director.getVisibleOrigin().y + director.getVisibleSize().height;
        if (tool->getBoundingBox().getMaxY() <= top)
            tool->setPosition(tool->getPosition().x, top - tool->getContentSize().height / 2);
        // The distance is signed, so this test pauses the water only when the head has gone to the
        // right by more than half its width.
        float d = tool->getPosition().x - washArea.getMidX();
        if (d > tool->getContentSize().width / 2) {
            if (isShowerRunning) {
                // Only the timer pauses; the sound and the falling water go on until the head is
                // let go. Clearing the flag lets a later move back over the baby start the timer
                // again.
                unschedule(kFaucetKey);
                isShowerRunning = false;
            }
        } else if (!isShowerRunning) {
            startFaucet();
        }
        break;
    }
    case kSoapID: {
        // Off the baby the loop stops but the stroke count stays, so soaping goes on from where it
        // was.
        if (!isBabyWet || !isOverBaby(tool)) {
            audio().stopEffectAndClear(soapSound);
            break;
        }
        // Handle 0 means that no loop is playing. Without the test each move would start another
        // loop on top of the first.
        if (soapSound == 0) soapSound = audio().playEffect("soap.mp3", true);
        const int n = soapStrokeCount;
        // Foam appears at stroke count 50 with picture 0. From then on the picture is the count
        // divided by 50: 51 to 99 give 1, 100 to 149 give 2, and 150 to 199 give 3.
        if (!bubbleBody && n >= kStrokesPerFoam) {
            bubbleBody = nest::Sprite::create("bubble_body_0.png");
            bubbleBath = nest::Sprite::create("bubble_bath_0.png");
            for (nest::Sprite* foam : {bubbleBody, bubbleBath}) {
                if (!foam) continue;
                VisibleRect::setPosition(foam, 670, 395);
                addChild(foam, kFrontZ);
            }
        } else if (bubbleBody && n <= kLastFoamStroke) {
            char name[32];
            std::snprintf(name, sizeof name, "bubble_body_%d.png", n / kStrokesPerFoam);
            bubbleBody->setTexture(name);
            std::snprintf(name, sizeof name, "bubble_bath_%d.png", n / kStrokesPerFoam);
            if (bubbleBath) bubbleBath->setTexture(name);
        } else {
            isSpongeUsable = true;
        }
        // Counts move events over the wet baby, not distance. It returns to 0 when the water or
        // the dryer takes the foam away, and when the second twin is seated.
        ++soapStrokeCount;
        break;
    }
    case kSpongeID: {
        if (!isSpongeUsable || !isOverBaby(tool)) {
            audio().stopEffectAndClear(spongeSound);
            break;
        }
        if (!dirt) break;
        if (spongeSound == 0) spongeSound = audio().playEffect("towel.mp3", true);
        // The opacity falls by 2 for each move, and stopping at 5 keeps the byte from wrapping
        // below zero. From 255, 125 moves bring it to 5 and the next one removes the dirt.
        if (dirt->getOpacity() > 5) {
            dirt->setOpacity(uint8_t(dirt->getOpacity() - 2));
        } else {
            audio().stopEffectAndClear(spongeSound);
            // The sponge's work is done, so it is sent home even though the finger may still be on
            // it.
            tool->DragSpriteIdentity(true);
            dirt->removeFromParent();
            // The null pointer is more than tidying up: the release of the shower head reads it as
            // "clean" and calls for the towel.
            dirt = nullptr;
        }
        break;
    }
    case kDryerID:
        if (!isOverBaby(tool)) break;
        // The dryer takes the foam off at once, without the fade used by the water. With the count
        // back at 0, new foam needs 50 strokes again.
        if (bubbleBody) {
            removeFoam();
            soapStrokeCount = 0;
        }
        if (baby) baby->beginBlowerAnimation();
        break;
    case kPerfumeID:
        if (isOverBaby(tool)) SpurtsPerfume();
        break;
    case kTowelID: {
        // isBabyWet stays true after the wet layer has gone, and that lets the next towel move get
        // past this test to the finishing steps below.
        if (!isBabyWet || !isOverBaby(tool)) {
            audio().stopEffectAndClear(towelSound);
            break;
        }
        if (towelSound == 0) towelSound = audio().playEffect("towel.mp3", true);
        if (wetLayer) {
            // Drying undoes the shower by 2 for each move. From 250, 123 moves bring the layer to
            // 4, the next removes it, and the one after that ends the bath.
            if (wetLayer->getOpacity() > 5) {
                wetLayer->setOpacity(uint8_t(wetLayer->getOpacity() - 2));
            } else {
                wetLayer->removeFromParent();
                wetLayer = nullptr;
            }
            break;
        }
        // Dry: every tool goes home and stays locked; the towel's own return home starts
        // its way out.
        audio().stopEffectAndClear(towelSound);
        tool->dragEnabled = false;
        nest::Vector<nest::Node> children = getChildren(); // the towel's way out changes them
        for (nest::Node* child : children) {
            auto* each = dynamic_cast<DragSprite*>(child);
            if (!each) continue;
            if (each->getPosition() != each->getIdentityPos()) each->DragSpriteIdentity(false);
            each->dragEnabled = false;
        }
        // The loop above may already have brought the towel home and so started its way out
        // through DragSpriteIdentityEnd. The flag prevents a second start; the call is still
        // needed for a towel that stood exactly at home and was passed over.
        if (towel && !isTowelLeaving) towel->DragSpriteIdentity(true);
        break;
    }
    default: break;
    }
}

void ShowerScene::FaucetPet(float) {
    // Set even when the head is off to the side, since it tells the touch code that the timer
    // runs, not that the baby is getting wet.
    isShowerRunning = true;
    if (!showerHead) return;
    if (showerHead->getPosition().x - washArea.getMidX() >= showerHead->getContentSize().width / 2) return;
    // The first tick makes an invisible layer. The next ten raise it by 25 each, as the half is
    // cut off every time: 25, 50, up to 250. The twelfth finds it above the limit and marks the
    // baby wet, so it takes about 1.2 s over the baby.
    if (!wetLayer) {
        wetLayer = nest::Sprite::create("spray.png");
        if (wetLayer) {
            VisibleRect::setPosition(wetLayer, 670, 395);
            wetLayer->setOpacity(0);
            addChild(wetLayer, 0);
        }
    } else if (wetLayer->getOpacity() > kWetOpacity) {
        isBabyWet = true;
    } else {
        wetLayer->setOpacity(uint8_t(float(wetLayer->getOpacity()) + 25.5f));
    }
    // The water rinses the foam away; the soap must be used again before the sponge works.
    if (bubbleBody) {
        // The callback keeps its own pointer to the fading sprite. By the time the fade ends the
        // member may be null or hold newer foam, and it is cleared only if it still names this
        // one.
        nest::Sprite* body = bubbleBody;
        body->runAction(nest::Sequence::create({nest::FadeOut::create(0.5f), nest::CallFunc::create([this, body] {
                                                    if (bubbleBody == body) bubbleBody = nullptr;
                                                    body->removeFromParent();
                                                    // The flag and the count change only when the fade
                                                    // ends, so for half a second the old foam still
                                                    // counts.
                                                    isSpongeUsable = false;
                                                    soapStrokeCount = 0;
                                                })}));
        if (nest::Sprite* bath = bubbleBath) {
            bath->runAction(nest::Sequence::create({nest::FadeOut::create(0.5f), nest::CallFunc::create([this, bath] {
                                                        if (bubbleBath == bath) bubbleBath = nullptr;
                                                        bath->removeFromParent();
                                                    })}));
        }
    }
}

void ShowerScene::removeFoam() {
    // Either sprite may be missing. Both pointers are cleared together because the soap code takes
    // an empty bubbleBody as leave to build a new pair.
    if (bubbleBody) bubbleBody->removeFromParent();
    if (bubbleBath) bubbleBath->removeFromParent();
    bubbleBody = bubbleBath = nullptr;
}

// A cancelled touch ends like a release, so the tool still goes home and its loop stops.
void ShowerScene::DragSpriteTouchCancel(nest::Touch* touch, nest::Node* node) { DragSpriteTouchEnd(touch, node); }

void ShowerScene::DragSpriteTouchEnd(nest::Touch*, nest::Node* node) {
    auto* tool = static_cast<DragSprite*>(node);
    tool->DragSpriteIdentity(true);
    // Takes away the mark of a held tool. The shower head and the towel then get their own resting
    // depths in the cases below.
    tool->setLocalZOrder(0);
    switch (tool->getID()) {
    case kShowerHeadID:
        nest::logDebug("-------------shower touch end:%u", showerSound);
        stopShower();
        // This is what leads from rinsing to drying: once the dirt is gone, a release of the
        // shower head brings the towel. If the towel is already out, towelMoveIn slides it back to
        // its place instead.
        if (!dirt) towelMoveIn();
        tool->setLocalZOrder(kShowerHeadZ);
        break;
    case kSoapID: audio().stopEffectAndClear(soapSound); break;
    case kSpongeID: audio().stopEffectAndClear(spongeSound); break;
    case kDryerID:
        audio().stopEffectAndClear(dryerSound);
        if (baby) baby->endBlowerAnimation();
        break;
    case kTowelID:
        tool->setLocalZOrder(kFrontZ);
        audio().stopEffectAndClear(towelSound);
        break;
    default: break;
    }
}

// Can be called when no water runs, and is, from several exits. It leaves the head in its place;
// moving it home is up to the caller.
void ShowerScene::stopShower() {
    audio().stopEffectAndClear(showerSound);
    unschedule(kFaucetKey);
    isShowerRunning = false;
    if (waterParticle) waterParticle->removeFromParent();
    waterParticle = nullptr;
}

void ShowerScene::DragSpriteIdentityEnd(nest::Node* node) {
    auto* tool = static_cast<DragSprite*>(node);
    // A towel on its way out that is sent home (the game went to the background, a break card
    // came up) is done already: its return must not start its way out, and count the bath, again.
    if (tool->getID() == kTowelID && isTowelLeaving) return;
    // Every return home silences every loop, also one another tool started.
    audio().stopAllEffects();
    // The handles must be zeroed along with the sounds. The soap, sponge and towel start a loop
    // only when their handle is 0, so an old value would leave them silent.
    showerSound = soapSound = towelSound = dryerSound = spongeSound = 0;
    // A head sent home at once (the game went to the background, an advertisement came up)
    // was never let go: its water stops here.
    if (tool->getID() == kShowerHeadID) stopShower();
    // A dryer sent home without a release would otherwise leave the baby's cheeks puffed.
    if (tool->getID() == kDryerID && baby && baby->isBlowingNow()) baby->endBlowerAnimation();
    // A tool that came home while locked (the perfume after its sprays) never heard its
    // release: it goes back to its resting depth here.
    if (tool->getLocalZOrder() == kHeldZ)
        tool->setLocalZOrder(tool->getID() == kShowerHeadID ? kShowerHeadZ : tool->getID() == kTowelID ? kFrontZ : 0);
    // After the end of the room the cases below must not run, because they would unlock the tools
    // again.
    if (isRoomFinished) return;
    switch (tool->getID()) {
    case kSoapID:
    case kPerfumeID:
        // Locked for the 0.2 s of straightening, so that a new pick-up can't start a tilt against
        // it.
        tool->dragEnabled = false;
        tool->runAction(
            nest::Sequence::create({straighten(), nest::CallFunc::create([tool] { tool->dragEnabled = true; })}));
        break;
    case kSpongeID:
    case kDryerID:
        tool->dragEnabled = false;
        tool->runAction(nest::CallFunc::create([tool] { tool->dragEnabled = true; }));
        break;
    case kTowelID:
        tool->dragEnabled = false;
        tool->runAction(straighten());
        // The wet layer decides what coming home means: with it gone the bath is over and the
        // towel leaves; with some left the towel can be picked up again.
        if (!wetLayer)
            towelMoveOut();
        else
            tool->dragEnabled = true;
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- steps of the room

void ShowerScene::SpurtsPerfume() {
    if (!perfume) return;
    DragSprite* bottle = perfume;
    // The bottle moves by itself for about 1.9 s: 0.2 to fly, 0.2 to straighten and three sprays
    // of 0.5 each. It is unlocked only after coming home, in DragSpriteIdentityEnd.
    bottle->dragEnabled = false;
    std::vector<nest::FiniteTimeAction*> steps = {
        nest::MoveTo::create(0.2f, VisibleRect::getRealPositionForDesignPosition(Vec2(830, 450))), straighten()};
    for (int i = 0; i < 3; ++i) {
        steps.push_back(nest::CallFunc::create([bottle] {
            audio().playEffect("perfume.mp3");
            if (auto* spray = nest::ParticleSystemQuad::create("perfume_ipad.plist")) {
                spray->setPosition(37, 127);
                spray->setBlendAdditive(true);
                // Each spray makes its own emitter and keeps no pointer to it, so the emitter has
                // to remove itself when it finishes.
                spray->setAutoRemoveOnFinish(true);
                bottle->addChild(spray);
            }
        }));
        steps.push_back(nest::DelayTime::create(0.5f));
    }
    steps.push_back(nest::CallFunc::create([bottle] { bottle->DragSpriteIdentity(true); }));
    bottle->runAction(nest::Sequence::create(steps));
}

void ShowerScene::towelMoveIn() {
    setToolsLocked({soap, sponge, dryer, perfume, showerHead}, true);
    if (!towel) {
        hand = nest::Sprite::create("shou_1.png");
        towel = DragSprite::create("maojin_1.png");
        if (!hand || !towel) {
            hand = nullptr;
            towel = nullptr;
            return;
        }
        isTowelLeaving = false;
        // Hand and towel start 300 to the right of their places: 1282 - 300 is 982 and 1190 - 300
        // is 890, the same spots that the return slide further down aims at.
        VisibleRect::setPosition(hand, 1282, 255, false, false, false, true);
        VisibleRect::setPosition(towel, 1190, 242, false, false, false, true);
        towel->dragEnabled = false;
        towel->setID(kTowelID);
        // Home is set to the end of the slide, not the start, so a released towel returns to the
        // hand.
        towel->setIdentityPos(towel->getPosition() - Vec2(kTowelSlide, 0));
        towel->setDragSpriteDelegate(this);
        addChild(hand, kFrontZ);
        addChild(towel, kFrontZ);
        showerHead->dragEnabled = false;
        // To its home rather than by a distance: the same slide, and it still ends at home
        // if the towel was sent home on the way (the game went to the background).
        towel->runAction(
            nest::Sequence::create({nest::MoveTo::create(0.5f, towel->getIdentityPos()), nest::CallFunc::create([this] {
                                        // The soap and the sponge are left out: the dirt is gone,
                                        // and they are unlocked again for the second twin.
                                        setToolsLocked({towel, showerHead, dryer, perfume}, false);
                                    })}));
        hand->runAction(nest::MoveBy::create(0.5f, Vec2(-kTowelSlide, 0)));
        return;
    }
    // The shower wet the baby again while the towel was out: the towel comes back to the hand.
    towel->stopAllActions();
    if (hand) hand->stopAllActions();
    towel->dragEnabled = false;
    // Stopping the actions may have cut a turn short, so the angle is set directly.
    towel->setRotation(0);
    // The towel may have been stopped anywhere, so it moves to a fixed place, not by a distance.
    towel->runAction(nest::Sequence::create({nest::MoveTo::create(0.5f, VisibleRect::getRealPositionForDesignPosition(
                                                                            Vec2(890, 242), false, false, false, true)),
                                             nest::CallFunc::create([this] { towel->dragEnabled = true; })}));
    if (hand)
        hand->runAction(nest::MoveTo::create(
            0.5f, VisibleRect::getRealPositionForDesignPosition(Vec2(982, 255), false, false, false, true)));
}

void ShowerScene::towelMoveOut() {
    // Counted before the slides start, because afterHand reads it: 1 sends twins to the second
    // bath, while 2, or 1 without twins, leads to the celebration.
    ++_showerCount;
    isTowelLeaving = true;
    setToolsLocked({soap, sponge, dryer, perfume, showerHead, towel}, true);
    if (towel) {
        // The callback uses this copy and clears the member only if it still points to the same
        // towel.
        DragSprite* leaving = towel;
        leaving->runAction(nest::Sequence::create(
            {nest::MoveBy::create(0.5f, Vec2(kTowelSlide, 0)), nest::CallFunc::create([this, leaving] {
                 if (towel == leaving) towel = nullptr;
                 leaving->removeFromParent();
             })}));
    }
    // Runs once the hand has gone, or at once when there is no hand. The callback below holds a
    // copy, so it outlives this call.
    auto afterHand = [this] {
        nest::logDebug("======_showerCount:%d=======", _showerCount);
        if (GameController::getInstance()->isTwins && _showerCount == 1)
            startSecondBath();
        else
            showWelldoneAnimate();
    };
    if (!hand) {
        afterHand();
        return;
    }
    nest::Sprite* leavingHand = hand;
    leavingHand->runAction(nest::Sequence::create(
        {nest::MoveBy::create(0.5f, Vec2(kTowelSlide, 0)), nest::CallFunc::create([this, leavingHand, afterHand] {
             // The hand is forgotten and removed before the next step, so the celebration or the
             // second bath starts without it.
             if (hand == leavingHand) hand = nullptr;
             leavingHand->removeFromParent();
             afterHand();
         })}));
}

void ShowerScene::startSecondBath() {
    // Equal and opposite, so the water in front of the baby ends exactly where it began after
    // going out and in.
    const Vec2 out(kTwinSlide, 0), in(-kTwinSlide, 0);
    if (waterOver) waterOver->runAction(nest::MoveBy::create(1.0f, out));
    // Foam left on the first baby goes with it.
    for (nest::Sprite* foam : {bubbleBody, bubbleBath})
        if (foam)
            foam->runAction(nest::Sequence::create({nest::MoveBy::create(1.0f, out), nest::RemoveSelf::create()}));
    // The sliding sprites remove themselves. Dropping the pointers now keeps later code from
    // touching them and lets the second bath make its own foam.
    bubbleBody = bubbleBath = nullptr;
    auto swapIn = [this, in] {
        if (baby) baby->removeFromParent();
        baby = BabyShowerModel::create(GameController::getInstance()->secondBabyGender != 0);
        if (waterOver) waterOver->runAction(nest::MoveBy::create(1.0f, in));
        // Starts the second bath afresh once the baby is seated. _showerCount is left alone on
        // purpose: the next towelMoveOut must raise it to 2, or the twins would bathe without end.
        auto ready = [this] {
            setToolsLocked({soap, sponge, dryer, perfume, showerHead}, false);
            isShowerRunning = isSpongeUsable = isBabyWet = false;
            showerSound = soapSound = towelSound = dryerSound = spongeSound = 0;
            soapStrokeCount = 0;
            // Without new dirt the first release of the shower head would bring the towel straight
            // away.
            dirt = nest::Sprite::create("dirty.png");
            if (dirt) {
                VisibleRect::setPosition(dirt, 670, 395);
                addChild(dirt, 0);
            }
        };
        if (!baby) {
            ready();
            return;
        }
        VisibleRect::setPosition(baby, 1668, 375);
        addChild(baby, 0);
        baby->runAction(nest::Sequence::create({nest::MoveBy::create(1.0f, in), nest::CallFunc::create(ready)}));
    };
    // With no first baby there is no slide to wait for, so the second is brought in at once.
    if (!baby) {
        swapIn();
        return;
    }
    baby->runAction(nest::Sequence::create({nest::MoveBy::create(1.0f, out), nest::CallFunc::create(swapIn)}));
}

void ShowerScene::showWelldoneAnimate() {
    unscheduleAllCallbacks();
    stopShower();
    nest::Vector<nest::Node> children = getChildren();
    for (nest::Node* child : children) {
        auto* tool = dynamic_cast<DragSprite*>(child);
        if (!tool) continue;
        // Set before the tool is sent home, because DragSpriteIdentityEnd checks it and would
        // otherwise unlock the tool.
        isRoomFinished = true;
        // A return or a tilt under way would unlock the tool when it ends.
        tool->stopAllActions();
        tool->setRotation(0);
        tool->DragSpriteIdentity(false);
        tool->dragEnabled = false;
        for (unsigned handle : {showerSound, soapSound, towelSound, dryerSound, spongeSound})
            if (handle != 0) audio().stopEffect(handle);
    }
    Celebration::showGrowingBanner(this, 50, [this] { _createQiqiu(); });
}

void ShowerScene::_createQiqiu() { Celebration::launchBalloons(this, 50); }

// ---------------------------------------------------------------- leaving and interruptions

void ShowerScene::sendToolsHome() {
    nest::Vector<nest::Node> children = getChildren();
    for (nest::Node* child : children) {
        auto* tool = dynamic_cast<DragSprite*>(child);
        // Locked tools are left alone: a spraying perfume or a sliding towel is moving by its own
        // actions and finishes them.
        if (!tool || !tool->dragEnabled) continue;
        // A held tool can stand exactly at its home, so its position alone would not show that it
        // is in use.
        bool held = tool->getLocalZOrder() == kHeldZ;
        if (held || tool->getPosition() != tool->getIdentityPos()) tool->DragSpriteIdentity(false);
    }
    stopShower();
    for (unsigned* handle : {&showerSound, &soapSound, &towelSound, &dryerSound, &spongeSound})
        audio().stopEffectAndClear(*handle);
    if (baby && baby->isBlowingNow()) baby->endBlowerAnimation();
}

void ShowerScene::stopRoom() {
    unscheduleAllCallbacks();
    stopShower();
    for (unsigned* handle : {&showerSound, &soapSound, &towelSound, &dryerSound, &spongeSound})
        audio().stopEffectAndClear(*handle);
    nest::Vector<nest::Node> children = getChildren();
    for (nest::Node* child : children) {
        // This also drops callbacks still waiting in a sequence, such as the one that swaps the
        // twins or those that unlock a tool.
        child->stopAllActions();
        if (auto* tool = dynamic_cast<DragSprite*>(child)) tool->dragEnabled = false;
    }
    isRoomFinished = true;
}

void ShowerScene::HomeBtnClicked(nest::Ref* sender) {
    // The question covers the room: what the child holds goes home and falls silent.
    sendToolsHome();
    GameBaseScene::HomeBtnClicked(sender);
}

void ShowerScene::onKeyReleased(nest::KeyCode keyCode, nest::Event* event) {
    // With the question already open there is nothing to send home. The base class gets the key in
    // both cases.
    if (keyCode == nest::KeyCode::KEY_BACK && !alertShowing) sendToolsHome();
    GameBaseScene::onKeyReleased(keyCode, event);
}

void ShowerScene::NextBtnClicked(nest::Ref*) {
    stopRoom();
    // The effects are stopped before the button's sound is played; the other way round the sound
    // would be cut off too.
    audio().stopAllEffects();
    audio().playEffect("next.mp3");
    GameController::getInstance()->GoRoomChooseScene();
}

void ShowerScene::onExitTransitionDidStart() {
    // Home or the back key said yes: nothing of the bath may go on while the room fades out.
    stopRoom();
    GameBaseScene::onExitTransitionDidStart();
}
