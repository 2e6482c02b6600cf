// babybloom for the browser: the page's canvas, input, sound and storage around the game, and
// a frame loop driven by the browser's animation frames. The loading picture comes with the
// program; the other assets arrive while it shows (page.js), and the loading scene is held
// until they are in. "?autoplay" lets the scripted child play until a touch or key.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "autoplay/Autoplay.h"
#include "nest/audio/AudioEngine.h"
#include "nest/base/Log.h"
#include "nest/base/Trace.h"
#include "nest/input/EventDispatcher.h"
#include "nest/io/FileUtils.h"
#include "nest/io/Settings.h"
#include "nest/platform/web/PageFit.h"
#include "nest/platform/web/PersistedFolder.h"
#include "nest/platform/web/WebAudioBackend.h"
#include "nest/platform/web/WebCanvas.h"
#include "nest/platform/web/WebInput.h"
#include "nest/platform/web/WebPage.h"
#include "nest/render/Renderer.h"
#include "nest/render/TextureCache.h"
#include "nest/render/gl/GlRenderer.h"
#include "nest/runtime/Device.h"
#include "nest/runtime/Director.h"
#include "nest/runtime/View.h"
#include "nest/scene/Scene.h"
#include "bridges/DesktopBridges.h"
#include "shell/GameApplication.h"
#include "shell/SceneDirectory.h"
#include "game/GameBaseScene.h"
#include "ProbeScene.h"

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kResourceRoot = "/res";
constexpr const char* kStoreFolder = "/persist";
constexpr const char* kSettingsFile = "/persist/settings.plist";
constexpr double kLongestStep = 1.0 / 20; // a stall counts as at most this much game time
// The loading scene shows for 3 s and then opens the home screen, which needs every asset:
// until they have arrived, game time stops short of that.
constexpr double kHoldBeforeAssets = 2.5;
constexpr double kStorePollInterval = 0.25; // seconds
const nest::Size kDesignSize(1024, 768);

struct WebGame {
    std::unique_ptr<nest::WebCanvas> canvas;
    std::unique_ptr<nest::GlRenderer> renderer;
    std::unique_ptr<nest::NullRenderer> countingRenderer;
    std::unique_ptr<nest::WebInput> input;
    std::unique_ptr<GameApplication> app;
    std::unique_ptr<nest::PersistedFolder> store;
    std::unique_ptr<Autoplay> autoplay;
    bool autoplayAsked = false; // "?autoplay": the child starts once the assets are in
    std::vector<nest::PlatformEvent> events;
    double last = 0;
    double tiltClock = 0;
    double lastStorePoll = 0;
    bool firstFrame = true;
    bool assetsReady = false;
    bool probe = false;
    bool quitQuestionOpen = false;
    bool heldForContext = false;
    bool launchPending = false;
    bool heldUpright = false;
    bool stopped = false; // no more frames
};

WebGame* game = nullptr;

// The back key's question ("quit?" on the home screen) is open on the running scene.
bool quitQuestionOpen() {
    nest::Scene* scene = nest::Director::getInstance().getRunningScene();
    if (!scene) return false;
    for (nest::Node* child : scene->getChildren())
        if (child->getChildByTag(GameBaseScene::kBackKeyDialogTag)) return true;
    return false;
}

bool assetsArrived() { return EM_ASM_INT({ return Module.nestAssetsReady ? 1 : 0; }) != 0; }

// A room's package has been unpacked (page.js fetches them one after the other behind the
// first). Folders listed before it arrived are listed again, once for each room.
bool roomArrived(const std::string& room) {
    static std::set<std::string> seen;
    if (seen.count(room)) return true;
    const bool in = EM_ASM_INT({ return Module.nestRoomsIn && Module.nestRoomsIn[UTF8ToString($0)] ? 1 : 0; },
                               room.c_str()) != 0;
    if (!in) return false;
    seen.insert(room);
    nest::FileUtils& files = nest::FileUtils::getInstance();
    files.setSearchPaths(std::vector<std::string>(files.getSearchPaths()));
    return true;
}

bool childPlays() { return game->autoplay && game->autoplay->playing(); }
// A person's touch or key press takes the game back from the autoplaying child.
void personActs() {
    game->autoplayAsked = false;
    if (childPlays()) game->autoplay->handOver();
}

// One step of the game; the autoplaying child acts first.
void stepGame(double dt) {
    if (childPlays()) game->autoplay->beforeFrame();
    nest::Director::getInstance().step(float(dt));
}

void dispatch(const nest::PlatformEvent& e, const nest::CanvasFit& fit) {
    nest::Director& director = nest::Director::getInstance();
    auto& dispatcher = director.getEventDispatcher();
    using K = nest::PlatformEvent::Kind;
    auto at = [&] { return fit.frameToCanvas(e.x, e.y); };
    switch (e.kind) {
    case K::TouchBegan:
        personActs();
        dispatcher.dispatchTouch(nest::TouchPhase::Began, e.finger, at());
        break;
    case K::TouchMoved: dispatcher.dispatchTouch(nest::TouchPhase::Moved, e.finger, at()); break;
    case K::TouchEnded: dispatcher.dispatchTouch(nest::TouchPhase::Ended, e.finger, at()); break;
    case K::TouchCancelled: dispatcher.dispatchTouch(nest::TouchPhase::Cancelled, e.finger, at()); break;
    case K::KeyBack:
        personActs();
        dispatcher.dispatchKey(nest::KeyCode::KEY_BACK, true);
        dispatcher.dispatchKey(nest::KeyCode::KEY_BACK, false);
        break;
    case K::EnteredBackground:
        if (game->app) game->app->applicationDidEnterBackground();
        else director.stopAnimation();
        nest::Settings::getInstance().flush();
        game->store->poll();
        break;
    case K::WillEnterForeground:
        if (game->app) game->app->applicationWillEnterForeground();
        else director.startAnimation();
        break;
    case K::KeyDown: personActs(); break;
    default: break;
    }
}

// The GL context came back empty: a new renderer (programs, buffers) and every texture in use
// made again, so the scene goes on where it was.
void restoreContext(WebGame& g) {
    nest::Director& director = nest::Director::getInstance();
    g.renderer->abandonContext();
    g.renderer = nest::GlRenderer::create();
    if (!g.renderer) {
        nest::log("graphics: the screen could not be made again");
        g.stopped = true;
        EM_ASM({ if (Module.nestContextGone) Module.nestContextGone(); });
        return;
    }
    nest::Renderer* drawing = g.countingRenderer ? static_cast<nest::Renderer*>(g.countingRenderer.get()) : g.renderer.get();
    nest::TextureCache::getInstance().reloadForNewContext(drawing);
    director.setRenderer(drawing);
    g.last = emscripten_get_now() / 1000.0;
    if (g.heldForContext) {
        g.heldForContext = false;
        if (g.app) g.app->applicationWillEnterForeground();
    }
    nest::trace("context-restored");
    EM_ASM({ if (Module.nestContextRestored) Module.nestContextRestored(); });
}

// `begin`: the animation frame's time, in performance.now()'s milliseconds.
void frame(double begin) {
    nest::Director& director = nest::Director::getInstance();
    WebGame& g = *game;

    if (!g.assetsReady && assetsArrived()) {
        g.assetsReady = true;
        // Folders listed before the assets arrived are listed again.
        nest::FileUtils& files = nest::FileUtils::getInstance();
        files.setSearchPaths(std::vector<std::string>(files.getSearchPaths()));
        nest::trace("assets-ready");
        if (g.autoplayAsked) g.autoplay = std::make_unique<Autoplay>();
    }

    if (g.canvas->isContextLost()) {
        // Nothing can be drawn: the game holds as in the background until the context is back.
        if (!g.heldForContext) {
            g.heldForContext = true;
            if (g.app) g.app->applicationDidEnterBackground();
            nest::Settings::getInstance().flush();
            g.store->poll();
            nest::trace("context-lost");
            EM_ASM({ if (Module.nestContextLost) Module.nestContextLost(); });
        }
        return;
    }
    if (g.canvas->takeRestored()) restoreContext(g);

    if (nest_web_take_late_store()) {
        // The store answered late: its values come in under what the player did meanwhile,
        // and the whole is kept now.
        nest::Settings& settings = nest::Settings::getInstance();
        settings.takeInUntouched(kSettingsFile);
        settings.flush();
        g.store->poll();
        if (g.app) g.app->settingsArrivedLate();
        nest::trace("settings-arrived-late");
    }

    if (g.canvas->followPage()) {
        g.input->setPixelRatio(g.canvas->pixelsPerCssPixel());
        nest::View::setDefaultFrameSize(g.canvas->pixelSize());
        if (director.getOpenGLView()) director.getOpenGLView()->setFrameSize(g.canvas->pixelSize());
        // The next screen is laid out for the new size.
        if (g.app && !g.launchPending) g.app->applicationScreenSizeChanged(g.canvas->pixelSize());
    }
    // Held upright the game waits under the page's "turn me" picture: it starts only once on
    // its side, laid out for that screen, and a game in play holds as in the background.
    const bool upright = EM_ASM_INT({ return Module.nestUpright ? 1 : 0; }) != 0;
    if (g.app && g.launchPending) {
        if (upright) {
            g.last = begin / 1000.0;
            return;
        }
        g.launchPending = false;
        g.app->applicationDidFinishLaunching();
    } else if (g.app && upright != g.heldUpright) {
        g.heldUpright = upright;
        if (upright) g.app->applicationDidEnterBackground();
        else g.app->applicationWillEnterForeground();
        nest::trace(upright ? "held-upright" : "turned-back");
    }
    if (g.heldUpright) {
        g.last = begin / 1000.0;
        return;
    }
    nest::Size pixels = g.canvas->pixelSize();
    nest::CanvasFit fit = nest::fitCanvasToPage(director.getWinSize(), g.probe ? director.getWinSize() : kDesignSize, pixels);

    g.events.clear();
    g.input->takeEvents(g.events);
    for (const auto& e : g.events) dispatch(e, fit);

    double now = begin / 1000.0;
    double dt = std::clamp(now - g.last, 0.0, kLongestStep);
    g.last = now;
    if (!g.assetsReady && !g.probe) dt = std::clamp(kHoldBeforeAssets - director.getTotalTime(), 0.0, dt);

    g.tiltClock += dt;
    if (!childPlays() && nest::Device::isAccelerometerEnabled() && g.tiltClock >= nest::Device::getAccelerometerInterval()) {
        g.tiltClock = 0;
        nest::PlatformEvent a = g.input->acceleration();
        director.getEventDispatcher().dispatchAcceleration({a.x, a.y, a.z, director.getTotalTime()});
    }

    auto vp = fit.viewport();
    g.renderer->setViewport(vp.x, vp.y, vp.width, vp.height, int(pixels.width), int(pixels.height));
    // Frames go straight into the canvas, whose drawing buffer keeps the last frame (see
    // WebCanvas): each redraws only what changed, and the page is handed no whole-frame copy.
    g.renderer->drawIntoWindow(1, 0);
    stepGame(dt);
    // The settings file is looked at a few times a second, not every frame (each look costs a
    // file system call through the page); leaving the page or going to the background looks at
    // once.
    if (now - g.lastStorePoll >= kStorePollInterval) {
        g.lastStorePoll = now;
        g.store->poll();
    }

    if (g.firstFrame) {
        g.firstFrame = false;
        // performance.now() counts from the start of the navigation.
        nest::trace("first-frame %.1f ms", emscripten_get_now());
        EM_ASM({ if (Module.nestFirstFrame) Module.nestFirstFrame(); });
    }
    bool asking = quitQuestionOpen();
    if (asking != g.quitQuestionOpen) nest_web_set_quit_question_open(g.quitQuestionOpen = asking);
    if (director.isEnded()) {
        // A page cannot close itself: it goes back where it came from, or says goodbye.
        nest::Settings::getInstance().flush();
        g.store->poll();
        g.stopped = true;
        nest_web_leave();
    }
}

} // namespace

extern "C" {
// Runs `frames` frames of 1/60 s back to back and returns the microseconds one took on average
// (bench/web_frame_time compares it with the desktop build's bench/game_frame; the browser
// tests fast-forward the autoplay with it).
EMSCRIPTEN_KEEPALIVE double nest_web_bench_frames(int frames) {
    if (!game || frames <= 0) return 0;
    double begin = emscripten_get_now();
    for (int i = 0; i < frames; ++i) stepGame(1.0 / 60);
    return (emscripten_get_now() - begin) * 1000.0 / frames;
}
}

int main() {
    nest::setTraceSink([](const std::string& line) {
        std::printf("%9.3f %s\n", nest::Director::getInstance().getTotalTime(), line.c_str());
        std::fflush(stdout);
    });

    game = new WebGame();
    game->canvas = nest::WebCanvas::create(kCanvas);
    if (!game->canvas) {
        EM_ASM({ if (Module.nestCannotRun) Module.nestCannotRun(); });
        return 1;
    }
    game->renderer = nest::GlRenderer::create();
    if (!game->renderer) {
        EM_ASM({ if (Module.nestCannotRun) Module.nestCannotRun(); });
        return 1;
    }
    game->probe = EM_ASM_INT({ return location.search.indexOf('probe') >= 0 ? 1 : 0; }) != 0;
    // "?counting" draws through the counting renderer (nothing on screen), for comparing the
    // game's own CPU time with the desktop build's headless benchmark.
    if (EM_ASM_INT({ return location.search.indexOf('counting') >= 0 ? 1 : 0; }) != 0)
        game->countingRenderer = std::make_unique<nest::NullRenderer>();

    nest::FileUtils::getInstance().setResourceRoot(kResourceRoot);
    nest::Settings::getInstance().open(kSettingsFile);
    game->store = std::make_unique<nest::PersistedFolder>(kStoreFolder, kSettingsFile);
    nest::AudioEngine::getInstance().setBackend(std::make_unique<nest::WebAudioBackend>());

    nest::Director& director = nest::Director::getInstance();
    nest::View::setDefaultFrameSize(game->canvas->pixelSize());
    director.setRenderer(game->countingRenderer ? static_cast<nest::Renderer*>(game->countingRenderer.get())
                                                : game->renderer.get());
    director.setClearColor(nest::Color4F(0, 0, 0, 1));
    game->input = std::make_unique<nest::WebInput>(kCanvas, game->canvas->pixelsPerCssPixel());

    // The parents' corner switches full screen through the page and shows the version, the
    // same as the desktop program's and the package's.
    desktopSystem().setWindowControl({[] { return nest_web_is_fullscreen() != 0; },
                                      [](bool on) { nest_web_set_fullscreen(on ? 1 : 0); }});
    nest::trace("version %s", BABYBLOOM_VERSION);
    desktopSystem().setVersion(BABYBLOOM_VERSION);

    if (game->probe) {
        director.setOpenGLView(nest::View::create("Probe"));
        director.runWithScene(ProbeScene::createScene());
    } else {
        // Launched at the first frame the page is on its side (see frame()).
        game->app = std::make_unique<GameApplication>();
        SceneDirectory::setRoomFilesCheck(roomArrived);
        game->launchPending = true;
        game->autoplayAsked = EM_ASM_INT({ return new URLSearchParams(location.search).has('autoplay') ? 1 : 0; }) != 0;
    }
    game->last = emscripten_get_now() / 1000.0;
    // The page's animation frames drive the game directly (the lightest way into a frame).
    emscripten_request_animation_frame_loop(
        [](double time, void*) -> EM_BOOL {
            frame(time);
            return game->stopped ? EM_FALSE : EM_TRUE;
        },
        nullptr);
    return 0;
}
