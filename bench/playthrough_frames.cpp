// Plays bench/playthrough.script through the real game on the real renderer (an offscreen GL
// window), stepping fixed 1/60 s frames at the program's pace of 60 a second, so that pictures
// decode in the time the program gives them (a run takes as long as the script), and reports per
// frame the main thread's CPU time and the draw calls:
//   - every scene switch, cold (the first time that scene is entered) and warm: the costliest
//     frame from the tap that starts the fade until the new scene has been on stage 0.2 s;
//   - every scene at rest (the 0.3 s right after it is on stage): draw calls, quads, CPU a frame;
//   - the busiest moment inside each scene (taps and drags): the costliest frame;
//   - for each of those costliest frames, where its time went: the game's own step (actions,
//     timers, touches), texture work (uploads, new textures, copies), drawing (the scene's visit
//     and the GL calls) and the swap;
//   - peak resident memory of the process, and the frames in which it rose.
// Usage: playthrough_frames [--batches] [--seed N] [SCRIPT] [RESOURCES]   (defaults: seed 1, the
// files in this source tree; the seed draws the family, so another seed plays other babies)
//   --batches: also lists, for the last frame of each scene's rest, what each draw call drew and
//   the atlas pages, and for each switch's and each scene's costliest frame its texture work and
//   trace lines.
#include <SDL2/SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "MemoryPolicy.h"
#include "ScriptPlayer.h"
#include "nest/audio/AudioEngine.h"
#include "nest/audio/SilentAudioBackend.h"
#include "nest/base/Trace.h"
#include "nest/io/FileUtils.h"
#include "nest/io/Settings.h"
#include "nest/platform/sdl/SdlWindow.h"
#include "nest/render/TextureCache.h"
#include "nest/render/gl/GlRenderer.h"
#include "nest/runtime/Director.h"
#include "nest/runtime/View.h"
#include "shell/GameApplication.h"
#include "shell/RandomSeed.h"

namespace fs = std::filesystem;


namespace {

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Frame {
    double time = 0, cpuMs = 0;
    size_t drawCalls = 0, quads = 0;
    std::string scene;      // what is on stage (the incoming one during a fade)
    std::string batches;    // with --batches: what each draw call drew
    std::string work;       // with --batches: costly texture work and the trace lines
    std::string switchTo;   // a fade towards this scene started in this frame
    bool arrived = false;   // the scene became the running one in this frame
    // Where the main thread's time went (CPU ms): texture work wherever it happened, drawing
    // without it, the swap; the rest is the game's step.
    double textureMs = 0, drawMs = 0, swapMs = 0;
    double glMs = 0;        // of the drawing, inside the GL renderer (the rest is the scene's visit)
    double onTheSpotMs = 0; // wall ms finishing pictures drawn before they were in (in drawing)
    std::string where() const {
        char line[200];
        std::snprintf(line, sizeof line,
                      "step %.2f, textures %.2f, drawing %.2f (visit %.2f, GL %.2f), swap %.2f; on the spot %.2f",
                      std::max(0.0, cpuMs - textureMs - drawMs - swapMs), textureMs, drawMs,
                      std::max(0.0, drawMs - glMs), std::min(glMs, drawMs), swapMs, onTheSpotMs);
        return line;
    }
};

// Every room unlocked, so the script can enter each of them.
void writeUnlockedSettings(const std::string& file) {
    std::ofstream out(file);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (int i = 1; i <= 6; ++i) out << "<key>level" << i << "status</key><true/>\n";
    out << "</dict>\n</plist>\n";
}

// Passes everything on to the real renderer, noting for each drawQuads the GL texture it binds
// and the first picture drawn with it, so the breaks between draw calls can be read.
class BatchNotingRenderer : public nest::Renderer {
public:
    BatchNotingRenderer(nest::GlRenderer& real, bool listBatches) : real_(real), listBatches_(listBatches) {}
    void beginFrame(const nest::Size& canvas, const nest::Color4F& clear) override {
        batches_.clear();
        drawStart_ = threadCpuMs();
        textureMsAtDrawStart_ = textureMs_;
        real_.beginFrame(canvas, clear);
        rendererMs_ += threadCpuMs() - drawStart_;
    }
    void drawQuads(const nest::Texture* texture, nest::BlendMode blend, const nest::Quad* quads, size_t count) override {
        const double start = threadCpuMs();
        real_.drawQuads(texture, blend, quads, count);
        rendererMs_ += threadCpuMs() - start;
        if (!listBatches_) return;
        uint32_t handle = texture ? texture->getHandle() : 0;
        // Plain colour joins whatever batch is open.
        if (!batches_.empty() && (!texture || batches_.back().handle == handle)) {
            batches_.back().quads += count;
            return;
        }
        std::string what = texture ? fs::path(texture->getPath()).filename().string() : "(plain colour)";
        if (texture && texture->isInAtlas() && !texture->ownsHandle())
            what += " (page " + std::to_string(texture->getLayer()) + ")";
        batches_.push_back({handle, what, count});
    }
    void pushScissor(const nest::Rect& r) override { breakHere("scissor"), real_.pushScissor(r); }
    void popScissor() override { breakHere("end scissor"), real_.popScissor(); }
    void beginStencil(float t, bool inverted) override { breakHere("stencil"), real_.beginStencil(t, inverted); }
    void beginClippedContent() override { breakHere("clipped"), real_.beginClippedContent(); }
    void endClip() override { breakHere("end clip"), real_.endClip(); }
    void endFrame() override {
        const double start = threadCpuMs();
        real_.endFrame();
        const double end = threadCpuMs();
        // Pictures finished on the spot were uploaded inside the renderer's calls: texture work.
        rendererMs_ += end - start - (textureMs_ - textureMsAtDrawStart_);
        drawMs_ += end - drawStart_ - (textureMs_ - textureMsAtDrawStart_);
    }
    bool wantsPixels() const override { return true; }
    uint32_t createTexture(int w, int h, const uint8_t* rgba) override {
        return timed("make texture " + size(w, h), [&] { return real_.createTexture(w, h, rgba); });
    }
    uint32_t createTextureLayers(int w, int h, int layers) override {
        return timed("make texture " + size(w, h) + "x" + std::to_string(layers),
                     [&] { return real_.createTextureLayers(w, h, layers); });
    }
    void updateTexture(uint32_t handle, int layer, int x, int y, int w, int h, const uint8_t* rgba) override {
        timed("upload " + size(w, h), [&] { return real_.updateTexture(handle, layer, x, y, w, h, rgba), 0u; });
    }
    void destroyTexture(uint32_t handle) override { real_.destroyTexture(handle); }
    void copyTexture(uint32_t from, int fromLayer, int x, int y, int w, int h, uint32_t to, int toLayer, int toX,
                     int toY) override {
        timed("copy " + size(w, h), [&] { return real_.copyTexture(from, fromLayer, x, y, w, h, to, toLayer, toX, toY), 0u; });
    }

    // Texture work of the frame costing over 0.2 ms, and the frame's trace lines.
    std::string takeWork() { return std::exchange(work_, std::string()); }
    // CPU ms of the frame's texture work, and of its drawing without that work.
    double takeTextureMs() { return std::exchange(textureMs_, 0.0); }
    double takeDrawMs() { return std::exchange(drawMs_, 0.0); }
    // CPU ms inside the GL renderer's calls while drawing, texture work left out.
    double takeRendererMs() { return std::exchange(rendererMs_, 0.0); }
    void noteTrace(const std::string& line) { work_ += "      " + line + "\n"; }

    std::string describeLastFrame() const {
        std::string out;
        for (const Batch& b : batches_) out += "    " + std::to_string(b.quads) + " x " + b.what + "\n";
        return out;
    }

private:
    struct Batch {
        uint32_t handle;
        std::string what;
        size_t quads;
    };
    static std::string size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }
    template <typename Work>
    uint32_t timed(const std::string& what, Work work) {
        double start = threadCpuMs();
        uint32_t result = work();
        double ms = threadCpuMs() - start;
        textureMs_ += ms;
        if (ms > 0.2) work_ += "      " + what + ": " + std::to_string(ms).substr(0, 4) + " ms\n";
        return result;
    }
    void breakHere(const char* why) {
        if (listBatches_) batches_.push_back({UINT32_MAX, std::string("-- ") + why, 0});
    }
    nest::GlRenderer& real_;
    bool listBatches_;
    double drawStart_ = 0, textureMsAtDrawStart_ = 0, textureMs_ = 0, drawMs_ = 0, rendererMs_ = 0;
    std::vector<Batch> batches_;
    std::string work_;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const bool listBatches = argc > 1 && std::string(argv[1]) == "--batches";
    if (listBatches) --argc, ++argv;
    long seed = 1;
    if (argc > 2 && std::string(argv[1]) == "--seed") {
        seed = std::strtol(argv[2], nullptr, 10);
        argc -= 2, argv += 2;
    }
    std::string scriptFile = argc > 1 ? argv[1] : BENCH_SOURCE_DIR "/playthrough.script";
    std::string resources = argc > 2 ? argv[2] : BENCH_SOURCE_DIR "/../Resources";
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    applyMemoryPolicy();

    ScriptPlayer script;
    std::string error;
    if (!script.load(scriptFile, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    nest::WindowOptions wo;
    wo.title = "playthrough";
    wo.offscreen = true;
    wo.vsync = false;
    auto window = nest::SdlWindow::create(wo);
    auto renderer = window ? nest::GlRenderer::create() : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "no offscreen GL context\n");
        return 1;
    }
    fs::path data = fs::temp_directory_path() / ("playthrough-" + std::to_string(getpid()));
    fs::create_directories(data);
    writeUnlockedSettings((data / "settings.plist").string());

    nest::FileUtils::getInstance().setResourceRoot(fs::weakly_canonical(resources).string());
    nest::Settings::getInstance().open((data / "settings.plist").string());
    nest::AudioEngine::getInstance().setBackend(std::make_unique<nest::SilentAudioBackend>());
    setFixedLaunchSeed(seed);

    std::vector<Frame> frames;
    Frame current;
    BatchNotingRenderer* notingRenderer = nullptr;
    nest::setTraceSink([&](const std::string& line) {
        if (notingRenderer) notingRenderer->noteTrace(line);
        if (line.rfind("scene TransitionFade ", 0) == 0) current.switchTo = line.substr(21);
        else if (line.rfind("scene ", 0) == 0) {
            current.scene = line.substr(6);
            current.arrived = true;
        }
    });

    nest::Director& director = nest::Director::getInstance();
    nest::View::setDefaultFrameSize(window->drawableSize());
    nest::Size fb = window->drawableSize();
    renderer->setViewport(0, 0, int(fb.width), int(fb.height), int(fb.width), int(fb.height));
    // Every call goes through the noting renderer, to time the parts of each frame.
    BatchNotingRenderer noting(*renderer, listBatches);
    if (listBatches) notingRenderer = &noting;
    director.setRenderer(&noting);
    GameApplication app;
    app.applicationDidFinishLaunching();
    ScriptPlayer::Hooks hooks{[&] { app.applicationDidEnterBackground(); },
                              [&] { app.applicationWillEnterForeground(); }, nullptr};

    std::string onStage = "LoadingScene";
    long peakKib = 0;
    std::string peakRises; // where the peak resident memory rose by more than 256 KiB
    std::string decodeWaits; // pictures drawn before the worker had decoded them, by scene
    while (!director.isEnded() && !script.finished(director.getTotalTime())) {
        current = Frame{};
        current.scene = onStage;
        const auto frameStart = std::chrono::steady_clock::now();
        double start = threadCpuMs();
        script.run(director.getTotalTime(), hooks);
        director.step(float(1.0 / 60));
        const double swapStart = threadCpuMs();
        window->swapBuffers();
        current.swapMs = threadCpuMs() - swapStart;
        current.cpuMs = threadCpuMs() - start;
        current.textureMs = noting.takeTextureMs();
        current.drawMs = noting.takeDrawMs();
        current.glMs = noting.takeRendererMs();
        current.onTheSpotMs = nest::TextureCache::getInstance().takeOnTheSpotMs();
        std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
        current.time = director.getTotalTime();
        current.drawCalls = renderer->drawCallsLastFrame();
        current.quads = renderer->quadsLastFrame();
        for (const std::string& name : nest::TextureCache::getInstance().takeDecodeWaits()) {
            current.work += "      drawn before decoded: " + name + "\n";
            decodeWaits += "  " + current.scene + ": " + name + "\n";
        }
        if (listBatches) {
            current.batches = noting.describeLastFrame() + nest::TextureCache::getInstance().describePages();
            current.work = noting.takeWork() + current.work;
        }
        onStage = current.scene;
        rusage now{};
        getrusage(RUSAGE_SELF, &now);
        if (now.ru_maxrss > peakKib + 256) {
            char line[160];
            std::snprintf(line, sizeof line, "  %7.2f s %-24s +%5ld KiB -> %.1f MiB\n", current.time,
                          (current.scene + (current.switchTo.empty() ? "" : " -> " + current.switchTo)).c_str(),
                          now.ru_maxrss - peakKib, double(now.ru_maxrss) / 1024);
            peakRises += line;
        }
        peakKib = std::max(peakKib, long(now.ru_maxrss));
        frames.push_back(current);
    }

    // Scene switches: from the fade's first frame until 0.2 s after the scene arrived.
    std::map<std::string, int> visits;
    std::printf("%-24s %-5s %10s\n", "scene switch to", "kind", "worst ms");
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].switchTo.empty()) continue;
        const std::string& to = frames[i].switchTo;
        // The frame before the fade holds the tap that built the next scene.
        size_t first = i > 0 ? i - 1 : i;
        double worst = 0, arrivedAt = -1;
        size_t worstFrame = first;
        for (size_t j = first; j < frames.size(); ++j) {
            if (j > i && !frames[j].switchTo.empty()) break;
            if (frames[j].arrived && frames[j].scene == to && arrivedAt < 0) arrivedAt = frames[j].time;
            if (arrivedAt >= 0 && frames[j].time > arrivedAt + 0.2) break;
            if (frames[j].cpuMs > worst) worst = frames[j].cpuMs, worstFrame = j;
        }
        std::printf("%-24s %-5s %10.2f   %s\n", to.c_str(), visits[to]++ ? "warm" : "cold", worst,
                    frames[worstFrame].where().c_str());
        if (listBatches) std::printf("%s", frames[worstFrame].work.c_str());
    }

    // Rest and busiest moment per visit of a scene.
    std::printf("\n%-24s %6s %6s %8s %12s\n", "scene", "calls", "quads", "rest ms", "busiest ms");
    for (size_t i = 0; i < frames.size(); ++i) {
        if (!frames[i].arrived) continue;
        const std::string& scene = frames[i].scene;
        std::vector<double> rest;
        size_t calls = 0, quads = 0, lastRest = i;
        double busiest = 0;
        size_t busiestFrame = i;
        for (size_t j = i + 1; j < frames.size() && frames[j].switchTo.empty(); ++j) {
            if (frames[j].time <= frames[i].time + 0.3) {
                rest.push_back(frames[j].cpuMs);
                calls = std::max(calls, frames[j].drawCalls);
                quads = std::max(quads, frames[j].quads);
                lastRest = j;
            }
            // The frame before a fade builds the next scene: that belongs to the switch.
            if (j + 1 < frames.size() && !frames[j + 1].switchTo.empty()) break;
            if (frames[j].cpuMs > busiest) busiest = frames[j].cpuMs, busiestFrame = j;
        }
        std::printf("%-24s %6zu %6zu %8.2f %12.2f   %s\n", scene.c_str(), calls, quads, median(rest), busiest,
                    frames[busiestFrame].where().c_str());
        if (listBatches) {
            std::printf("%s  busiest frame at %.2f s:\n%s", frames[lastRest].batches.c_str(),
                        frames[busiestFrame].time, frames[busiestFrame].work.c_str());
        }
    }

    std::printf("\ntexture memory: peak %.1f MiB, at the end %.1f MiB (budget %.0f MiB), %zu atlas pages\n",
                double(nest::TextureCache::getInstance().getPeakResidentBytes()) / 1048576,
                double(nest::TextureCache::getInstance().getResidentBytes()) / 1048576,
                double(nest::TextureCache::getInstance().getMemoryBudget()) / 1048576,
                nest::TextureCache::getInstance().getAtlasPageCount());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("\nframes %zu, peak resident memory %.1f MiB\n", frames.size(), double(usage.ru_maxrss) / 1024);
    std::printf("where it rose:\n%s", peakRises.c_str());
    std::printf("\ndrawn before decoded (the main thread waited or decoded):\n%s", decodeWaits.c_str());

    nest::Settings::getInstance().flush();
    director.reset();
    director.setRenderer(nullptr);
    nest::AudioEngine::getInstance().reset();
    nest::setTraceSink(nullptr);
    fs::remove_all(data);
    return 0;
}
