// One touch (began + ended) through 500 scene-graph listeners on 500 nodes, where only the
// bottom one claims it: every listener is asked. Goal: ≤ 20 µs a touch. The second argument says
// whether each listener does a real hit test in its node's space (as widgets do) or answers at
// once (which measures the dispatcher alone).
#include <benchmark/benchmark.h>

#include "nest/input/EventDispatcher.h"
#include "nest/input/EventListener.h"
#include "nest/input/Touch.h"
#include "nest/runtime/Director.h"
#include "nest/scene/Layer.h"
#include "nest/scene/Scene.h"

namespace {

void TouchDispatch(benchmark::State& state) {
    using namespace nest;
    const int listeners = int(state.range(0));
    const bool hitTest = state.range(1) != 0;
    Director& director = Director::getInstance();
    director.reset();
    Scene* scene = Scene::create();
    // Two layers deep, as the game's rooms are: a layer of buttons over a backdrop.
    Layer* layer = Layer::create();
    scene->addChild(layer);
    long claimed = 0, ended = 0;
    for (int i = 0; i < listeners; ++i) {
        Node* n = Node::create();
        n->setContentSize(Size(40, 40));
        // The bottom node covers the touch point; the others lie elsewhere.
        n->setPosition(i == 0 ? Vec2(500, 380) : Vec2(float(i % 20) * 48, float(i / 20) * 12 + 420));
        layer->addChild(n);
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [n, &claimed, hitTest, bottom = i == 0](Touch* t, Event*) {
            if (!hitTest) {
                claimed += bottom;
                return bottom;
            }
            Vec2 p = n->convertTouchToNodeSpace(t);
            const Size& s = n->getContentSize();
            bool hit = Rect(0, 0, s.width, s.height).containsPoint(p);
            claimed += hit;
            return hit;
        };
        l->onTouchEnded = [&ended](Touch*, Event*) { ++ended; };
        director.getEventDispatcher().addEventListenerWithSceneGraphPriority(l, n);
    }
    director.runWithScene(scene);
    director.step(1.0f / 60);

    EventDispatcher& dispatcher = director.getEventDispatcher();
    for (auto _ : state) {
        dispatcher.dispatchTouch(TouchPhase::Began, 0, Vec2(510, 390));
        dispatcher.dispatchTouch(TouchPhase::Ended, 0, Vec2(510, 390));
    }
    if (claimed != long(state.iterations()) || ended != long(state.iterations()))
        state.SkipWithError("the bottom listener did not get every touch");
    director.reset();
}

} // namespace

BENCHMARK(TouchDispatch)->ArgNames({"listeners", "hit_test"})->Args({500, 1})->Args({500, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
