// Transitions step themselves with a per-frame update and hand over to the incoming scene.
#include "nest/runtime/TransitionScene.h"

#include <cmath>

#include "nest/input/EventDispatcher.h"
#include "nest/render/Renderer.h"
#include "nest/runtime/Director.h"

namespace nest {

// Carries one scene change from start to end. The director hands over the outgoing scene before
// onEnter, then a per-frame timer turns elapsed time into progress, which picks the scene that
// visit draws beneath the overlay. At full progress, finish ends the outgoing scene and asks the
// director to put the incoming one in the transition's place. Input stays disabled from onEnter
// until finish or onExit.
bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    if (!incoming || !Scene::init()) return false;
    in_ = incoming;
    duration_ = duration;
    return true;
}

void TransitionScene::setOutgoingScene(Scene* scene, bool cleanup) {
    out_ = scene;
    cleanupOut_ = cleanup;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director& director = Director::getInstance();
    director.getEventDispatcher().cancelAllTouches();
    director.getEventDispatcher().setEnabled(false);
    if (out_ && out_->isRunning()) out_->onExitTransitionDidStart();
    // Entering the incoming scene here means the director later finds it running and sends it only
    // onEnterTransitionDidFinish, not a second onEnter.
    if (!in_->isRunning()) in_->onEnter();
    elapsed_ = 0;
    showIncoming_ = progress(0);
    schedule(
        [this](float dt) {
            if (finished_) return;
            elapsed_ += dt;
            // Clamped so a late frame cannot overshoot: 0.6 s into a 0.5 s transition gives 1. A
            // zero duration finishes on the first tick.
            float t = duration_ > 0 ? float(std::fmin(1.0, elapsed_ / duration_)) : 1.0f;
            showIncoming_ = progress(t);
            if (t >= 1) finish();
        },
        0, "__transition");
}

void TransitionScene::finish() {
    finished_ = true;
    unschedule("__transition");
    if (out_) {
        if (out_->isRunning()) out_->onExit();
        if (cleanupOut_) out_->cleanup();
        out_.reset();
    }
    Director::getInstance().getEventDispatcher().setEnabled(true);
    // This only queues the switch. When the director applies it, onExit runs with finished_
    // already set and so skips the interruption branch.
    Director::getInstance().replaceScene(in_.get());
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance().getEventDispatcher().setEnabled(true);
    if (!finished_) {
        // Interrupted by another switch: neither scene stays on stage.
        finished_ = true;
        if (out_) {
            if (out_->isRunning()) out_->onExit();
            if (cleanupOut_) out_->cleanup();
            out_.reset();
        }
        if (in_ && in_->isRunning() && Director::getInstance().getRunningScene() != in_.get()) in_->onExit();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // The incoming scene lives on (on the stack); only a scene that never made it is cleaned.
    if (in_ && !in_->isRunning() && Director::getInstance().getRunningScene() != in_.get()) in_->cleanup();
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool dirty) {
    Scene* shown = showIncoming_ ? in_.get() : out_.get();
    if (shown) shown->visit(renderer, parentToWorld, dirty);
    drawOverlay(renderer, parentToWorld);
}

TransitionFade* TransitionFade::create(float duration, Scene* incoming, const Color3B& color) {
    auto* t = new TransitionFade();
    if (!t->initWithDuration(duration, incoming)) {
        t->release();
        return nullptr;
    }
    t->color_ = color;
    t->autorelease();
    return t;
}

bool TransitionFade::progress(float t) {
    // Rises to 1 at the midpoint and falls back: t = 0.25 and t = 0.75 both give 0.5, stored as
    // 128. The scenes swap at t = 0.5, hidden by the opaque overlay.
    float o = t < 0.5f ? t * 2 : (1 - t) * 2;
    overlayOpacity_ = uint8_t(std::lround(std::fmax(0.0f, std::fmin(1.0f, o)) * 255));
    return t >= 0.5f;
}

void TransitionFade::drawOverlay(Renderer& renderer, const AffineTransform& m) {
    unsigned a = overlayOpacity_;
    if (a == 0 || renderer.veilFrame(color_, overlayOpacity_)) return;
    Size s = Director::getInstance().getWinSize();
    // Colour is premultiplied by opacity: a channel of 200 at opacity 128 becomes 100.
    uint8_t r = uint8_t(color_.r * a / 255), g = uint8_t(color_.g * a / 255), b = uint8_t(color_.b * a / 255);
    auto corner = [&](float x, float y) {
        Vec2 p = m.apply(Vec2(x, y));
        return QuadVertex{p.x, p.y, r, g, b, uint8_t(a), 0, 0};
    };
    Quad q{corner(0, s.height), corner(0, 0), corner(s.width, s.height), corner(s.width, 0)};
    renderer.drawQuads(nullptr, BlendMode::Normal, &q, 1);
}

} // namespace nest
