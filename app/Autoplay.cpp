// The autoplaying child on its own thread, taking turns with the frame loop.
#include "Autoplay.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "autoplay/Hands.h"
#include "autoplay/ScriptedChild.h"
#include "autoplay/SceneLookup.h"
#include "nest/base/Log.h"
#include "nest/base/Trace.h"
#include "nest/base/RefPtr.h"
#include "nest/input/EventDispatcher.h"
#include "nest/runtime/Director.h"
#include "nest/scene/Sprite.h"

namespace {

// Thrown inside the child's thread to unwind its script when a person takes over.
struct HandedOver {};

// Autoplay's fingers have ids of their own, far from the mouse's and the touch screen's.
constexpr int kFingerBase = 900;
constexpr int kFingerZ = 1 << 30;

} // namespace

struct Autoplay::Turns final : Hands {
    std::mutex mutex;
    std::condition_variable changed;
    bool childsTurn = false, stopping = false, finished = false;
    double wakeAt = 0;
    std::map<int, nest::Vec2> down; // fingers the child holds on the screen (the loop's thread)
    // What the child did during its turn, done by the frame loop's thread when the turn ends:
    // a touch may build a scene, and pictures can only be made on that thread.
    std::vector<std::function<void()>> pending;
    nest::RefPtr<nest::Sprite> finger;
    std::thread thread;

    Turns() {
        pace = 1;
        finger = nest::Sprite::create("hand.png");
        if (finger) finger->setAnchorPoint(nest::Vec2(0.29f, 0.94f)); // the fingertip
        thread = std::thread([this] { run(); });
    }

    static nest::EventDispatcher& dispatcher() { return nest::Director::getInstance().getEventDispatcher(); }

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

    bool touched = false; // the hand has been shown once (set on the loop's thread)
    void touch(nest::TouchPhase phase, int id, const nest::Vec2& at) {
        pending.push_back([this, phase, id, at] {
            if (phase == nest::TouchPhase::Ended) down.erase(id);
            else down[id] = at;
            if (id == 0) {
                showFinger(at, phase != nest::TouchPhase::Ended);
                touched = true;
            }
            dispatcher().dispatchTouch(phase, kFingerBase + id, at);
        });
    }
    void press(int id, const nest::Vec2& at) override { touch(nest::TouchPhase::Began, id, at); }
    void move(int id, const nest::Vec2& to) override { touch(nest::TouchPhase::Moved, id, to); }
    void release(int id, const nest::Vec2& at) override { touch(nest::TouchPhase::Ended, id, at); }
    void tilt(float x) override {
        pending.push_back([x] {
            dispatcher().dispatchAcceleration({x, 0, 0, nest::Director::getInstance().getTotalTime()});
        });
    }

    // The child's side of the turns: give the loop the floor until game time has passed.
    void wait(double seconds) override {
        std::unique_lock lock(mutex);
        wakeAt = nest::Director::getInstance().getTotalTime() + seconds - 1e-6;
        childsTurn = false;
        changed.notify_all();
        changed.wait(lock, [this] { return childsTurn; });
        if (stopping) throw HandedOver{};
    }

    void run() {
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return childsTurn; });
        }
        try {
            if (stopping) throw HandedOver{};
            for (int round = 0;; ++round) {
                ScriptedChild child(*this);
                if (!child.waitFor("HomeScene", 1e9)) continue;
                if (!child.playWholeGame(round % 3)) nest::log("autoplay: %s", child.failure().c_str());
                if (!child.startOver()) nest::log("autoplay: %s", child.failure().c_str());
            }
        } catch (const HandedOver&) {
        }
        std::lock_guard lock(mutex);
        finished = true;
        childsTurn = false;
        changed.notify_all();
    }

    // The loop's side: the child acts until it waits again (or ends); then what it did happens.
    void giveTurn() {
        std::vector<std::function<void()>> done;
        {
            std::unique_lock lock(mutex);
            if (finished) return;
            childsTurn = true;
            changed.notify_all();
            changed.wait(lock, [this] { return !childsTurn; });
            done.swap(pending);
        }
        for (auto& action : done) action();
    }

    void stop() {
        if (thread.joinable()) {
            {
                std::lock_guard lock(mutex);
                stopping = true;
            }
            giveTurn();
            thread.join();
        }
        // Whatever the child was holding is let go, so no tool stays stuck to a vanished finger.
        for (auto& [id, at] : down) dispatcher().dispatchTouch(nest::TouchPhase::Cancelled, kFingerBase + id, at);
        down.clear();
        if (finger) finger->removeFromParent();
    }
};

Autoplay::Autoplay() : turns_(std::make_unique<Turns>()) {}

Autoplay::~Autoplay() {
    if (turns_) turns_->stop();
}

void Autoplay::beforeFrame() {
    if (!turns_ || turns_->finished) return;
    if (turns_->touched) turns_->keepFingerOnScene();
    if (nest::Director::getInstance().getTotalTime() >= turns_->wakeAt) turns_->giveTurn();
}

void Autoplay::handOver() {
    if (!turns_) return;
    turns_->stop();
    turns_.reset();
    nest::trace("autoplay handed over");
}

bool Autoplay::playing() const { return turns_ && !turns_->finished; }
