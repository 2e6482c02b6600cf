// Ten thousand rotated, tinted, alpha-blended sprites per frame (64 x 64, and 16 x 16 to show the
// per-sprite cost apart from filling pixels), drawn through our GL renderer (as raw quads and
// through Sprite nodes) and through SDL_Renderer, on offscreen windows of the same size and
// driver. A submission-bound case follows: 8 x 8 sprites taking turns among four pictures, which
// our texture cache packs into one atlas page, while SDL_Renderer switches textures. Prints
// sprites per millisecond and our advantage in each case.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "nest/base/AutoreleasePool.h"
#include "nest/base/RefPtr.h"
#include "nest/platform/sdl/SdlWindow.h"
#include "nest/render/TextureCache.h"
#include "nest/render/gl/GlRenderer.h"
#include "nest/render/gl/PngWriter.h"
#include "nest/scene/Node.h"
#include "nest/scene/Sprite.h"

namespace {

// Every benchmark here must draw exactly this many sprites in each pass of its timed loop, because
// reportRate multiplies the number of passes by it instead of counting the sprites drawn.
constexpr int kSprites = 10000;
constexpr int kWidth = 1024, kHeight = 768, kSide = 64; // the picture; drawn at state.range(0)
constexpr float kPi = 3.14159265f;

// x and y are the sprite's centre with y running up; angle is in clockwise degrees and grows by
// spin once a frame. The colour is straight, not multiplied by a, so code that needs it
// premultiplied has to do that itself.
struct SpriteState {
    float x, y, angle, spin;
    uint8_t r, g, b, a;
};

// The fixed seed gives every benchmark the same positions, colours and spins, so the rates compare
// like with like. The braces evaluate the draws from left to right; reordering them, or the
// fields, changes the whole scene.
std::vector<SpriteState> makeSprites() {
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> px(0, kWidth), py(0, kHeight), ang(0, 360), spin(-3, 3);
    std::uniform_int_distribution<int> colour(64, 255), alpha(96, 255);
    std::vector<SpriteState> s(kSprites);
    for (auto& e : s)
        e = {px(rng), py(rng), ang(rng), spin(rng), uint8_t(colour(rng)), uint8_t(colour(rng)),
             uint8_t(colour(rng)), uint8_t(alpha(rng))};
    return s;
}

constexpr int kPictures = 4; // the submission-bound case's pictures, used in turn

// A soft disc, straight alpha (SDL_Renderer's blending expects that); premultiplied on request.
std::vector<uint8_t> discPixels(bool premultiply) {
    std::vector<uint8_t> px(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Distance of the pixel's middle from the picture's centre, as a fraction of the
            // radius: 0 at the centre, 1 on the rim, more in the corners.
            float d = std::hypot(x + 0.5f - kSide / 2.0f, y + 0.5f - kSide / 2.0f) / (kSide / 2.0f);
            // Opacity falls evenly from the centre to the rim. Pixel (32, 32) has d of about 0.022
            // and gets 249; pixel (0, 0) has d of about 1.39, which would go negative, so the
            // clamp makes it 0.
            auto a = uint8_t(std::clamp(1.0f - d, 0.0f, 1.0f) * 255);
            // The disc is white, so its premultiplied colour, 255 * a / 255, is simply a.
            uint8_t c = premultiply ? a : 255;
            uint8_t* p = &px[size_t(y * kSide + x) * 4];
            p[0] = p[1] = p[2] = c;
            p[3] = a;
        }
    return px;
}

// Filled by RateReporter while the benchmarks run and read by main afterwards. The keys look like
// "BM_GlRendererQuads/64" or "BM_SdlRenderer/opengl/64".
std::map<std::string, double> gRates; // benchmark name -> sprites per ms

// Wall-clock time of the whole timed loop: the GL drivers draw on their own threads, so the
// main thread's CPU time would flatter both sides.
class WallClock {
public:
    double sinceStartMs() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    }
private:
    // Timing starts when the object is made, so it has to be declared after all set-up, directly
    // before the timed loop.
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Call it straight after the timed loop, before any clean-up, which would otherwise count as
// drawing time. For example, 100 passes in 2000 ms give 10000 * 100 / 2000 = 500 sprites per ms.
void reportRate(benchmark::State& state, const WallClock& clock) {
    double ms = clock.sinceStartMs();
    state.counters["sprites_per_ms"] = ms > 0 ? double(kSprites) * double(state.iterations()) / ms : 0.0;
}

// Prints the usual console table, but first copies each run's sprites_per_ms into gRates so that
// main can compare benchmarks with one another.
class RateReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            auto it = run.counters.find("sprites_per_ms");
            std::string name = run.benchmark_name();
            // MinTime and UseRealTime add suffixes to the name:
            // "BM_GlRendererQuads/64/min_time:2.000/real_time" is cut to "BM_GlRendererQuads/64",
            // the form main looks up. A name without the suffix stays whole, since find then
            // returns npos.
            name = name.substr(0, name.find("/min_time"));
            // A skipped or failed run leaves no entry, which main reads as a rate of 0.
            if (!run.error_occurred && it != run.counters.end()) gRates[name] = it->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

nest::WindowOptions offscreenOptions(const char* title) {
    nest::WindowOptions o;
    o.title = title;
    o.width = kWidth;
    o.height = kHeight;
    // Waiting for a display refresh at each swap would cap the rate and hide the cost of drawing.
    o.vsync = false;
    o.offscreen = true;
    return o;
}

// Our renderer, given the quads the way a sprite's draw gives them: one drawQuads call each.
void BM_GlRendererQuads(benchmark::State& state) {
    auto window = nest::SdlWindow::create(offscreenOptions("bench gl"));
    if (!window) return state.SkipWithError("no offscreen GL context");
    auto renderer = nest::GlRenderer::create();
    if (!renderer) return state.SkipWithError("GL renderer set-up failed");
    renderer->setViewport(0, 0, kWidth, kHeight, kWidth, kHeight);
    // The cache is a singleton that outlives this function, while the renderer does not; the
    // pointer is taken back at the end.
    nest::TextureCache::getInstance().setRenderer(renderer.get());
    auto pixels = discPixels(true);
    nest::Texture* texture = nest::TextureCache::getInstance().addPixels("disc", kSide, kSide, pixels.data());
    std::vector<SpriteState> sprites = makeSprites();
    const nest::Size canvas(kWidth, kHeight);
    // Half the drawn side. It is multiplied into the cosine and sine below, so corners can be
    // given as plain -1 and 1.
    const float half = float(state.range(0)) / 2;
    WallClock clock;
    for (auto _ : state) {
        renderer->beginFrame(canvas, nest::Color4F(0.1f, 0.1f, 0.1f, 1));
        for (SpriteState& s : sprites) {
            s.angle += s.spin;
            // Clockwise degrees, like the engine's rotation.
            float rad = -s.angle * kPi / 180, c = std::cos(rad) * half, sn = std::sin(rad) * half;
            // The texture is premultiplied, so the tint must be too. With r = 200 and a = 128 this
            // gives 25600 / 255 = 100; the product is worked out as int, so it does not overflow a
            // byte.
            uint8_t r = uint8_t(s.r * s.a / 255), g = uint8_t(s.g * s.a / 255), b = uint8_t(s.b * s.a / 255);
            // Rotates a corner offset about the sprite's centre. At 90 degrees with half = 32, c
            // is 0 and sn is -32, so the top left corner (-1, 1) lands at (+32, +32), the top
            // right: a clockwise turn with y up.
            auto corner = [&](float dx, float dy, float u, float v) {
                return nest::QuadVertex{s.x + dx * c - dy * sn, s.y + dx * sn + dy * c, r, g, b, s.a, u, v};
            };
            // The corners go top left, bottom left, top right, bottom right. v is 0 at the top
            // because the picture's first row is its top one, while y runs up.
            nest::Quad q{corner(-1, 1, 0, 0), corner(-1, -1, 0, 1), corner(1, 1, 1, 0), corner(1, -1, 1, 1)};
            renderer->drawQuads(texture, nest::BlendMode::Normal, &q, 1);
        }
        renderer->endFrame();
        // Reading a pixel back makes the pass wait until the frame is really drawn, not just
        // queued. It comes before the swap, after which the back buffer's contents are no longer
        // dependable. The SDL side does the same, so both pay for it.
        benchmark::DoNotOptimize(renderer->readPixels(kWidth / 2, kHeight / 2, 1, 1, nest::GlRenderer::RowOrder::BottomUp));
        window->swapBuffers();
    }
    reportRate(state, clock);
    // Covers the last frame only, and shows how far the 10000 separate drawQuads calls were
    // merged.
    state.counters["draw_calls"] = double(renderer->drawCallsLastFrame());
    // Must happen before the renderer goes out of scope, or the cache would keep a dangling
    // pointer.
    nest::TextureCache::getInstance().setRenderer(nullptr);
}

// The same through the scene graph: Sprite nodes under one parent, rotated every frame.
void BM_GlRendererSpriteNodes(benchmark::State& state) {
    auto window = nest::SdlWindow::create(offscreenOptions("bench nodes"));
    if (!window) return state.SkipWithError("no offscreen GL context");
    auto renderer = nest::GlRenderer::create();
    if (!renderer) return state.SkipWithError("GL renderer set-up failed");
    renderer->setViewport(0, 0, kWidth, kHeight, kWidth, kHeight);
    nest::TextureCache::getInstance().setRenderer(renderer.get());
    auto pixels = discPixels(true);
    nest::Texture* texture = nest::TextureCache::getInstance().addPixels("disc", kSide, kSide, pixels.data());
    // Kept in the same order as the sprites vector: states[i] holds the angle and spin of
    // sprites[i].
    std::vector<SpriteState> states = makeSprites();
    nest::RefPtr<nest::Node> root = nest::Node::create();
    std::vector<nest::Sprite*> sprites; // owned by root
    for (const SpriteState& s : states) {
        nest::Sprite* sprite = nest::Sprite::createWithTexture(texture);
        sprite->setPosition(s.x, s.y);
        // Colour and opacity are handed over separately and unmultiplied, unlike in the raw quad
        // benchmark, which premultiplies them itself.
        sprite->setColor(nest::Color3B(s.r, s.g, s.b));
        sprite->setOpacity(s.a);
        // The picture is 64 wide, so an argument of 16 gives a scale of 0.25.
        sprite->setScale(float(state.range(0)) / kSide);
        root->addChild(sprite);
        sprites.push_back(sprite);
    }
    // Done once root holds the sprites, and before the clock starts, so that releasing the
    // temporary references is not timed.
    nest::AutoreleasePool::getInstance().drain();
    const nest::Size canvas(kWidth, kHeight);
    WallClock clock;
    for (auto _ : state) {
        for (size_t i = 0; i < sprites.size(); ++i) {
            states[i].angle += states[i].spin;
            sprites[i]->setRotation(states[i].angle);
        }
        renderer->beginFrame(canvas, nest::Color4F(0.1f, 0.1f, 0.1f, 1));
        root->visit(*renderer, nest::AffineTransform::identity(), true);
        renderer->endFrame();
        benchmark::DoNotOptimize(renderer->readPixels(kWidth / 2, kHeight / 2, 1, 1, nest::GlRenderer::RowOrder::BottomUp));
        window->swapBuffers();
    }
    reportRate(state, clock);
    state.counters["draw_calls"] = double(renderer->drawCallsLastFrame());
    // Lets go of the nodes while the renderer and the cache's link to it are still in place.
    root.reset();
    nest::TextureCache::getInstance().setRenderer(nullptr);
}

// A disc of each of four colours (straight alpha), as SDL_Renderer takes them.
std::vector<uint8_t> tintedDisc(int i) {
    // Starting from the white disc makes the result exact: 255 * tint / 255 is the tint itself.
    // Alpha is left alone, so the pixels stay straight. i must be below kPictures.
    std::vector<uint8_t> px = discPixels(false);
    static const uint8_t tint[kPictures][3] = {{255, 120, 120}, {120, 255, 120}, {120, 120, 255}, {255, 255, 120}};
    for (size_t p = 0; p < px.size(); p += 4)
        for (int c = 0; c < 3; ++c) px[p + size_t(c)] = uint8_t(px[p + size_t(c)] * tint[i][c] / 255);
    return px;
}

// Submission-bound: small sprites from several pictures, loaded from files as the game loads them.
void BM_GlRendererManyPictures(benchmark::State& state) {
    auto window = nest::SdlWindow::create(offscreenOptions("bench gl pictures"));
    if (!window) return state.SkipWithError("no offscreen GL context");
    auto renderer = nest::GlRenderer::create();
    if (!renderer) return state.SkipWithError("GL renderer set-up failed");
    renderer->setViewport(0, 0, kWidth, kHeight, kWidth, kHeight);
    nest::TextureCache& cache = nest::TextureCache::getInstance();
    cache.setRenderer(renderer.get());
    std::string pattern = (std::filesystem::temp_directory_path() / "render-sprites-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on pattern holds the real folder's path; it
    // is also what gets removed at the end.
    if (!mkdtemp(pattern.data())) return state.SkipWithError("no temporary folder");
    std::vector<nest::Texture*> textures;
    for (int i = 0; i < kPictures; ++i) {
        std::string file = pattern + "/disc" + std::to_string(i) + ".png";
        nest::writePng(file, kSide, kSide, tintedDisc(i).data());
        textures.push_back(cache.addImage(file));
    }
    // Called before the clock starts, so its work does not count towards the rate.
    cache.finishAll();
    std::vector<SpriteState> sprites = makeSprites();
    const nest::Size canvas(kWidth, kHeight);
    const float half = float(state.range(0)) / 2;
    WallClock clock;
    for (auto _ : state) {
        renderer->beginFrame(canvas, nest::Color4F(0.1f, 0.1f, 0.1f, 1));
        for (size_t i = 0; i < sprites.size(); ++i) {
            SpriteState& s = sprites[i];
            s.angle += s.spin;
            float rad = -s.angle * kPi / 180, c = std::cos(rad) * half, sn = std::sin(rad) * half;
            uint8_t r = uint8_t(s.r * s.a / 255), g = uint8_t(s.g * s.a / 255), b = uint8_t(s.b * s.a / 255);
            auto corner = [&](float dx, float dy, float u, float v) {
                return nest::QuadVertex{s.x + dx * c - dy * sn, s.y + dx * sn + dy * c, r, g, b, s.a, u, v};
            };
            nest::Quad q{corner(-1, 1, 0, 0), corner(-1, -1, 0, 1), corner(1, 1, 1, 0), corner(1, -1, 1, 1)};
            // Neighbouring sprites never share a picture: sprites 0 to 4 use pictures 0, 1, 2, 3,
            // 0. Without a shared atlas page, each sprite would need a change of texture.
            renderer->drawQuads(textures[i % kPictures], nest::BlendMode::Normal, &q, 1);
        }
        renderer->endFrame();
        benchmark::DoNotOptimize(renderer->readPixels(kWidth / 2, kHeight / 2, 1, 1, nest::GlRenderer::RowOrder::BottomUp));
        window->swapBuffers();
    }
    reportRate(state, clock);
    state.counters["draw_calls"] = double(renderer->drawCallsLastFrame());
    cache.setRenderer(nullptr);
    std::filesystem::remove_all(pattern);
}

// SDL_Renderer on its own offscreen window (it makes its own GL context and may recreate the
// window), drawing the sprites from `pictures` textures in turn: one white disc, or the four
// tinted discs of the submission-bound case.
void runSdlRenderer(benchmark::State& state, const char* driver, int pictures) {
    // SDL reads this hint when the video subsystem starts, so it has to be set before the call
    // below.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return state.SkipWithError("no offscreen video");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    // SDL turns batching off by default when a particular render driver is asked for, as it is
    // just above, so it is requested explicitly to let SDL draw at its best.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Linear filtering, as our renderer samples: the same picture quality on both sides.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window = SDL_CreateWindow("bench sdl", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    if (renderer) SDL_GetRendererInfo(renderer, &info);
    // SDL may fall back to another driver when the wanted one cannot be used. Checking the name
    // keeps that driver's speed from being reported under the wrong label.
    if (!renderer || std::string(info.name) != driver) {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return state.SkipWithError((std::string("SDL_Renderer driver unavailable: ") + driver).c_str());
    }
    std::vector<SDL_Texture*> textures;
    for (int i = 0; i < pictures; ++i) {
        // The scale quality hint is taken up when a texture is created, so it must be set by now.
        // ABGR8888 names a packed 32-bit value; on a little-endian machine its bytes lie in memory
        // as r, g, b, a, the order discPixels writes.
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
        SDL_UpdateTexture(t, nullptr, (pictures == 1 ? discPixels(false) : tintedDisc(i)).data(), kSide * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures.push_back(t);
    }
    std::vector<SpriteState> sprites = makeSprites();
    const float side = float(state.range(0));
    WallClock clock;
    for (auto _ : state) {
        // 25 of 255 is about the 0.1 grey that the GL benchmarks clear to.
        SDL_SetRenderDrawColor(renderer, 25, 25, 25, 255);
        SDL_RenderClear(renderer);
        for (size_t i = 0; i < sprites.size(); ++i) {
            SpriteState& s = sprites[i];
            s.angle += s.spin;
            SDL_Texture* t = textures[i % textures.size()];
            // The modulation belongs to the texture and applies to copies made after it, so it is
            // set anew before every copy. Colour is not multiplied by alpha here, because SDL's
            // blend mode does that with straight pixels.
            SDL_SetTextureColorMod(t, s.r, s.g, s.b);
            SDL_SetTextureAlphaMod(t, s.a);
            // SDL's y runs down; the sprite is centred on the same point of the screen.
            SDL_FRect dst{s.x - side / 2, float(kHeight) - s.y - side / 2, side, side};
            // SDL also takes clockwise degrees, so the angle needs no change of sign. The null
            // centre means turning about the middle of dst. A sprite at (100, 700) with side 64
            // has its dst corner at (68, 36), since 768 - 700 - 32 = 36.
            SDL_RenderCopyExF(renderer, t, nullptr, &dst, s.angle, nullptr, SDL_FLIP_NONE);
        }
        uint8_t px[4];
        SDL_Rect one{kWidth / 2, kHeight / 2, 1, 1};
        // Flushes SDL's queued batch and waits for the drawing, matching the GL benchmarks' read;
        // it too has to come before the present.
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ABGR8888, px, 4);
        benchmark::DoNotOptimize(px);
        SDL_RenderPresent(renderer);
    }
    reportRate(state, clock);
    // Textures go first, because destroying the renderer frees those that are left and would make
    // these pointers stale.
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BM_SdlRenderer(benchmark::State& state, const char* driver) { runSdlRenderer(state, driver, 1); }
void BM_SdlRendererManyPictures(benchmark::State& state, const char* driver) {
    runSdlRenderer(state, driver, kPictures);
}

// The Arg values end up in the benchmark names and must match the sides main looks up, "64" and
// "16" here and "8" for the many-picture cases. UseRealTime makes the library choose its number of
// passes by wall time, in keeping with WallClock.
BENCHMARK(BM_GlRendererQuads)->Arg(64)->Arg(16)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_GlRendererSpriteNodes)->Arg(64)->Arg(16)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_SdlRenderer, opengl, "opengl")->Arg(64)->Arg(16)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_SdlRenderer, opengles2, "opengles2")->Arg(64)->Arg(16)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_GlRendererManyPictures)->Arg(8)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_SdlRendererManyPictures, opengl, "opengl")->Arg(8)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(BM_SdlRendererManyPictures, opengles2, "opengles2")->Arg(8)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // The sides are strings because they are used as the last part of a gRates key.
    for (const char* side : {"64", "16"}) {
        auto rate = [&](const std::string& name) {
            // A benchmark that was filtered out on the command line or skipped has no entry and
            // counts as 0.
            auto it = gRates.find(name + "/" + side);
            return it == gRates.end() ? 0.0 : it->second;
        };
        double ours = rate("BM_GlRendererQuads"), nodes = rate("BM_GlRendererSpriteNodes");
        // The comparison is with SDL's faster driver; one that was unavailable has rate 0 and so
        // loses to the other.
        double sdl = std::max(rate("BM_SdlRenderer/opengl"), rate("BM_SdlRenderer/opengles2"));
        std::printf("\n%s x %s sprites per ms: GlRenderer %.1f, GlRenderer via Sprite nodes %.1f, "
                    "SDL_Renderer (better driver) %.1f\n", side, side, ours, nodes, sdl);
        // Avoids dividing by zero, and prints no ratio when either side did not run. A missing
        // node rate alone still prints, as 0.00x.
        if (sdl > 0 && ours > 0)
            std::printf("  GlRenderer / SDL_Renderer: %.2fx (via Sprite nodes %.2fx)\n", ours / sdl, nodes / sdl);
    }
    // The same lookup for the submission-bound case, which runs only with 8 x 8 sprites.
    auto rate = [&](const std::string& name) {
        auto it = gRates.find(name + "/8");
        return it == gRates.end() ? 0.0 : it->second;
    };
    double ours = rate("BM_GlRendererManyPictures");
    double sdl = std::max(rate("BM_SdlRendererManyPictures/opengl"), rate("BM_SdlRendererManyPictures/opengles2"));
    std::printf("\nsubmission-bound, 8 x 8 sprites from %d pictures, per ms: GlRenderer %.1f, SDL_Renderer (better "
                "driver) %.1f\n", kPictures, ours, sdl);
    if (sdl > 0 && ours > 0) std::printf("  GlRenderer / SDL_Renderer: %.2fx\n", ours / sdl);
    return 0;
}
