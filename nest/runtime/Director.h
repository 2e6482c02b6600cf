// The director runs the game: the scene stack, the canvas and its mapping onto the screen,
// and one frame per step(dt): actions, then timers, then drawing, then the auto-release pool.
// Input is dispatched by the platform (or the headless stage) between steps.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "nest/base/Color.h"
#include "nest/base/Geometry.h"
#include "nest/base/RefPtr.h"
#include "nest/platform/CanvasFit.h"
#include "nest/runtime/View.h"
#include "nest/scene/Scene.h"

namespace nest {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TransitionScene;

enum class ResolutionPolicy {
    // The canvas is scaled uniformly to fill the screen; what overflows is cropped, centred.
    FillAndCrop,
};

class Director {
public:
    static Director& getInstance();

    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actionManager_; }
    EventDispatcher& getEventDispatcher() { return *eventDispatcher_; }

    // --- view and canvas ---
    View* getOpenGLView() const { return view_.get(); }
    void setOpenGLView(View* view);
    // The canvas for scenes put on the stack from now on. Before the first scene (at launch) it
    // is also the running canvas; later, the running scene keeps the canvas it was laid out on
    // until the next scene replaces it.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The running scene's canvas in canvas units (the design resolution).
    Size getWinSize() const { return canvas_; }
    // The canvas that scenes built now are laid out on, and the part of it the screen shows.
    Size getLayoutCanvasSize() const { return layout_.canvas; }
    Rect getLayoutVisibleRect() const { return layout_.shown; }
    // How the running canvas lies on the view's frame: the part its scene was laid out to show
    // is scaled as large as fits and centred; the rest of the canvas fills the frame around it
    // as far as it reaches. On a frame of the shape the scene was laid out for this is plain
    // fill-and-crop. The viewport and the mapping of touches both come from here.
    CanvasFit getCanvasFit() const;
    // The part of the canvas the screen shows, in canvas units.
    Vec2 getVisibleOrigin() const;
    Size getVisibleSize() const;
    // Screen pixels per canvas unit.
    float getCanvasScale() const;
    // A window pixel (origin top left, y down) in canvas units.
    Vec2 convertFramePixelToCanvas(const Vec2& pixel) const;

    // --- scenes ---
    void runWithScene(Scene* scene);
    // Replaces the top scene at once (no transition); the old one is cleaned up.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    // Pops every scene but the bottom one.
    void popToRootScene();
    // Ends the game: the platform quits after this frame.
    void end();
    bool isEnded() const { return ended_; }
    Scene* getRunningScene() const { return running_.get(); }
    size_t getSceneStackDepth() const { return stack_.size(); }
    bool isInTransition() const;

    // --- time ---
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    // While stopped, steps do nothing; after a start, the first step is at most one interval
    // long, so the game never jumps forward.
    void stopAnimation() { animating_ = false; }
    void startAnimation();
    bool isAnimating() const { return animating_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }
    void step(float dt);
    // Called at every step that runs (after the timers) with its time: for work that changes
    // nothing on screen by itself, which a timer would keep drawing. Null removes it.
    void setStepObserver(std::function<void(float dt)> observer) { stepObserver_ = std::move(observer); }
    double getTotalTime() const { return totalTime_; }
    unsigned long getTotalFrames() const { return frames_; }

    // --- drawing ---
    void setRenderer(Renderer* renderer); // not owned
    Renderer* getRenderer() const { return renderer_; }
    void setClearColor(const Color4F& color) { clear_ = color; }
    // Draws the running scene once (step does this every frame).
    void drawScene();
    // When on, a step draws only if something on screen may have changed since the last drawn
    // frame: a running action or timer, a new scene or graph change, a picture still arriving,
    // a redraw asked for (input, a resize), or a quarter of a second gone by. Off by default.
    void setSkipUnchangedFrames(bool skip) { skipUnchanged_ = skip; }
    void setNeedsRedraw() { redrawRequested_ = true; }
    // Whether the last step drew (and so has a frame to present).
    bool wasFrameDrawn() const { return frameDrawn_; }

    // Any change of parents, children or z order bumps the version (touch order follows it).
    void markSceneGraphDirty() { ++graphVersion_; }
    unsigned long sceneGraphVersion() const { return graphVersion_; }

    // Tears everything down to a fresh start: scenes, timers, actions, listeners, time. For tests
    // and for the program's exit.
    void reset();

private:
    Director();
    void setNextScene();
    Size frameSize() const;
    void stamp(Scene* scene);

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    RefPtr<View> view_;
    Size canvas_{1024, 768};
    Rect shown_{0, 0, 1024, 768};
    Scene::Layout layout_{Size(1024, 768), Rect(0, 0, 1024, 768), true};
    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> running_, next_;
    std::function<void(float)> stepObserver_;
    bool cleanupOld_ = false;
    bool ended_ = false;
    bool animating_ = true;
    bool clampNextStep_ = false;
    bool displayStats_ = false;
    double interval_ = 1.0 / 60;
    double totalTime_ = 0;
    unsigned long frames_ = 0;
    Renderer* renderer_ = nullptr;
    Color4F clear_{0, 0, 0, 1};
    unsigned long graphVersion_ = 0;
    bool needsDrawing() const;
    bool skipUnchanged_ = false, redrawRequested_ = true, frameDrawn_ = false, activeThisFrame_ = false;
    unsigned long drawnGraphVersion_ = 0;
    const Scene* drawnScene_ = nullptr;
    double lastDrawTime_ = 0;
};

} // namespace nest
