// Scene switching is applied at fixed points of a frame (before the actions and after the
// timers), so a scene may ask to be replaced from inside its own call-backs.
#include "nest/runtime/Director.h"

#include <algorithm>
#include <string>

#include "nest/actions/ActionManager.h"
#include "nest/base/AutoreleasePool.h"
#include "nest/base/Trace.h"
#include "nest/input/EventDispatcher.h"
#include "nest/input/NotificationCenter.h"
#include "nest/render/Renderer.h"
#include "nest/render/TextureCache.h"
#include "nest/runtime/Device.h"
#include "nest/runtime/TransitionScene.h"
#include "nest/scene/Scene.h"
#include "nest/scheduler/Scheduler.h"

namespace nest {

namespace {
// A scene is named after what it holds: the game's scenes are plain scenes around one layer.
std::string describeScene(Scene* scene) {
    if (auto* t = dynamic_cast<TransitionScene*>(scene))
        return std::string(t->getDescription()) + " " + describeScene(t->getIncomingScene());
    if (scene && std::string(scene->getDescription()) == "Scene" && scene->getChildrenCount() > 0)
        return scene->getChildren().front()->getDescription();
    return scene ? scene->getDescription() : "none";
}
} // namespace

Director& Director::getInstance() {
    static Director director;
    return director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {}

void Director::setOpenGLView(View* view) {
    view_ = view;
    if (view) {
        canvas_ = view->getFrameSize();
        shown_ = Rect(Vec2(), canvas_);
        layout_ = {canvas_, shown_, true};
    }
}

Size Director::frameSize() const { return view_ ? view_->getFrameSize() : canvas_; }

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    Size canvas(width, height);
    layout_ = {canvas, CanvasFit::fillAndCrop(canvas, frameSize()).visibleCanvasRect(), true};
    if (!running_ && stack_.empty()) {
        canvas_ = layout_.canvas;
        shown_ = layout_.shown;
    }
}

// A scene keeps the layout it was first put on the stack with; a transition's incoming scene
// shares the transition's.
void Director::stamp(Scene* scene) {
    if (!scene->getLayout().stamped) scene->setLayout(layout_);
    if (auto* t = dynamic_cast<TransitionScene*>(scene))
        if (Scene* in = t->getIncomingScene(); in && !in->getLayout().stamped) in->setLayout(scene->getLayout());
}

CanvasFit Director::getCanvasFit() const { return CanvasFit::fitShown(canvas_, shown_, frameSize()); }

float Director::getCanvasScale() const { return getCanvasFit().scale; }

Size Director::getVisibleSize() const { return getCanvasFit().visibleCanvasRect().size; }

Vec2 Director::getVisibleOrigin() const { return getCanvasFit().visibleCanvasRect().origin; }

Vec2 Director::convertFramePixelToCanvas(const Vec2& pixel) const { return getCanvasFit().frameToCanvas(pixel.x, pixel.y); }

void Director::runWithScene(Scene* scene) {
    if (!scene || !stack_.empty()) return;
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    stamp(scene);
    stack_.back() = scene;
    next_ = scene;
    cleanupOld_ = true;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    stamp(scene);
    stack_.emplace_back(scene);
    next_ = scene;
    cleanupOld_ = false;
}

void Director::popScene() {
    if (stack_.empty()) return;
    stack_.pop_back();
    if (stack_.empty()) {
        end();
        return;
    }
    next_ = stack_.back();
    cleanupOld_ = true;
}

void Director::popToRootScene() {
    if (stack_.size() <= 1) return;
    stack_.resize(1);
    next_ = stack_.back();
    cleanupOld_ = true;
}

void Director::end() { ended_ = true; }

bool Director::isInTransition() const { return dynamic_cast<TransitionScene*>(running_.get()) != nullptr; }

void Director::startAnimation() {
    if (!animating_) clampNextStep_ = true;
    animating_ = true;
}

void Director::setNextScene() {
    if (!next_) return;
    RefPtr<Scene> next = next_;
    next_.reset();
    if (next == running_) return;
    auto* incomingTransition = dynamic_cast<TransitionScene*>(next.get());
    RefPtr<Scene> old = running_;
    if (old) {
        if (incomingTransition) {
            // The transition shows the old scene fading out and ends it itself.
            incomingTransition->setOutgoingScene(old.get(), cleanupOld_);
        } else {
            old->onExitTransitionDidStart();
            old->onExit();
            if (cleanupOld_) old->cleanup();
        }
    }
    running_ = next;
    canvas_ = next->getLayout().canvas;
    shown_ = next->getLayout().shown;
    markSceneGraphDirty();
    trace("scene %s", describeScene(next.get()).c_str());
    if (!next->isRunning()) {
        next->onEnter();
        if (!incomingTransition) next->onEnterTransitionDidFinish();
    } else {
        // The incoming scene of a finished transition is already on stage.
        next->onEnterTransitionDidFinish();
    }
}

void Director::step(float dt) {
    if (ended_) return;
    if (!animating_) {
        frameDrawn_ = false;
        AutoreleasePool::getInstance().drain();
        return;
    }
    if (clampNextStep_) {
        dt = float(std::min<double>(dt, interval_));
        clampNextStep_ = false;
    }
    setNextScene();
    // What ran this frame may change the screen, even if it ended in it.
    activeThisFrame_ = actionManager_->getNumberOfRunningActions() > 0 || scheduler_->timerCount() > 0;
    actionManager_->update(dt);
    scheduler_->update(dt);
    if (stepObserver_) stepObserver_(dt);
    setNextScene();
    totalTime_ += dt;
    ++frames_;
    // Pictures decoded meanwhile go up a few a frame; unused ones beyond the budget go away.
    const bool picturesArriving = TextureCache::getInstance().getLoadingCount() > 0;
    // A fade draws little, so the next scene's pictures may take more of its frames.
    TextureCache::getInstance().update(isInTransition() ? 2.5 : 1.0);
    frameDrawn_ = picturesArriving || needsDrawing();
    if (frameDrawn_) {
        drawScene();
        redrawRequested_ = false;
        drawnGraphVersion_ = graphVersion_;
        drawnScene_ = running_.get();
        lastDrawTime_ = totalTime_;
    }
    AutoreleasePool::getInstance().drain();
}

bool Director::needsDrawing() const {
    constexpr double kLongestUndrawn = 0.25; // a safety net for changes nothing here can see
    return !skipUnchanged_ || redrawRequested_ || activeThisFrame_ || graphVersion_ != drawnGraphVersion_ ||
           running_.get() != drawnScene_ || actionManager_->getNumberOfRunningActions() > 0 ||
           scheduler_->timerCount() > 0 || totalTime_ - lastDrawTime_ >= kLongestUndrawn;
}

void Director::setRenderer(Renderer* renderer) {
    renderer_ = renderer;
    TextureCache::getInstance().setRenderer(renderer);
}

void Director::drawScene() {
    if (!renderer_) return;
    renderer_->beginFrame(canvas_, clear_);
    if (running_) running_->visit(*renderer_, AffineTransform::identity(), true);
    renderer_->endFrame();
}

void Director::reset() {
    next_.reset();
    if (running_) {
        if (running_->isRunning()) {
            running_->onExitTransitionDidStart();
            running_->onExit();
        }
        running_->cleanup();
        running_.reset();
    }
    for (auto& s : stack_) s->cleanup();
    stack_.clear();
    AutoreleasePool::getInstance().drain();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    scheduler_->update(0); // every timer is removed now: this only sweeps them
    stepObserver_ = nullptr;
    eventDispatcher_->removeAllEventListeners();
    AutoreleasePool::getInstance().drain();
    ended_ = false;
    animating_ = true;
    clampNextStep_ = false;
    totalTime_ = 0;
    frames_ = 0;
    skipUnchanged_ = false;
    redrawRequested_ = true;
    frameDrawn_ = false;
    drawnScene_ = nullptr;
    lastDrawTime_ = 0;
    view_.reset();
    canvas_ = Size(1024, 768);
    shown_ = Rect(0, 0, 1024, 768);
    layout_ = {canvas_, shown_, true};
    Device::setAccelerometerEnabled(false);
    eventDispatcher_->setEnabled(true);
}

} // namespace nest
