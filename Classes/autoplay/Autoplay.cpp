// The autoplaying child, acting between the frame loop's frames.
#include "autoplay/Autoplay.h"

#include <map>

#include "autoplay/Hands.h"
#include "autoplay/Play.h"
#include "autoplay/ScriptedChild.h"
#include "nest/base/Log.h"
#include "nest/base/RefPtr.h"
#include "nest/base/Trace.h"
#include "nest/input/EventDispatcher.h"
#include "nest/runtime/Director.h"
#include "nest/scene/Sprite.h"

namespace {

// Autoplay's fingers have ids of their own, far from the mouse's and the touch screen's.
constexpr int kFingerBase = 900;
constexpr int kFingerZ = 1 << 30;

nest::EventDispatcher& dispatcher() { return nest::Director::getInstance().getEventDispatcher(); }
double gameTime() { return nest::Director::getInstance().getTotalTime(); }

} // namespace

struct Autoplay::Child final : Hands {
    PlayRunner runner;
    double wakeAt = 0;              // game time at which the child acts next
    std::map<int, nest::Vec2> down; // fingers the child holds on the screen
    nest::RefPtr<nest::Sprite> finger;
    bool touched = false; // the hand has been shown once

    Child() {
        pace = 1;
        finger = nest::Sprite::create("hand.png");
        if (finger) finger->setAnchorPoint(nest::Vec2(0.29f, 0.94f)); // the fingertip
        runner.start(rounds());
    }

    // Round after round from the home screen, the mothers in turn.
    Play rounds() {
        for (int round = 0;; ++round) {
            ScriptedChild child(*this);
            if (bool ok = co_await child.waitFor("HomeScene", 1e9); !ok) continue;
            if (bool ok = co_await child.playWholeGame(round % 3); !ok) nest::log("autoplay: %s", child.failure().c_str());
            if (bool ok = co_await child.startOver(); !ok) nest::log("autoplay: %s", child.failure().c_str());
        }
    }

    // The drawn finger follows the child's first finger, on top of whatever scene is showing.
    void showFinger(const nest::Vec2& at, bool pressed) {
        if (!finger) return;
        keepFingerOnScene();
        finger->setPosition(at);
        finger->setScale(pressed ? 0.9f : 1.0f);
    }
    // A new scene takes the hand along where it rests (once it has touched something).
    void keepFingerOnScene() {
        nest::Scene* scene = nest::Director::getInstance().getRunningScene();
        if (!finger || finger->getParent() == scene || !scene) return;
        finger->removeFromParent();
        scene->addChild(finger.get(), kFingerZ);
    }

    void touch(nest::TouchPhase phase, int id, const nest::Vec2& at) {
        if (phase == nest::TouchPhase::Ended) down.erase(id);
        else down[id] = at;
        if (id == 0) {
            showFinger(at, phase != nest::TouchPhase::Ended);
            touched = true;
        }
        dispatcher().dispatchTouch(phase, kFingerBase + id, at);
    }
    void press(int id, const nest::Vec2& at) override { touch(nest::TouchPhase::Began, id, at); }
    void move(int id, const nest::Vec2& to) override { touch(nest::TouchPhase::Moved, id, to); }
    void release(int id, const nest::Vec2& at) override { touch(nest::TouchPhase::Ended, id, at); }
    void tilt(float x) override { dispatcher().dispatchAcceleration({x, 0, 0, gameTime()}); }

    // The child acts until it waits again; the wait is over once that much game time has passed.
    void act() {
        if (runner.run()) wakeAt = gameTime() + runner.pauseSeconds() - 1e-6;
    }

    void stop() {
        runner.stop();
        // Whatever the child was holding is let go, so no tool stays stuck to a vanished finger.
        for (auto& [id, at] : down) dispatcher().dispatchTouch(nest::TouchPhase::Cancelled, kFingerBase + id, at);
        down.clear();
        if (finger) finger->removeFromParent();
    }
};

Autoplay::Autoplay() : child_(std::make_unique<Child>()) {}

Autoplay::~Autoplay() {
    if (child_) child_->stop();
}

void Autoplay::beforeFrame() {
    if (!playing()) return;
    if (child_->touched) child_->keepFingerOnScene();
    if (gameTime() >= child_->wakeAt) child_->act();
}

void Autoplay::handOver() {
    if (!child_) return;
    child_->stop();
    child_.reset();
    nest::trace("autoplay handed over");
}

bool Autoplay::playing() const { return child_ && !child_->runner.finished(); }
