// One director frame over a busy scene: 2,000 sprites each running a sequence inside
// repeat-forever, plus 200 timers, drawn through the counting renderer. Goal: ≤ 0.5 ms a frame.
#include <vector>

#include <benchmark/benchmark.h>

#include "nest/actions/CompositeActions.h"
#include "nest/actions/InstantActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/render/Renderer.h"
#include "nest/render/TextureCache.h"
#include "nest/runtime/Director.h"
#include "nest/scene/Scene.h"
#include "nest/scene/Sprite.h"

namespace {

// Times single director steps over a scene built once per call, with sprite and timer counts taken
// from the benchmark's arguments. Sprites share one texture and repeat their sequences for as long
// as the loop runs. Quads and draw calls describe the last frame, while the timer and sequence
// counts are totals that include the untimed step.
void DirectorStep(benchmark::State& state) {
    using namespace nest;
    const int sprites = int(state.range(0)), timers = int(state.range(1));
    Director& director = Director::getInstance();
    director.reset();
    NullRenderer renderer;
    director.setRenderer(&renderer);
    std::vector<uint8_t> pixels(64 * 64 * 4, 255);
    Texture* texture = TextureCache::getInstance().addPixels("bench-64", 64, 64, pixels.data());

    Scene* scene = Scene::create();
    long calls = 0, fired = 0;
    for (int i = 0; i < sprites; ++i) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setPosition(float(i % 50) * 20, float(i / 50) * 18);
        // Staggered lengths so the sprites are at different points of their sequences.
        float d = 0.3f + float(i % 7) * 0.05f;
        // Each round undoes its own move and scale and lasts 3d, from 0.9 to 1.8 seconds, so the
        // scene does not drift however many frames are timed.
        s->runAction(RepeatForever::create(Sequence::create(
            {MoveBy::create(d, Vec2(12, 0)), ScaleTo::create(d / 2, 1.2f), MoveBy::create(d, Vec2(-12, 0)),
             ScaleTo::create(d / 2, 1.0f), CallFunc::create([&calls] { ++calls; })})));
        scene->addChild(s, i % 3);
        if (i < timers) s->schedule([&fired](float) { ++fired; }, float(i % 4) / 60, "tick");
    }
    director.runWithScene(scene);
    // One step outside the timed loop keeps the first frame's work out of the figure.
    director.step(1.0f / 60);

    for (auto _ : state) director.step(1.0f / 60);

    state.counters["quads"] = double(renderer.quadsLastFrame());
    state.counters["draw_calls"] = double(renderer.drawCallsLastFrame());
    state.counters["timer_calls"] = double(fired);
    state.counters["sequence_rounds"] = double(calls);
    // The renderer and both counters are locals that the director or the callbacks refer to, so
    // the director is reset and the renderer detached before they go.
    director.reset();
    director.setRenderer(nullptr);
    TextureCache::getInstance().removeAllTextures();
}

} // namespace

BENCHMARK(DirectorStep)->Args({2000, 200})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
