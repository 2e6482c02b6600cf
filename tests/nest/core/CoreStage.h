// Shared pieces of the engine-core tests: a headless stage with an empty scene running,
// nodes that record when they are drawn, and listeners that record what they hear.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "nest/input/EventDispatcher.h"
#include "nest/input/EventListener.h"
#include "nest/io/FileUtils.h"
#include "nest/render/Renderer.h"
#include "nest/runtime/Director.h"
#include "nest/scene/Scene.h"
#include "nest/testing/Stage.h"

namespace nest::core_tests {

inline std::string fixturesDir() { return std::string(NEST_FIXTURES_DIR) + "/core"; }

// A fresh stage with one scene on it and the core fixtures on the search path.
class CoreStage : public ::testing::Test {
protected:
    CoreStage() {
        FileUtils::getInstance().addSearchPath(fixturesDir());
        scene = Scene::create();
        director().runWithScene(scene);
        stage.frame(); // the scene enters the stage at the start of a frame
    }
    static Director& director() { return Director::getInstance(); }
    static EventDispatcher& dispatcher() { return Director::getInstance().getEventDispatcher(); }

    // Runs frames until `done` holds (at most `limit`); returns how many ran, or limit + 1.
    template <class Pred>
    int framesUntil(Pred done, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            stage.frame();
            if (done()) return i;
        }
        return limit + 1;
    }

    Stage stage;
    Scene* scene = nullptr; // not owned: the director holds it
};

// A node of a given size that writes its name to a log each time it is drawn.
class Probe : public Node {
public:
    static Probe* create(std::string name, std::vector<std::string>* drawn, Size size = Size(100, 100)) {
        auto* p = new Probe();
        p->name_ = std::move(name);
        p->drawn_ = drawn;
        p->setContentSize(size);
        p->autorelease();
        return p;
    }
    void draw(Renderer&, const AffineTransform&) override {
        if (drawn_) drawn_->push_back(getName());
    }

private:
    Probe() = default;
    std::vector<std::string>* drawn_ = nullptr; // not owned: the test's log
};

// A touch listener on `node` that claims touches inside the node's content and logs each
// phase as "<name>:began" and so on.
inline EventListenerTouchOneByOne* listenTo(Node* node, std::vector<std::string>& heard, bool swallow = true,
                                            bool claim = true) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    std::string name = node->getName();
    l->onTouchBegan = [&heard, name, node, claim](Touch* t, Event*) {
        Vec2 p = node->convertTouchToNodeSpace(t);
        const Size& s = node->getContentSize();
        if (!Rect(0, 0, s.width, s.height).containsPoint(p)) return false;
        heard.push_back(name + ":began");
        return claim;
    };
    l->onTouchMoved = [&heard, name](Touch*, Event*) { heard.push_back(name + ":moved"); };
    l->onTouchEnded = [&heard, name](Touch*, Event*) { heard.push_back(name + ":ended"); };
    l->onTouchCancelled = [&heard, name](Touch*, Event*) { heard.push_back(name + ":cancelled"); };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, node);
    return l;
}

// The counting renderer that also keeps the quads of the last frame, for tests that look at
// what was drawn. Installs itself on the director for its lifetime.
class QuadRecorder : public NullRenderer {
public:
    explicit QuadRecorder(Renderer* previous) : previous_(previous) { Director::getInstance().setRenderer(this); }
    ~QuadRecorder() override { Director::getInstance().setRenderer(previous_); }
    QuadRecorder(const QuadRecorder&) = delete;
    QuadRecorder& operator=(const QuadRecorder&) = delete;

    void beginFrame(const Size& canvas, const Color4F& clear) override {
        quads.clear();
        NullRenderer::beginFrame(canvas, clear);
    }
    void drawQuads(const Texture* texture, BlendMode blend, const Quad* q, size_t count) override {
        quads.insert(quads.end(), q, q + count);
        NullRenderer::drawQuads(texture, blend, q, count);
    }
    std::vector<Quad> quads;

private:
    Renderer* previous_;
};

} // namespace nest::core_tests
