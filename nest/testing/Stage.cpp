// Sets the engine's singletons up for one test and tears them down after it.
#include "nest/testing/Stage.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "nest/audio/AudioEngine.h"
#include "nest/audio/RecordingAudioBackend.h"
#include "nest/base/AutoreleasePool.h"
#include "nest/base/WallClock.h"
#include "nest/input/EventDispatcher.h"
#include "nest/input/NotificationCenter.h"
#include "nest/io/FileUtils.h"
#include "nest/io/Settings.h"
#include "nest/render/TextureCache.h"
#include "nest/runtime/Application.h"
#include "nest/runtime/Director.h"
#include "nest/runtime/View.h"
#include "nest/scene/Scene.h"

namespace nest {

// Puts the engine's singletons into a known state for one test, with a counting renderer, recorded
// audio, its own settings and a settable clock, and unhooks them at the end. Time moves only
// through frame, which steps the director and then the wall clock; advance, tap and drag are built
// on it. Input goes to the director's event dispatcher, and the queries walk the running scene.
// Because the singletons are shared, two stages must not be alive at once.
Stage::Stage(const Options& options) {
    if (options.captureLog) log_ = std::make_unique<LogCapture>();
    Director& director = Director::getInstance();
    director.reset();
    View::setDefaultFrameSize(options.frame);
    director.setRenderer(&renderer_);

    FileUtils& files = FileUtils::getInstance();
    files.reset();
    if (!options.resourceRoot.empty()) files.setResourceRoot(options.resourceRoot);

    auto recorder = std::make_unique<RecordingAudioBackend>();
    // Taken before the move below, after which the audio engine owns the recorder and this pointer
    // only observes it.
    audio_ = recorder.get();
    AudioEngine::getInstance().reset();
    AudioEngine::getInstance().setBackend(std::move(recorder));

    std::string pattern = (std::filesystem::temp_directory_path() / "nest-stage-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so the pattern has to be a writable
    // string, and the result points into it.
    const char* made = mkdtemp(pattern.data());
    folder_ = made ? made : std::filesystem::temp_directory_path().string();
    settingsPath_ = options.settingsFile.empty() ? folder_ + "/settings.plist" : options.settingsFile;
    Settings::getInstance().open(settingsPath_);

    wallClock_ = double(localTime(2026, 3, 14, 9));
    // The lambda reads the member at each call, so later changes show at once, cut to whole
    // seconds. It captures this, which is why the destructor has to take it out again.
    nest::setWallClock([this] { return std::time_t(wallClock_); });
}

Stage::~Stage() {
    Director& director = Director::getInstance();
    // The director goes first, while the renderer, textures and audio are still there for whatever
    // its reset tears down.
    director.reset();
    // The renderer is a member of this stage and dies with it, so the director must not keep the
    // pointer.
    director.setRenderer(nullptr);
    TextureCache::getInstance().removeAllTextures();
    AudioEngine::getInstance().reset();
    FileUtils::getInstance().reset();
    nest::setWallClock(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

void Stage::frame() {
    Director::getInstance().step(float(kFrame));
    // Moved after the step, so the game sees the time at which the frame began. The fraction is
    // kept in a double; whole seconds alone would lose every 1/60.
    wallClock_ += kFrame;
}

void Stage::setWallClock(std::time_t at) { wallClock_ = double(at); }

std::time_t Stage::localTime(int year, int month, int day, int hour, int minute) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    // A negative value lets mktime work out whether daylight saving applies; 0 would put summer
    // times an hour off.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

void Stage::advance(double seconds) {
    // Rounded to the nearest frame, as the quotient may fall just short of a whole number: 0.5 s
    // is 30 frames, 0.01 s is 1 and 0.008 s is none.
    long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames && !Director::getInstance().isEnded(); ++i) frame();
}

double Stage::time() const { return Director::getInstance().getTotalTime(); }

void Stage::press(int finger, const Vec2& at) {
    Director::getInstance().getEventDispatcher().dispatchTouch(TouchPhase::Began, finger, at);
}
void Stage::move(int finger, const Vec2& to) {
    Director::getInstance().getEventDispatcher().dispatchTouch(TouchPhase::Moved, finger, to);
}
void Stage::release(int finger, const Vec2& at) {
    Director::getInstance().getEventDispatcher().dispatchTouch(TouchPhase::Ended, finger, at);
}
void Stage::cancel(int finger, const Vec2& at) {
    Director::getInstance().getEventDispatcher().dispatchTouch(TouchPhase::Cancelled, finger, at);
}

void Stage::tap(const Vec2& at) {
    press(0, at);
    frame();
    release(0, at);
    // Gives the game a frame to react to the release before the test looks.
    frame();
}

void Stage::drag(const Vec2& from, const Vec2& to, double seconds, int finger) {
    press(finger, from);
    frame();
    // At least one move is made, even for a duration of 0. A drag of 0.1 s takes 6 moves and 8
    // frames in all, counting those after the press and the release.
    long steps = std::max(1l, std::lround(seconds / kFrame));
    for (long i = 1; i <= steps; ++i) {
        // Counting from 1 skips the point already pressed and ends at t = 1, so the last move
        // reaches the target before the release.
        float t = float(i) / float(steps);
        move(finger, from + (to - from) * t);
        frame();
    }
    release(finger, to);
    frame();
}

void Stage::key(KeyCode code) {
    auto& d = Director::getInstance().getEventDispatcher();
    d.dispatchKey(code, true);
    d.dispatchKey(code, false);
}

void Stage::tilt(double x, double y, double z) {
    Acceleration a{x, y, z, time()};
    Director::getInstance().getEventDispatcher().dispatchAcceleration(a);
}

void Stage::enterBackground() {
    if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
    else Director::getInstance().stopAnimation();
}

void Stage::enterForeground() {
    if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
    else Director::getInstance().startAnimation();
}

void Stage::resize(const Size& frame) {
    // The default is for views made later, the call below for the one that exists. Both come
    // before the application is told, so its handler finds the new size in place.
    View::setDefaultFrameSize(frame);
    if (View* view = Director::getInstance().getOpenGLView()) view->setFrameSize(frame);
    if (Application* app = Application::getInstance()) app->applicationScreenSizeChanged(frame);
}

Vec2 Stage::frameToCanvas(const Vec2& pixel) { return Director::getInstance().convertFramePixelToCanvas(pixel); }

Vec2 Stage::canvasToFrame(const Vec2& canvas) {
    CanvasFit fit = Director::getInstance().getCanvasFit();
    // The canvas's y runs up and the frame's runs down, hence the subtraction from the height.
    // With scale 2, no offsets and a height of 768, (10, 20) becomes (20, 728).
    return {canvas.x * fit.scale + fit.offsetX, fit.frame.height - (canvas.y * fit.scale + fit.offsetY)};
}

Scene* Stage::runningScene() const { return Director::getInstance().getRunningScene(); }

Node* Stage::findByTag(int tag, Node* root) const {
    Node* found = nullptr;
    visitAll(root, [&](Node* n) {
        // The walk cannot stop early, so the first match is kept by ignoring later ones.
        if (!found && n->getTag() == tag) found = n;
    });
    return found;
}

size_t Stage::nodeCount(Node* root) const {
    size_t n = 0;
    visitAll(root, [&](Node*) { ++n; });
    return n;
}

Vec2 Stage::worldPosition(const Node* node) {
    // The anchor point is a fraction of the content size: (0.5, 0.5) on a 100 by 50 node gives
    // (50, 25).
    Vec2 anchorInNode(node->getAnchorPoint().x * node->getContentSize().width,
                      node->getAnchorPoint().y * node->getContentSize().height);
    return node->convertToWorldSpace(anchorInNode);
}

bool Stage::isShown(const Node* node) {
    // Only the visible flags count; opacity, clipping and whether the chain ends in the running
    // scene are not looked at.
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

} // namespace nest
