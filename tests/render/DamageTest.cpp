// Frames drawn only where they changed, over the frame kept from before, checked pixel for pixel
// against the same frames drawn whole: after each kind of change a scene goes through, and over
// the whole game as the scripted child plays it, with the window resized on the way.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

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
#include "nest/base/RefPtr.h"
#include "nest/platform/sdl/SdlWindow.h"
#include "nest/render/TextureCache.h"
#include "nest/render/gl/GlRenderer.h"
#include "nest/runtime/Director.h"
#include "nest/runtime/TransitionScene.h"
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

// What lies under a large opaque picture (a background) is not drawn where the picture covers a
// rectangle being redrawn. Translucent dots change over it, one inside and the others reaching
// a fraction of a pixel to a few pixels past each of its edges, with the picture placed and
// scaled off whole pixels: every frame shows exactly what the frame drawn whole shows.
TEST_F(SceneDamageTest, WhatAnOpaquePictureHidesIsLeftOutAndItsEdgesStayWhole) {
    std::vector<uint8_t> px;
    for (int row = 0; row < 384; ++row)
        for (int col = 0; col < 512; ++col) px.insert(px.end(), {uint8_t(col / 2), uint8_t(row / 2), 90, 255});
    Texture* back = TextureCache::getInstance().addPixels("opaque backdrop", 512, 384, px.data());
    back->setOpaque(true);
    struct Case {
        float x, y, scale;
    };
    for (const Case& c : {Case{110.4f, 90.6f, 0.3f}, Case{99.5f, 80.25f, 0.25f}, Case{128.7f, 96.2f, 0.33f}}) {
        SCOPED_TRACE("at " + std::to_string(c.x) + ", " + std::to_string(c.y) + " scaled " + std::to_string(c.scale));
        scene_->removeAllChildren();
        scene_->addChild(LayerColor::create(Color4B(40, 60, 200, 255)));
        sprite("button.png", c.x, c.y); // wholly under the picture
        Sprite* backdrop = Sprite::createWithTexture(back);
        backdrop->setPosition(c.x, c.y);
        backdrop->setScale(c.scale);
        scene_->addChild(backdrop);
        const float left = c.x - 256 * c.scale, right = c.x + 256 * c.scale;
        const float bottom = c.y - 192 * c.scale, top = c.y + 192 * c.scale;
        std::vector<Sprite*> dots{sprite("dot.png", c.x, c.y)};
        for (float past : {0.3f, 0.8f, 1.6f, 2.4f, 3.2f}) {
            const float along = 12 * past - 20; // spread along the edge, apart from each other
            dots.push_back(sprite("dot.png", left + 4 - past, c.y + along));
            dots.push_back(sprite("dot.png", right - 4 + past, c.y + along));
            dots.push_back(sprite("dot.png", c.x + along, bottom + 4 - past));
            dots.push_back(sprite("dot.png", c.x + along, top - 4 + past));
        }
        for (Sprite* dot : dots) dot->setOpacity(140);
        frame();
        for (int i = 0; i < 6; ++i) {
            for (size_t d = 0; d < dots.size(); ++d)
                dots[d]->setColor((i + int(d)) % 2 ? Color3B(255, 40, 40) : Color3B(40, 255, 40));
            frame();
            EXPECT_TRUE(keptFrameIsWhole()) << "frame " << i;
        }
    }
}

// Small pictures twinkling (shrinking to nothing, fading, coming back) under an opaque panel,
// with plain-colour buttons and their labels on it: every frame, at 4:3 and 16:9, each button
// shows its fill, and the frame drawn in part equals the frame drawn whole.
TEST_F(SceneDamageTest, TwinklingPicturesUnderAnOpaquePanelLeaveItsButtonsWhole) {
    std::vector<Sprite*> stars;
    for (int i = 0; i < 7; ++i) stars.push_back(sprite(i % 2 ? "dot.png" : "button.png", 30.0f + 30 * i, 40.0f + 15 * (i % 4)));
    auto* panel = LayerColor::create(Color4B(250, 250, 240, 255), 236, 125);
    panel->setPosition(10, 10);
    scene_->addChild(panel);
    const Color4B fills[] = {Color4B(200, 235, 215, 255), Color4B(250, 215, 205, 255), Color4B(255, 232, 170, 255)};
    std::vector<LayerColor*> buttons;
    for (int i = 0; i < 3; ++i) {
        auto* button = LayerColor::create(fills[i], 100, 30);
        button->setPosition(120, 90.0f - 35 * i);
        Label* label = Label::createWithTTF("Start afresh", "Humor-Sans.ttf", 12);
        label->setPosition(50, 15);
        button->addChild(label);
        panel->addChild(button, 1);
        buttons.push_back(button);
    }
    for (const Size& shape : {Size(256, 192), Size(256, 144)}) {
        resize(shape);
        for (int f = 0; f < 24; ++f) {
            for (size_t i = 0; i < stars.size(); ++i) {
                const int phase = (f + int(i)) % 4;
                stars[i]->setScale(phase == 0 ? 0.0f : 0.5f * float(phase));
                stars[i]->setOpacity(uint8_t(255 - 60 * phase));
            }
            frame();
            for (size_t i = 0; i < buttons.size(); ++i) {
                // A pixel of the fill just inside the button's lower left corner, clear of its label.
                const Vec2 corner = buttons[i]->convertToWorldSpace(Vec2(3, 3));
                const CanvasFit fit = Director::getInstance().getCanvasFit();
                const auto vp = fit.viewport();
                EXPECT_EQ(pixel(vp.x + int(corner.x * fit.scale), vp.y + int(corner.y * fit.scale)), fills[i])
                    << "button " << i << " at " << shape.width << "x" << shape.height << ", frame " << f;
            }
            EXPECT_TRUE(keptFrameIsWhole()) << shape.width << "x" << shape.height << ", frame " << f;
        }
    }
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

// A window the renderer draws into straight, made of framebuffers: a ring of back buffers, each
// holding what was last drawn into it (at first a colour of its own, as a fresh buffer holds
// anything), and the front one that shows. A swap shows a back buffer whole and hands over the
// next; a window that copies rectangles has one back buffer, copied where the frame says it
// changed.
class SimulatedWindow {
public:
    SimulatedWindow(int width, int height, int backBuffers) : width_(width), height_(height) {
        for (int i = 0; i < backBuffers + 2; ++i) {
            Buffer b;
            glGenFramebuffers(1, &b.framebuffer);
            glGenRenderbuffers(2, b.storage);
            glBindRenderbuffer(GL_RENDERBUFFER, b.storage[0]);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
            glBindRenderbuffer(GL_RENDERBUFFER, b.storage[1]);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
            glBindFramebuffer(GL_FRAMEBUFFER, b.framebuffer);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, b.storage[0]);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, b.storage[1]);
            glClearColor(float(i % 3) * 0.5f, 1.0f, float(i % 2), 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            buffers_.push_back(b);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        front_ = buffers_.back().framebuffer;
        reference_ = buffers_[buffers_.size() - 2].framebuffer;
        buffers_.resize(size_t(backBuffers));
    }
    ~SimulatedWindow() {
        for (Buffer& b : buffers_) release(b);
        for (GLuint fb : {front_, reference_}) glDeleteFramebuffers(1, &fb); // their storage goes with the context
    }

    // The back buffer the next frame is drawn into, and how many swaps ago it was shown (0: never).
    GLuint back() const { return buffers_[next_].framebuffer; }
    int age() const {
        if (copiesRegions()) return everShown_ ? 1 : 0;
        return buffers_[next_].shownAt ? int(swaps_ + 1 - buffers_[next_].shownAt) : 0;
    }
    bool copiesRegions() const { return buffers_.size() == 1; }

    void present(const std::vector<PixelBox>& changed) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, back());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, front_);
        glDisable(GL_SCISSOR_TEST);
        const std::vector<PixelBox> whole{PixelBox{0, 0, width_, height_}};
        for (const PixelBox& r : copiesRegions() ? changed : whole)
            glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        everShown_ = true;
        buffers_[next_].shownAt = ++swaps_;
        if (!copiesRegions()) next_ = (next_ + 1) % buffers_.size();
    }

    // Another window lay over it: what it showed is gone.
    void losePicture() {
        glBindFramebuffer(GL_FRAMEBUFFER, front_);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    std::vector<uint8_t> pixels(GLuint framebuffer) const {
        std::vector<uint8_t> out(size_t(width_) * size_t(height_) * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        return out;
    }
    GLuint front() const { return front_; }
    GLuint reference() const { return reference_; }

private:
    struct Buffer {
        GLuint framebuffer = 0, storage[2] = {};
        long shownAt = 0; // the swap that showed it last
    };
    static void release(Buffer& b) {
        glDeleteFramebuffers(1, &b.framebuffer);
        glDeleteRenderbuffers(2, b.storage);
    }
    int width_, height_;
    std::vector<Buffer> buffers_;
    GLuint front_ = 0, reference_ = 0;
    size_t next_ = 0;
    long swaps_ = 0;
    bool everShown_ = false;
};

// Frames drawn straight into a window whose back buffer holds the frame of one, two or three
// swaps before (or stays, with only the changed rectangles copied), with the damage tints on and
// off: after every change, and after the window lost its picture, what the window shows is the
// frame drawn whole.
TEST_F(SceneDamageTest, AWindowDrawnStraightShowsWhatAWholeFrameWouldWhateverItsBackBufferHolds) {
    struct Case {
        int backBuffers; // 1: rectangles copied from a back buffer that stays
        bool tints;
    };
    const Case cases[] = {{1, false}, {2, false}, {3, false}, {1, true}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("back buffers " + std::to_string(c.backBuffers) + (c.tints ? ", tinted" : ""));
        scene_->removeAllChildren();
        scene_->addChild(LayerColor::create(Color4B(40, 60, 200, 255)));
        Sprite* mover = sprite("button.png", 40, 40);
        Sprite* dot = sprite("dot.png", 200, 150);
        Label* label = Label::createWithTTF("Hi", "Humor-Sans.ttf", 20);
        label->setPosition(60, 150);
        scene_->addChild(label);
        ClippingNode* clip = ClippingNode::create(Sprite::create("dot.png"));
        clip->setPosition(200, 60);
        clip->getStencil()->setScale(3);
        scene_->addChild(clip);
        sprite("button.png", 0, 0, clip);
        const std::function<void()> changes[] = {
            [&] { mover->setPosition(70, 50); },  [&] { mover->setPosition(100, 60); },
            [&] { dot->setVisible(false); },      [&] { mover->setPosition(130, 80); },
            [] {},                                [&] { dot->setVisible(true); },
            [&] { label->setString("Hello"); },   [&] { clip->getStencil()->setPosition(8, 4); },
            [&] { mover->setPosition(40, 40); },  [] {},
            [&] { mover->removeFromParent(); },   [] {},
        };

        SimulatedWindow window(int(screen_.width), int(screen_.height), c.backBuffers);
        renderer_->setShowDamage(c.tints);
        long partial = 0;
        auto step = [&] {
            ASSERT_TRUE(renderer_->drawIntoWindow(window.age(), window.back()));
            frame();
            if (renderer_->presentedLastFrame()) window.present(renderer_->changedOnWindowLastFrame());
            if (renderer_->redrawnPixelsLastFrame() < long(screen_.width * screen_.height)) ++partial;
        };
        auto showsWholeFrame = [&](size_t change) {
            ASSERT_TRUE(renderer_->drawIntoWindow(0, window.reference()));
            renderer_->redrawLastFrameInFull();
            EXPECT_TRUE(window.pixels(window.front()) == window.pixels(window.reference())) << "after change " << change;
        };
        step();
        step();
        showsWholeFrame(0);
        for (size_t i = 0; i < std::size(changes); ++i) {
            changes[i]();
            step();
            if (c.tints) step(); // the frame after shows no tints
            showsWholeFrame(i + 1);
        }
        EXPECT_GT(partial, long(std::size(changes)) / 2) << "most frames should draw only a part";

        // A window that lost its picture is given the last frame whole again.
        window.losePicture();
        ASSERT_TRUE(renderer_->drawIntoWindow(window.age(), window.back()));
        ASSERT_TRUE(renderer_->presentKeptFrame());
        window.present(renderer_->changedOnWindowLastFrame());
        showsWholeFrame(std::size(changes) + 1);
        renderer_->drawIntoKeptFrame();
    }
    renderer_->setShowDamage(false);
}

// A fade between two scenes while a picture moves in each: in a window drawn straight (its back
// buffer staying, or two of them) and in the kept frame, every frame shows what the frame drawn
// whole shows, the scene under the veil darkened as the veil says, and the frame after the fade
// the new scene unveiled. Under the veil only what moves is drawn again.
TEST_F(SceneDamageTest, AFadeShowsTheSceneUnderItsVeilAndDrawsAgainOnlyWhatMoves) {
    for (int backBuffers : {1, 2, 0}) { // 0: the kept frame, copied whole to the window
        SCOPED_TRACE("back buffers " + std::to_string(backBuffers));
        SimulatedWindow window(int(screen_.width), int(screen_.height), std::max(1, backBuffers));
        auto step = [&] {
            if (backBuffers > 0) {
                ASSERT_TRUE(renderer_->drawIntoWindow(window.age(), window.back()));
            }
            frame();
            if (backBuffers > 0 && renderer_->presentedLastFrame())
                window.present(renderer_->changedOnWindowLastFrame());
        };
        // What the window shows at a pixel far from both pictures, and whether it all is the frame drawn whole.
        auto shown = [&](int x, int y) {
            if (backBuffers == 0) return pixel(x, y);
            std::vector<uint8_t> p = window.pixels(window.front());
            const size_t i = (size_t(y) * size_t(screen_.width) + size_t(x)) * 4;
            return Color4B(p[i], p[i + 1], p[i + 2], p[i + 3]);
        };
        auto showsWholeFrame = [&]() -> ::testing::AssertionResult {
            if (backBuffers == 0) return keptFrameIsWhole();
            const std::vector<uint8_t> front = window.pixels(window.front());
            EXPECT_TRUE(renderer_->drawIntoWindow(0, window.reference()));
            renderer_->redrawLastFrameInFull();
            if (front == window.pixels(window.reference())) return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "the window differs from the frame drawn whole";
        };
        scene_ = Scene::create();
        scene_->addChild(LayerColor::create(Color4B(40, 60, 200, 255)));
        Director::getInstance().replaceScene(scene_);
        Sprite* leaving = sprite("button.png", 40, 40);
        step();
        step();
        Scene* next = Scene::create();
        next->addChild(LayerColor::create(Color4B(200, 120, 40, 255)));
        Sprite* coming = Sprite::create("button.png");
        coming->setPosition(60, 120);
        next->addChild(coming);
        const RefPtr<TransitionFade> fade(TransitionFade::create(0.5f, next)); // read after it ends
        Director::getInstance().replaceScene(fade.get());
        long veiled = 0, veiledInPart = 0, mismatches = 0, wrongVeil = 0;
        unsigned lastOpacity = 0;
        bool pastMiddle = false;
        for (int f = 0; f < 45 && Director::getInstance().getRunningScene() != next; ++f) {
            leaving->setPositionX(40.0f + 3.0f * float(f));
            coming->setPositionX(60.0f + 3.0f * float(f));
            step();
            const unsigned a = fade->getOverlayOpacity();
            if (a == 0) continue;
            ++veiled;
            if (renderer_->redrawnPixelsLastFrame() < long(screen_.width * screen_.height)) ++veiledInPart;
            pastMiddle = pastMiddle || a == 255 || a < lastOpacity; // the veil thins over the new scene
            lastOpacity = a;
            const Color4B under = pastMiddle ? Color4B(200, 120, 40, 255) : Color4B(40, 60, 200, 255);
            const Color4B got = shown(250, 5);
            auto near = [&](uint8_t shownChannel, uint8_t sceneChannel) {
                return std::abs(int(shownChannel) - int(sceneChannel) * int(255 - a) / 255) <= 1;
            };
            if (!near(got.r, under.r) || !near(got.g, under.g) || !near(got.b, under.b)) ++wrongVeil;
            if (!showsWholeFrame() && ++mismatches <= 3) ADD_FAILURE() << "frame " << f << " of the fade";
        }
        EXPECT_EQ(wrongVeil, 0) << "the scene shows through the veil as the veil's opacity says";
        EXPECT_GT(veiled, 20);
        EXPECT_GT(veiledInPart, veiled / 2) << "under the veil only what moves is drawn again";
        EXPECT_EQ(Director::getInstance().getRunningScene(), next);
        coming->setPositionX(20);
        step();
        EXPECT_TRUE(showsWholeFrame()) << "the first frame after the fade";
        EXPECT_EQ(shown(250, 5), Color4B(200, 120, 40, 255)) << "no veil is left on the window";
        step();
        EXPECT_TRUE(showsWholeFrame());
        renderer_->drawIntoKeptFrame();
        scene_ = next;
    }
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
