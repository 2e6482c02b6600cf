// The press-and-hold gate.
#include "widgets/GrownUpGate.h"

#include "nest/actions/InstantActions.h"
#include "nest/audio/AudioEngine.h"
#include "nest/base/Create.h"
#include "nest/input/EventDispatcher.h"
#include "nest/input/Touch.h"
#include "nest/runtime/Director.h"
#include "nest/scene/Scene.h"
#include "nest/scene/Sprite.h"
#include "nest/ui/Label.h"
#include "nest/ui/ProgressTimer.h"

namespace {
// Tests the touch in the node's own coordinates, so the node's place and scale are allowed for;
// the edges count as hits.
bool hits(nest::Node* node, nest::Touch* touch) {
    nest::Vec2 p = node->convertTouchToNodeSpace(touch);
    const nest::Size& s = node->getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}
} // namespace

GrownUpGate* GrownUpGate::create(std::function<void()> onOpened) {
    auto* gate = new GrownUpGate();
    return nest::autoreleaseIfInitialised(gate, gate->initWithCallback(std::move(onOpened)));
}

GrownUpGate* GrownUpGate::showOnRunningScene(std::function<void()> onOpened) {
    nest::Scene* scene = nest::Director::getInstance().getRunningScene();
    // The tag marks the one gate a scene may have. A gate that is closing still counts until it is
    // removed at the next frame.
    if (!scene || scene->getChildByTag(kTag)) return nullptr;
    GrownUpGate* gate = create(std::move(onOpened));
    // The order 1 << 19 (524288) puts the gate above scene children with lower orders.
    if (gate) scene->addChild(gate, 1 << 19, kTag);
    return gate;
}

bool GrownUpGate::initWithCallback(std::function<void()> onOpened) {
    nest::Size canvas = nest::Director::getInstance().getWinSize();
    if (!initWithColor(nest::Color4B(40, 30, 60, 170), canvas.width, canvas.height)) return false;
    opened = std::move(onOpened);
    panel = nest::Sprite::create("tanchuang_1.png");
    hand = nest::Sprite::create("hand.png");
    closeButton = nest::Sprite::create("no.png");
    nest::Sprite* barBack = nest::Sprite::create("banner0.png");
    bar = nest::ProgressTimer::create(nest::Sprite::create("banner1.png"));
    // All the pictures are needed. On failure nothing has been added or registered yet, and create
    // gets false.
    if (!panel || !hand || !closeButton || !barBack || !bar) return false;
    panel->setPosition(canvas.width / 2, canvas.height / 2);
    addChild(panel);
    const nest::Size p = panel->getContentSize();
    if (auto* label = nest::Label::createWithTTF("Grown-ups: press and hold the hand", "Comic Sans MS Bold.ttf", 26,
                                                 nest::Size(p.width - 60, 0), nest::TextHAlignment::Center)) {
        label->setColor(nest::Color3B(255, 255, 255));
        label->setPosition(p.width / 2, p.height - 75);
        panel->addChild(label);
    }
    hand->setPosition(p.width / 2, p.height / 2 - 5);
    panel->addChild(hand);
    barBack->setScale(0.8f);
    barBack->setPosition(p.width / 2, 55);
    panel->addChild(barBack);
    bar->setType(nest::ProgressTimer::Type::Bar);
    // The midpoint on the left edge and a change rate in x alone make the bar grow from left to
    // right.
    bar->setMidpoint(nest::Vec2(0, 0.5f));
    bar->setBarChangeRate(nest::Vec2(1, 0));
    bar->setPercentage(0);
    bar->setScale(0.8f);
    bar->setPosition(p.width / 2, 55);
    panel->addChild(bar);
    closeButton->setScale(0.6f);
    closeButton->setPosition(p.width - 30, p.height - 10);
    panel->addChild(closeButton);

    // The gate holds every touch while it shows.
    auto* listener = nest::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](nest::Touch* touch, nest::Event*) {
        // A closing gate is still on the scene for a moment, but claims no new touches.
        if (closing) return false;
        // The first finger on the hand owns the hold; a second one cannot take it over or restart
        // it.
        if (hits(hand, touch) && holdingFinger < 0) {
            holdingFinger = touch->getId();
            hand->setScale(0.92f);
        }
        // Touches off the hand are claimed as well, so that their lifting reaches the handler
        // below and can close the gate.
        return true;
    };
    auto let = [this](nest::Touch* touch, nest::Event*) {
        // The holding finger is dealt with first and returns: sliding off the hand and lifting
        // outside the panel resets the hold but does not close the gate.
        if (touch->getId() == holdingFinger) {
            holdingFinger = -1;
            held = 0;
            bar->setPercentage(0);
            hand->setScale(1);
            return;
        }
        // A lift elsewhere on the panel does nothing.
        if (hits(closeButton, touch) || !hits(panel, touch)) close();
    };
    listener->onTouchEnded = let;
    listener->onTouchCancelled = [this](nest::Touch* touch, nest::Event*) {
        // Unlike a lift, a cancelled touch never closes the gate; it can just reset the hold.
        if (touch->getId() != holdingFinger) return;
        holdingFinger = -1;
        held = 0;
        bar->setPercentage(0);
        hand->setScale(1);
    };
    nest::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    schedule([this](float dt) { tick(dt); }, 0, "grown-up-gate");
    return true;
}

// Adds up frame times while a finger holds. There is no move handler, so a finger that drifts off
// the hand keeps the hold going until it lifts.
void GrownUpGate::tick(float dt) {
    if (holdingFinger < 0) return;
    held += dt;
    // Half a second gives 0.5 / 2 * 100 = 25 percent; a last frame that brings held to 2.1 would
    // give 105 and is capped at 100.
    bar->setPercentage(std::min(100.0f, held / kHoldSeconds * 100));
    if (held < kHoldSeconds) return;
    holdingFinger = -1;
    nest::AudioEngine::getInstance().playEffect("tap.mp3");
    // The callback is copied to a local and run after close(), so it does not depend on the gate's
    // own member while it changes scenes or nodes.
    std::function<void()> then = opened;
    close();
    if (then) then();
}

// Goes at the next frame, so that no touch or timer call-back of the gate outlives it.
void GrownUpGate::close() {
    // Lifting the finger after a completed hold can ask to close again; the flag keeps a second
    // removal from being started.
    if (closing) return;
    closing = true;
    unschedule("grown-up-gate");
    setVisible(false);
    runAction(nest::RemoveSelf::create());
}
