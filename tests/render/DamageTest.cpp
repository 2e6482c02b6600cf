// Frames drawn only where they changed, over the frame kept from before, checked pixel for pixel
// against the same frames drawn whole: after each kind of change a scene goes through, and over
// the whole game as the scripted child plays it, with the window resized on the way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameStage.h"
#include "autoplay/Hands.h"
#include "autoplay/Play.h"
#include "autoplay/ScriptedChild.h"
#include "nest/base/AutoreleasePool.h"
#include "nest/platform/sdl/SdlWindow.h"
#include "nest/render/TextureCache.h"
#include "nest/render/gl/GlRenderer.h"
#include "nest/runtime/Director.h"
#include "nest/scene/Layer.h"
#include "nest/scene/Sprite.h"
#include "nest/testing/Stage.h"
#include "nest/ui/ClippingNode.h"
#include "nest/ui/Label.h"
#include "nest/ui/ParticleSystemQuad.h"

namespace nest::testing {
namespace {

// A GL context of its own and a renderer drawing into its kept frame, the size of the stage's
// screen (the window only holds the context).
class DamageTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOptions options;
        options.title = "damage test";
        options.width = 64;
        options.height = 64;
        options.vsync = false;
        options.offscreen = true;
        window_ = SdlWindow::create(options);
        if (!window_) GTEST_SKIP() << "no offscreen GL context (SDL offscreen driver with EGL); GL tests skipped";
        renderer_ = GlRenderer::create();
        ASSERT_TRUE(renderer_) << "the GL context exists but the renderer could not be set up";
    }

    void TearDown() override {
        // Lets go of the pictures while the context still exists.
        stage_ = nullptr;
        game_.reset();
        plain_.reset();
        AutoreleasePool::getInstance().drain();
        TextureCache::getInstance().setRenderer(nullptr);
        renderer_.reset();
        window_.reset();
    }

    // One frame as the program steps it: the canvas's viewport on a framebuffer the screen's size.
    void frame() {
        const auto vp = Director::getInstance().getCanvasFit().viewport();
        renderer_->setViewport(vp.x, vp.y, vp.width, vp.height, int(screen_.width), int(screen_.height));
        stage_->frame();
        ++frames_;
        const long all = long(screen_.width) * long(screen_.height);
        if (renderer_->redrawnPixelsLastFrame() < all) ++partFrames_;
    }

    void resize(const Size& screen) {
        screen_ = screen;
        stage_->resize(screen);
    }

    // The kept frame, then the same frame drawn whole over it: the two must be the same bytes.
    ::testing::AssertionResult keptFrameIsWhole() {
        const int w = int(screen_.width), h = int(screen_.height);
        const std::vector<uint8_t> drawn = renderer_->readPixels(0, 0, w, h, GlRenderer::RowOrder::BottomUp);
        renderer_->redrawLastFrameInFull();
        const std::vector<uint8_t> whole = renderer_->readPixels(0, 0, w, h, GlRenderer::RowOrder::BottomUp);
        if (drawn == whole) return ::testing::AssertionSuccess();
        long differing = 0;
        int firstX = -1, firstY = -1;
        for (size_t i = 0; i < drawn.size(); i += 4)
            if (std::memcmp(&drawn[i], &whole[i], 4) != 0) {
                if (differing++ == 0) firstX = int(i / 4) % w, firstY = int(i / 4) / w;
            }
        std::ostringstream out;
        out << differing << " pixels differ from the frame drawn whole, the first at (" << firstX << ", " << firstY
            << "); the frame redrew " << renderer_->redrawnLastFrame().size() << " rectangles";
        return ::testing::AssertionFailure() << out.str();
    }

    Color4B pixel(int x, int y) {
        std::vector<uint8_t> p = renderer_->readPixels(x, y, 1, 1, GlRenderer::RowOrder::BottomUp);
        return Color4B(p[0], p[1], p[2], p[3]);
    }

    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;
    Stage* stage_ = nullptr; // one of the two below
    std::unique_ptr<Stage> plain_;
    std::unique_ptr<GameStage> game_;
    Size screen_;
    long frames_ = 0, partFrames_ = 0;
};

// A scene of the engine's parts on the UI fixtures, one canvas unit per pixel.
class SceneDamageTest : public DamageTest {
protected:
    void SetUp() override {
        DamageTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        screen_ = Size(256, 192);
        Stage::Options o;
        o.frame = screen_;
        o.resourceRoot = NEST_FIXTURES_DIR "/ui";
        o.renderer = renderer_.get();
        plain_ = std::make_unique<Stage>(o);
        stage_ = plain_.get();
        scene_ = Scene::create();
        scene_->addChild(LayerColor::create(Color4B(40, 60, 200, 255)));
        Director::getInstance().runWithScene(scene_);
    }

    Sprite* sprite(const char* picture, float x, float y, Node* parent = nullptr) {
        Sprite* s = Sprite::create(picture);
        s->setPosition(x, y);
        (parent ? parent : scene_)->addChild(s);
        return s;
    }

    Scene* scene_ = nullptr;
};

// Every kind of change, one after another on the same scene; after each, the frame drawn in
// part equals the frame drawn whole. Most redraw only a part of the screen.
TEST_F(SceneDamageTest, EveryKindOfChangeRedrawsExactlyWhatAFullFrameWouldShow) {
    Sprite* mover = sprite("button.png", 40, 40);
    Sprite* dot = sprite("dot.png", 200, 150);
    Node* group = Node::create();
    group->setPosition(120, 60);
    scene_->addChild(group);
    sprite("button.png", 0, 0, group);
    Sprite* inner = sprite("dot.png", 20, 10, group);
    sprite("bar.png", 10, -10, inner);
    Label* label = Label::createWithTTF("Hi", "Humor-Sans.ttf", 20);
    label->setPosition(60, 150);
    scene_->addChild(label);
    ClippingNode* clip = ClippingNode::create(Sprite::create("dot.png"));
    clip->setPosition(200, 60);
    clip->getStencil()->setScale(3);
    scene_->addChild(clip);
    Sprite* clipped = sprite("button.png", 0, 0, clip);
    const std::vector<uint8_t> grey(16 * 16 * 4, 128);
    Texture* patch = TextureCache::getInstance().addPixels("patch", 16, 16, grey.data());
    sprite("dot.png", 230, 20)->setTexture(patch);
    ParticleSystemQuad* particles = ParticleSystemQuad::create("endless.plist");
    particles->setPosition(60, 100);
    scene_->addChild(particles);
    frame();
    frame();
    ASSERT_TRUE(keptFrameIsWhole());
    const long before = partFrames_;

    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"move", [&] { mover->setPosition(70, 50); }},
        {"turn", [&] { mover->setRotation(30); }},
        {"scale", [&] { mover->setScale(1.5f); }},
        {"fade", [&] { mover->setOpacity(100); }},
        {"tint", [&] { dot->setColor(Color3B(255, 0, 0)); }},
        {"hide", [&] { dot->setVisible(false); }},
        {"show", [&] { dot->setVisible(true); }},
        {"picture", [&] { dot->setTexture("button.png"); }},
        {"reorder", [&] { mover->setLocalZOrder(5); }},
        {"fade a parent", [&] { group->setOpacity(90); }},
        {"move a parent", [&] { group->setPosition(130, 70); }},
        {"label text", [&] { label->setString("Hello there"); }},
        {"move the stencil", [&] { clip->getStencil()->setPosition(8, 4); }},
        {"invert the clip", [&] { clip->setInverted(true); }},
        {"move clipped content", [&] { clipped->setPosition(10, 6); }},
        {"add", [&] { sprite("bar.png", 30, 170); }},
        {"remove with children", [&] { group->removeFromParent(); }},
        {"particles", [] {}},
        {"pixels rewritten in place", [&] {
             // New pixels where the picture lies, as the texture cache writes a picture arriving.
             const std::vector<uint8_t> white(16 * 16 * 4, 255);
             const int side = TextureCache::kAtlasPageSize;
             const int x = patch->isInAtlas() ? int(std::lround(patch->atlasU0() * side)) : 0;
             const int y = patch->isInAtlas() ? int(std::lround(patch->atlasV0() * side)) : 0;
             renderer_->updateTexture(patch->getHandle(), patch->getLayer(), x, y, 16, 16, white.data());
         }},
    };
    for (const Change& change : changes) {
        change.apply();
        frame();
        EXPECT_TRUE(keptFrameIsWhole()) << change.name;
        frame(); // and once more as it was
        EXPECT_TRUE(keptFrameIsWhole()) << change.name << ", a frame later";
    }
    EXPECT_GT(partFrames_ - before, long(std::size(changes))) << "most frames should redraw only a part";
}

// A picture changing under an opaque one still has what covers it drawn again over it.
TEST_F(SceneDamageTest, AChangeUnderACoverRedrawsTheCover) {
    Sprite* under = sprite("button.png", 100, 100);
    Sprite* cover = sprite("button.png", 110, 100);
    cover->setColor(Color3B(0, 255, 0));
    frame();
    const Color4B covered = pixel(110, 100);
    for (int i = 0; i < 3; ++i) {
        under->setColor(Color3B(255, 0, 0));
        under->setPosition(100 + float(i), 100);
        frame();
        EXPECT_EQ(pixel(110, 100), covered) << "frame " << i;
        EXPECT_TRUE(keptFrameIsWhole()) << "frame " << i;
    }
    EXPECT_LT(renderer_->redrawnPixelsLastFrame(), long(screen_.width * screen_.height) / 2);
}

// A frame of a new size is drawn whole; so is one after the kept frame was thrown away.
TEST_F(SceneDamageTest, ANewScreenSizeOrALostFrameRedrawsEverything) {
    sprite("button.png", 100, 100);
    frame();
    frame();
    EXPECT_EQ(renderer_->redrawnPixelsLastFrame(), 0);
    resize(Size(200, 180));
    frame();
    EXPECT_EQ(renderer_->redrawnPixelsLastFrame(), 200L * 180L);
    EXPECT_TRUE(keptFrameIsWhole());
    renderer_->invalidateKeptFrame();
    frame();
    EXPECT_EQ(renderer_->redrawnPixelsLastFrame(), 200L * 180L);
}

// The scripted child's hands on the stage; its script's waits run frame by frame through `step`.
class CheckingHands final : public Hands {
public:
    explicit CheckingHands(Stage& stage) : stage_(stage) {}
    void press(int finger, const Vec2& at) override { stage_.press(finger, at); }
    void move(int finger, const Vec2& to) override { stage_.move(finger, to); }
    void release(int finger, const Vec2& at) override { stage_.release(finger, at); }
    void tilt(float x) override { stage_.tilt(x); }

    static void frames(double seconds, const std::function<void()>& step) {
        for (long n = std::lround(seconds / Stage::kFrame); n > 0; --n) step();
    }
    bool play(Play script, const std::function<void()>& step) {
        PlayRunner runner;
        runner.start(std::move(script));
        while (runner.run()) frames(runner.pauseSeconds(), step);
        return runner.result();
    }

private:
    Stage& stage_;
};

// Every room played to its end on a small screen of the three common shapes, turning from one
// to the next on the way: every frame drawn in part equals the frame drawn whole. The pictures
// of the whole game, fades included, stay within the texture budget.
TEST_F(DamageTest, TheWholeGamePlayedDrawsEveryFrameAsAWholeFrameWould) {
    const Size shapes[] = {Size(192, 144), Size(256, 144), Size(312, 144)};
    screen_ = shapes[0];
    GameStage::Setup setup;
    setup.screen = screen_;
    setup.renderer = renderer_.get();
    game_ = std::make_unique<GameStage>(setup);
    GameStage* game = game_.get();
    stage_ = game;
    TextureCache::getInstance().resetPeakResidentBytes();
    long mismatches = 0, shape = 0;
    auto step = [&] {
        // A new shape every 40 seconds of play, in the middle of whatever runs then.
        if (frames_ > 0 && frames_ % 2400 == 0) resize(shapes[++shape % 3]);
        frame();
        if (frames_ % 3 != 0) return; // a part left stale stays so: every third frame finds it
        if (::testing::AssertionResult same = keptFrameIsWhole(); !same && ++mismatches <= 5)
            ADD_FAILURE() << "frame " << frames_ << " in " << game->contentName() << ": " << same.message();
    };
    CheckingHands hands(*game);
    ScriptedChild child(hands);
    CheckingHands::frames(3.1, step); // the loading screen
    ASSERT_TRUE(hands.play(child.playWholeGame(0), step)) << child.failure();
    EXPECT_EQ(mismatches, 0);
    EXPECT_GE(shape, 2) << "every shape was played on";
    EXPECT_GT(partFrames_, frames_ / 4) << "most frames at rest should redraw only a part";
    EXPECT_LE(TextureCache::getInstance().getPeakResidentBytes(), TextureCache::getInstance().getMemoryBudget());
}

} // namespace
} // namespace nest::testing
