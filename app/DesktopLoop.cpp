// The frame loop of the desktop program. Windowed, it steps the game by the measured frame
// time, clamped so a stall never jumps the game forward; headless, by a fixed 1/60 s, as fast
// as the machine allows.
#include "DesktopLoop.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "ResourceCheck.h"
#include "ScreenWatcher.h"
#include "MemoryPolicy.h"
#include "ScriptPlayer.h"
#include "autoplay/Autoplay.h"
#include "bridges/DesktopBridges.h"
#include "nest/audio/AudioEngine.h"
#include "nest/base/Log.h"
#include "nest/base/Trace.h"
#include "nest/input/EventDispatcher.h"
#include "nest/io/FileUtils.h"
#include "nest/io/Settings.h"
#include "nest/platform/sdl/FramePacer.h"
#include "nest/platform/sdl/SdlAudioBackend.h"
#include "nest/platform/sdl/SdlInput.h"
#include "nest/platform/sdl/SdlWindow.h"
#include "nest/render/TextureCache.h"
#include "nest/render/gl/GlRenderer.h"
#include "nest/runtime/Device.h"
#include "nest/runtime/Director.h"
#include "nest/runtime/View.h"
#include "shell/GameApplication.h"
#include "shell/RandomSeed.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFixedStep = 1.0 / 60;
constexpr double kLongestStep = 1.0 / 20; // a stall counts as at most this much game time

using Clock = std::chrono::steady_clock;

bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// The assets where an installed program has them (<prefix>/share/games/babybloom beside
// <prefix>/games), next to the program, in the checkout the build folder is in, else in the
// working folder.
std::string findResources(const Options& o, const char* argv0Dir) {
    if (!o.resources.empty()) return o.resources;
    const fs::path dir(argv0Dir);
    for (fs::path p : {dir / BABYBLOOM_INSTALLED_ASSETS, dir / "Resources", dir / "../../../Resources", fs::path("Resources")})
        if (fs::is_directory(p)) return fs::weakly_canonical(p).string();
    return "Resources";
}

std::string settingsFile(const Options& o) {
    if (!o.dataDir.empty()) return (fs::path(o.dataDir) / "settings.plist").string();
    if (const char* dir = std::getenv("BABYBLOOM_DATA_DIR"); dir && *dir) return (fs::path(dir) / "settings.plist").string();
    return nest::Settings::defaultPath();
}

std::string programDir() {
    char* base = SDL_GetBasePath();
    std::string dir = base ? base : ".";
    SDL_free(base);
    return dir;
}

} // namespace

int runDesktop(const Options& options) {
    auto startTime = Clock::now();
    nest::setShowDebugLog(options.verbose);
    // Named as the user started it: the program itself, or a launcher such as ./play.
    const char* command = std::getenv("BABYBLOOM_COMMAND");
    if (!command || !*command) command = "babybloom";
    applyMemoryPolicy();
    if (!options.headless && !hasDisplay()) {
        std::fprintf(stderr,
                     "babybloom: no display found. To run without one, use --headless, for example:\n"
                     "  %s --headless --quit-after 3 --screenshot out.png\n",
                     command);
        return 1;
    }
    if (options.headless && !options.quitAfter && options.script.empty()) {
        std::fprintf(stderr, "babybloom: --headless needs --quit-after SECONDS (or a --script) to know when to stop\n");
        return 2;
    }

    const std::string resources = findResources(options, programDir().c_str());
    if (std::string problem = checkResourceFolder(resources); !problem.empty()) {
        if (!options.resources.empty()) {
            std::fprintf(stderr, "babybloom: --resources %s\n", problem.c_str());
            return 2;
        }
        std::fprintf(stderr, "babybloom: cannot find the game's files (%s); name their folder with --resources DIR\n",
                     problem.c_str());
        return 1;
    }

    // The trace: every line with the game time, to a file.
    std::unique_ptr<std::ofstream> traceOut;
    // Takes the sinks down before the file they write to closes, on every way out.
    struct SinkReset {
        ~SinkReset() {
            nest::setLogSink(nullptr);
            nest::setTraceSink(nullptr);
        }
    } sinkReset;
    if (!options.trace.empty()) {
        traceOut = std::make_unique<std::ofstream>(options.trace);
        if (!*traceOut) {
            std::fprintf(stderr, "babybloom: cannot write the trace file %s\n", options.trace.c_str());
            return 1;
        }
        nest::setTraceSink([out = traceOut.get()](const std::string& line) {
            char stamp[32];
            std::snprintf(stamp, sizeof stamp, "%9.3f ", nest::Director::getInstance().getTotalTime());
            *out << stamp << line << '\n';
            out->flush();
        });
        // The trace keeps every log line, debug ones too; the console only what --verbose asks for.
        nest::setLogSink([out = traceOut.get(), verbose = options.verbose](nest::LogLevel level, const std::string& line) {
            char stamp[32];
            std::snprintf(stamp, sizeof stamp, "%9.3f ", nest::Director::getInstance().getTotalTime());
            *out << stamp << "log " << line << '\n';
            out->flush();
            if (level != nest::LogLevel::Debug || verbose) std::fprintf(stderr, "%s\n", line.c_str());
        });
    }

    ScriptPlayer script;
    if (!options.script.empty()) {
        std::string error;
        if (!script.load(options.script, error)) {
            std::fprintf(stderr, "babybloom: %s\n", error.c_str());
            return 2;
        }
    }

    if (options.headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    nest::WindowOptions wo;
    wo.title = "Baby Bloom";
    wo.width = options.windowWidth;
    wo.height = options.windowHeight;
    wo.fullscreen = options.fullscreen;
    wo.offscreen = options.headless;
    wo.vsync = !options.headless;
    auto window = nest::SdlWindow::create(wo);
    if (!window) {
        std::fprintf(stderr, "babybloom: could not open a window with OpenGL (see the line above)\n");
        if (!options.headless)
            std::fprintf(stderr, "To run without a display, use --headless, for example:\n"
                                 "  %s --headless --quit-after 3 --screenshot out.png\n",
                         command);
        return 1;
    }
    if (!options.headless) window->setIcon((fs::path(resources) / "AppIcon/app_icon_192.png").string());
    auto renderer = nest::GlRenderer::create();
    if (!renderer) {
        std::fprintf(stderr, "babybloom: could not start the renderer\n");
        return 1;
    }
    renderer->setShowDamage(options.showDamage);
    // Frames go straight into the window where its platform tells what its back buffer holds.
    using Presentation = nest::SdlWindow::Presentation;
    Presentation presentation = window->presentation();
    auto drawIntoWindow = [&] {
        if (presentation == Presentation::Swap) return;
        const int age = presentation == Presentation::CopyRegions ? 1 : window->backBufferAge();
        if (!renderer->drawIntoWindow(age)) presentation = Presentation::Swap; // no stencil in the window
    };
    auto present = [&] {
        if (presentation != Presentation::CopyRegions) return window->swapBuffers();
        std::vector<nest::Rect> regions;
        for (const nest::PixelBox& b : renderer->changedOnWindowLastFrame())
            regions.emplace_back(float(b.x0), float(b.y0), float(b.x1 - b.x0), float(b.y1 - b.y0));
        window->presentRegions(regions);
    };

    nest::FileUtils::getInstance().setResourceRoot(resources);
    nest::Settings::getInstance().open(settingsFile(options));
    nest::AudioEngine::getInstance().setBackend(std::make_unique<nest::SdlAudioBackend>());
    if (options.seed) setFixedLaunchSeed(*options.seed);

    nest::Director& director = nest::Director::getInstance();
    nest::Size drawable = window->drawableSize();
    nest::View::setDefaultFrameSize(drawable);
    director.setRenderer(renderer.get());
    director.setClearColor(nest::Color4F(0, 0, 0, 1));

    // The parents' corner switches full screen through the window and shows the version.
    desktopSystem().setWindowControl({[&window] { return window->isFullscreen(); },
                                      [&window](bool on) { window->setFullscreen(on); }});
    desktopSystem().setVersion(BABYBLOOM_VERSION);

    GameApplication app;
    app.applicationDidFinishLaunching();
    std::unique_ptr<Autoplay> autoplay;
    if (options.autoplay) autoplay = std::make_unique<Autoplay>();
    // A person's touch or key press takes the game back from the autoplaying child.
    auto personActs = [&] {
        if (autoplay && autoplay->playing()) autoplay->handOver();
    };

    nest::Size win = window->windowSize();
    nest::SdlInput input(int(win.width), int(win.height));
    ScreenWatcher screen(*window, input, app);
    auto& dispatcher = director.getEventDispatcher();
    std::vector<nest::PlatformEvent> events;
    bool running = true, firstFrame = true;
    bool exposed = false; // the window lost its pixels and has not been given them again
    auto last = Clock::now();
    double tiltClock = 0;
    // The program's own clock: the script and --quit-after run on it, so they go on while the
    // game is in the background and its clock stands still.
    double programTime = 0;

    auto toCanvas = [&](float wx, float wy) {
        // Window units → framebuffer pixels → canvas.
        nest::Size w = window->windowSize(), d = window->drawableSize();
        float sx = w.width > 0 ? d.width / w.width : 1, sy = w.height > 0 ? d.height / w.height : 1;
        return director.convertFramePixelToCanvas(nest::Vec2(wx * sx, wy * sy));
    };
    auto screenshot = [&](const std::string& file) {
        if (!renderer->saveScreenshot(file)) nest::log("could not write the screenshot %s", file.c_str());
        else nest::trace("screenshot %s", file.c_str());
    };
    ScriptPlayer::Hooks hooks{[&] { app.applicationDidEnterBackground(); },
                              [&] { app.applicationWillEnterForeground(); }, screenshot};

    nest::FramePacer pacer(*window, options.headless);
    // A window redraws only when something may have changed; runs that take screenshots draw
    // every frame.
    director.setSkipUnchangedFrames(!options.headless && options.script.empty() && options.screenshot.empty());
    while (running && !director.isEnded()) {
        if (pacer.waitWhileHidden()) last = Clock::now();
        events.clear();
        input.pollEvents(events);
        for (const auto& e : events) {
            using K = nest::PlatformEvent::Kind;
            switch (e.kind) {
            case K::TouchBegan:
                personActs();
                dispatcher.dispatchTouch(nest::TouchPhase::Began, e.finger, toCanvas(e.x, e.y)); break;
            case K::TouchMoved: dispatcher.dispatchTouch(nest::TouchPhase::Moved, e.finger, toCanvas(e.x, e.y)); break;
            case K::TouchEnded: dispatcher.dispatchTouch(nest::TouchPhase::Ended, e.finger, toCanvas(e.x, e.y)); break;
            case K::TouchCancelled:
                dispatcher.dispatchTouch(nest::TouchPhase::Cancelled, e.finger, toCanvas(e.x, e.y));
                break;
            case K::KeyBack:
                personActs();
                dispatcher.dispatchKey(nest::KeyCode::KEY_BACK, true);
                dispatcher.dispatchKey(nest::KeyCode::KEY_BACK, false);
                break;
            case K::KeyDown:
                personActs();
                if (e.key == nest::PlatformKey::F9) desktopAds().showBreakCard();
                if (e.key == nest::PlatformKey::F11) window->toggleFullscreen();
                break;
            case K::Acceleration: dispatcher.dispatchAcceleration({e.x, e.y, e.z, director.getTotalTime()}); break;
            case K::EnteredBackground: app.applicationDidEnterBackground(); break;
            case K::WillEnterForeground: app.applicationWillEnterForeground(); break;
            case K::Quit: running = false; break;
            case K::Resized: screen.update(); break;
            case K::Exposed: exposed = true; break;
            default: break;
            }
        }

        if (!window->isShown() && !options.headless) continue; // nothing to show: wait for events
        if (!events.empty()) director.setNeedsRedraw();

        auto now = Clock::now();
        double dt = options.headless ? kFixedStep : std::min(std::chrono::duration<double>(now - last).count(), kLongestStep);
        last = now;

        // Keyboard tilt (or a sensor) is read at the accelerometer's interval while it is on.
        tiltClock += dt;
        const bool childPlays = autoplay && autoplay->playing();
        if (!childPlays && nest::Device::isAccelerometerEnabled() && tiltClock >= nest::Device::getAccelerometerInterval()) {
            tiltClock = 0;
            nest::PlatformEvent a = input.acceleration();
            dispatcher.dispatchAcceleration({a.x, a.y, a.z, director.getTotalTime()});
        }

        screen.update();
        script.run(programTime, hooks);
        if (autoplay && autoplay->playing()) {
            autoplay->beforeFrame();
            director.setNeedsRedraw(); // the child's hand moves over the screen
        }
        auto vp = director.getCanvasFit().viewport();
        nest::Size d = window->drawableSize();
        renderer->setViewport(vp.x, vp.y, vp.width, vp.height, int(d.width), int(d.height));
        drawIntoWindow();
        director.step(float(dt));
        programTime += dt;

        bool timeUp = options.quitAfter && programTime + 1e-9 >= *options.quitAfter;
        bool scriptDone = !options.quitAfter && !options.script.empty() && script.finished(programTime);
        if ((timeUp || scriptDone) && !options.screenshot.empty()) screenshot(options.screenshot);
        // A frame where nothing changed is not shown again; a window that lost its pixels gets
        // the kept frame whole even then.
        bool drawn = director.wasFrameDrawn() && renderer->presentedLastFrame();
        if (exposed && !drawn) {
            drawIntoWindow();
            drawn = renderer->presentKeptFrame();
        }
        if (drawn) exposed = false;
        if (drawn) present();
        pacer.framePresented(drawn);
        if (firstFrame) {
            firstFrame = false;
            nest::trace("first-frame %.1f ms", std::chrono::duration<double, std::milli>(Clock::now() - startTime).count());
        }
        if (timeUp || scriptDone) break;
    }
    autoplay.reset();
    nest::trace("texture-memory peak %.1f MiB", double(nest::TextureCache::getInstance().getPeakResidentBytes()) / 1048576);
    // The last save keeps what the child unlocked: if it fails, the program says so and fails too.
    std::string saveError;
    const bool saved = nest::Settings::getInstance().save(saveError);
    desktopSystem().setWindowControl({});
    director.reset();
    director.setRenderer(nullptr);
    nest::AudioEngine::getInstance().reset();
    nest::setTraceSink(nullptr);
    nest::setLogSink(nullptr);
    if (!saved) {
        std::fprintf(stderr, "babybloom: the settings were not saved: %s\n", saveError.c_str());
        return 1;
    }
    return 0;
}
