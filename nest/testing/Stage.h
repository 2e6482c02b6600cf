// The headless stage: the real director on a counting renderer, recorded audio, a private
// settings file and resource root. Tests advance time in 1/60 s frames, inject input in canvas
// units and ask what is on stage.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "nest/base/Geometry.h"
#include "nest/base/Log.h"
#include "nest/input/Events.h"
#include "nest/render/Renderer.h"
#include "nest/scene/Node.h"
#include "nest/scene/Scene.h"

namespace nest {

class RecordingAudioBackend;

class Stage {
public:
    struct Options {
        Size frame{1024, 768};          // the screen in pixels
        std::string resourceRoot;       // empty: no resources (engine tests)
        bool captureLog = true;         // keep log lines for the test instead of stderr
        std::string settingsFile;       // empty: a new file in a private temporary folder
    };
    static constexpr double kFrame = 1.0 / 60;

    Stage() : Stage(Options{}) {}
    explicit Stage(const Options& options);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // --- time ---
    void frame();                   // one frame of 1/60 s
    void advance(double seconds);   // whole frames covering the time
    double time() const;            // game time so far
    // The calendar clock the game reads: it starts at a fixed local morning and runs on with
    // every frame, also while the game is in the background (as a real clock does).
    void setWallClock(std::time_t at);
    std::time_t wallClock() const { return std::time_t(wallClock_); }
    // A local time, for setting the clock.
    static std::time_t localTime(int year, int month, int day, int hour, int minute = 0);

    // --- input, in canvas units ---
    void press(int finger, const Vec2& at);
    void move(int finger, const Vec2& to);
    void release(int finger, const Vec2& at);
    void cancel(int finger, const Vec2& at);
    // Press, one frame, release.
    void tap(const Vec2& at);
    // Press, moves over `seconds` (one per frame), release.
    void drag(const Vec2& from, const Vec2& to, double seconds, int finger = 0);
    void key(KeyCode key);          // pressed and released
    void backKey() { key(KeyCode::KEY_BACK); }
    void tilt(double x, double y = 0, double z = 0);
    // Lifecycle: through the application when there is one, like the platform does.
    void enterBackground();
    void enterForeground();
    // The screen changes size, as a window resize or full screen does: the view's frame, then
    // the application.
    void resize(const Size& frame);
    // A point of the frame in pixels (origin top left, y down) to canvas units, and back.
    static Vec2 frameToCanvas(const Vec2& pixel);
    static Vec2 canvasToFrame(const Vec2& canvas);

    // --- what is on stage ---
    Scene* runningScene() const;
    // The first node (depth first, in child order) with the tag under root (default: the scene).
    Node* findByTag(int tag, Node* root = nullptr) const;
    template <class T>
    std::vector<T*> findAll(Node* root = nullptr) const {
        std::vector<T*> out;
        visitAll(root, [&](Node* n) {
            if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
        });
        return out;
    }
    template <class T>
    T* findFirst(Node* root = nullptr) const {
        auto all = findAll<T>(root);
        return all.empty() ? nullptr : all.front();
    }
    size_t nodeCount(Node* root = nullptr) const;
    // Where a node's anchor is, in canvas units.
    static Vec2 worldPosition(const Node* node);
    // Visible on screen: it and all its ancestors are visible.
    static bool isShown(const Node* node);

    RecordingAudioBackend& audio() const { return *audio_; }
    NullRenderer& renderer() { return renderer_; }
    const std::string& settingsPath() const { return settingsPath_; }
    const std::string& dataFolder() const { return folder_; }
    const LogCapture* log() const { return log_.get(); }

private:
    template <class F>
    void visitAll(Node* root, F&& f) const {
        if (!root) root = runningScene();
        if (!root) return;
        walk(root, f);
    }
    template <class F>
    static void walk(Node* node, F& f) {
        f(node);
        for (Node* child : node->getChildren()) walk(child, f);
    }

    NullRenderer renderer_;
    RecordingAudioBackend* audio_ = nullptr; // owned by the audio engine
    std::unique_ptr<LogCapture> log_;
    std::string folder_, settingsPath_;
    double wallClock_ = 0;
};

} // namespace nest
