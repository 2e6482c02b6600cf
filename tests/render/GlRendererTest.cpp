// The GL renderer's drawing, checked by reading back pixels: placement, texture orientation,
// tint and opacity, blending, batching, the canvas-to-viewport mapping and screenshots.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include <epoxy/gl.h>
#include <stb_image.h>

#include "nest/base/Log.h"
#include "nest/io/FileUtils.h"
#include "nest/platform/CanvasFit.h"
#include "nest/scene/Sprite.h"
#include "render/GlTestWindow.h"

namespace nest::testing {
namespace {

using GlRendererTest = GlTest;

TEST_F(GlRendererTest, UntexturedQuadCoversItsCanvasRectangleOnly) {
    begin(Color4F(0, 0, 1, 1));
    draw(rect(20, 10, 40, 30, Color4B(255, 0, 0, 255)));
    renderer_->endFrame();
    EXPECT_TRUE(near(pixel(21, 11), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(near(pixel(59, 39), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(near(pixel(19, 11), Color4B(0, 0, 255, 255)));  // left of it
    EXPECT_TRUE(near(pixel(21, 41), Color4B(0, 0, 255, 255)));  // above it
    EXPECT_TRUE(near(pixel(61, 20), Color4B(0, 0, 255, 255)));  // right of it
}

// The picture's first row is its top: a sprite shows it at the top, and flipping turns it over.
TEST_F(GlRendererTest, SpriteShowsPictureUprightAndFlipped) {
    std::vector<uint8_t> px;
    for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 16; ++col) {
            bool top = row < 8, left = col < 8;
            px.insert(px.end(), {uint8_t(top ? 255 : 0), uint8_t(left ? 255 : 0), uint8_t(top ? 0 : 255), 255});
        }
    Texture* tex = TextureCache::getInstance().addPixels("quadrants", 16, 16, px.data());
    ASSERT_NE(tex->getHandle(), 0u);
    Sprite* upright = Sprite::createWithTexture(tex);
    upright->setPosition(32, 48);
    upright->setScale(2);
    Sprite* flipped = Sprite::createWithTexture(tex);
    flipped->setPosition(96, 48);
    flipped->setScale(2);
    flipped->setFlippedX(true);
    flipped->setFlippedY(true);

    begin();
    upright->visit(*renderer_, AffineTransform::identity(), true);
    flipped->visit(*renderer_, AffineTransform::identity(), true);
    renderer_->endFrame();
    const Color4B topLeft(255, 255, 0, 255), topRight(255, 0, 0, 255), bottomLeft(0, 255, 255, 255),
        bottomRight(0, 0, 255, 255);
    EXPECT_TRUE(near(pixel(24, 56), topLeft));
    EXPECT_TRUE(near(pixel(40, 56), topRight));
    EXPECT_TRUE(near(pixel(24, 40), bottomLeft));
    EXPECT_TRUE(near(pixel(40, 40), bottomRight));
    EXPECT_TRUE(near(pixel(88, 56), bottomRight));
    EXPECT_TRUE(near(pixel(104, 40), topLeft));
}

TEST_F(GlRendererTest, SpriteTintOpacityAndRotationReachThePixels) {
    Texture* white = solidTexture("white", Color4B(255, 255, 255, 255), 20, 20);
    Sprite* s = Sprite::createWithTexture(white);
    s->setPosition(64, 48);
    s->setScale(3, 1);   // 60 x 20
    s->setRotation(90);  // now 20 wide, 60 tall
    s->setColor(Color3B(255, 0, 0));
    s->setOpacity(128);

    begin(Color4F(1, 1, 1, 1));
    s->visit(*renderer_, AffineTransform::identity(), true);
    renderer_->endFrame();
    // Half-transparent red over white: 128 + 255 * (1 - 128/255) = 255, 127, 127.
    EXPECT_TRUE(near(pixel(64, 48 + 25), Color4B(255, 127, 127, 255)));
    EXPECT_TRUE(near(pixel(64 + 25, 48), Color4B(255, 255, 255, 255))); // rotated away from here
}

TEST_F(GlRendererTest, NormalAndAdditiveBlendingOfPremultipliedColour) {
    struct Case {
        BlendMode blend;
        Color4B expected;
    } cases[] = {
        // dst (51, 51, 51) and src red at 40 % (102, 0, 0, 102).
        {BlendMode::Normal, Color4B(133, 31, 31, 255)},   // src + dst * 0.6
        {BlendMode::Additive, Color4B(153, 51, 51, 255)}, // src + dst
    };
    Texture* tex = solidTexture("plain", Color4B(255, 255, 255, 255));
    for (const Case& c : cases) {
        begin(Color4F(0.2f, 0.2f, 0.2f, 1));
        draw(rect(0, 0, kWidth, kHeight, Color4B(102, 0, 0, 102)), tex, c.blend);
        renderer_->endFrame();
        EXPECT_TRUE(near(pixel(64, 48), c.expected)) << "blend " << int(c.blend);
    }
    // Additive light on light saturates instead of wrapping.
    begin(Color4F(0.8f, 0.8f, 0.8f, 1));
    draw(rect(0, 0, kWidth, kHeight, Color4B(200, 200, 200, 200)), tex, BlendMode::Additive);
    renderer_->endFrame();
    EXPECT_TRUE(near(pixel(64, 48), Color4B(255, 255, 255, 255)));
}

TEST_F(GlRendererTest, ConsecutiveQuadsWithTheSameStateShareDrawCalls) {
    Texture* a = solidTexture("a", Color4B(255, 0, 0, 255));
    Texture* b = solidTexture("b", Color4B(0, 255, 0, 255));
    Texture* wide = solidTexture("wide", Color4B(0, 0, 255, 255), 1100, 2); // too wide for a page
    ASSERT_TRUE(a->isInAtlas() && b->isInAtlas() && wide->ownsHandle());
    struct Case {
        const char* name;
        size_t drawCalls;
        std::function<void(int)> drawOne;
    };
    const Quad q = rect(10, 10, 4, 4);
    std::vector<Case> cases = {
        {"one texture", 1, [&](int) { draw(q, a); }},
        {"alternating pictures on pages", 1, [&](int i) { draw(q, i % 2 ? a : b); }},
        {"alternating textures", 100, [&](int i) { draw(q, i % 2 ? a : wide); }},
        // Additive quads join normal ones (premultiplied colour with alpha 0 adds).
        {"alternating blend", 1, [&](int i) { draw(q, a, i % 2 ? BlendMode::Additive : BlendMode::Normal); }},
        {"untextured", 1, [&](int) { draw(q); }},
        {"scissor around every quad", 100,
         [&](int) {
             renderer_->pushScissor(Rect(0, 0, 64, 64));
             draw(q, a);
             renderer_->popScissor();
         }},
    };
    for (const Case& c : cases) {
        begin();
        for (int i = 0; i < 100; ++i) c.drawOne(i);
        renderer_->endFrame();
        EXPECT_EQ(renderer_->drawCallsLastFrame(), c.drawCalls) << c.name;
        EXPECT_EQ(renderer_->quadsLastFrame(), 100u) << c.name;
    }
}

// More quads than one vertex buffer holds: split into several calls, none lost.
TEST_F(GlRendererTest, HugeBatchIsSplitWithoutLosingQuads) {
    std::vector<Quad> quads(20000, rect(0, 0, 2, 2, Color4B(0, 0, 255, 255)));
    quads.back() = rect(100, 80, 4, 4, Color4B(255, 255, 0, 255));
    begin();
    renderer_->drawQuads(nullptr, BlendMode::Normal, quads.data(), quads.size());
    renderer_->endFrame();
    EXPECT_EQ(renderer_->quadsLastFrame(), 20000u);
    EXPECT_EQ(renderer_->drawCallsLastFrame(), (20000 + GlRenderer::kMaxQuadsPerCall - 1) / GlRenderer::kMaxQuadsPerCall);
    EXPECT_TRUE(near(pixel(102, 82), Color4B(255, 255, 0, 255)));
}

// A large opaque picture (a background) drawn at its own size on whole pixels shows its texels
// exactly; off whole pixels, scaled or on a scaled canvas, it is filtered as before: a checkerboard
// of single pixels then shows greys between its squares.
TEST_F(GlRendererTest, ABackgroundIsFilteredUnlessItLiesTexelForPixel) {
    constexpr int kW = 512, kH = 384;
    std::vector<uint8_t> px;
    for (int row = 0; row < kH; ++row)
        for (int col = 0; col < kW; ++col) {
            const uint8_t v = (row + col) % 2 ? 255 : 0;
            px.insert(px.end(), {v, v, v, 255});
        }
    Texture* board = TextureCache::getInstance().addPixels("checkerboard", kW, kH, px.data());
    ASSERT_NE(board->getHandle(), 0u);
    board->setOpaque(true);
    struct Case {
        const char* name;
        float x, y, scale;
        Size canvas;
        bool exact;
    };
    const Case cases[] = {
        {"own size, whole pixels", -100, -80, 1, Size(kWidth, kHeight), true},
        {"half a pixel across", -99.5f, -80, 1, Size(kWidth, kHeight), false},
        {"half a pixel up", -100, -79.5f, 1, Size(kWidth, kHeight), false},
        {"scaled", -100, -80, 1.5f, Size(kWidth, kHeight), false},
        {"on a canvas scaled to the window", -100, -80, 1, Size(kWidth / 2, kHeight / 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        begin(Color4F(1, 0, 0, 1), c.canvas);
        draw(rect(c.x, c.y, kW * c.scale, kH * c.scale), board);
        renderer_->endFrame();
        const std::vector<uint8_t> shown = renderer_->readPixels(0, 0, fbWidth_, fbHeight_, GlRenderer::RowOrder::BottomUp);
        long grey = 0, wrong = 0;
        for (int y = 8; y < fbHeight_ - 8; ++y)
            for (int x = 8; x < fbWidth_ - 8; ++x) {
                const uint8_t v = shown[(size_t(y) * size_t(fbWidth_) + size_t(x)) * 4];
                if (v > 8 && v < 247) ++grey;
                // Pixel (x, y) from the bottom shows texel column x + 100, row kH - 1 - (y + 80) from the top.
                const uint8_t texel = (x + 100 + kH - 1 - (y + 80)) % 2 ? 255 : 0;
                if (c.exact && v != texel) ++wrong;
            }
        if (c.exact) {
            EXPECT_EQ(wrong, 0) << "every pixel shows its own texel";
        } else {
            EXPECT_GT(grey, long(fbWidth_ - 16) * long(fbHeight_ - 16) / 2) << "filtered, not the nearest texel";
        }
    }
}

TEST_F(GlRendererTest, PictureFromFileIsDecodedAndUploaded) {
    std::string dir = std::string(NEST_FIXTURES_DIR) + "/core/";
    Texture* tex = TextureCache::getInstance().addImage(dir + "block64.png");
    ASSERT_NE(tex, nullptr);
    begin();
    draw(rect(0, 0, 64, 64), tex);
    renderer_->endFrame();
    EXPECT_NE(tex->getHandle(), 0u);
    EXPECT_TRUE(near(pixel(32, 32), Color4B(240, 120, 80, 255)));

    LogCapture log;
    EXPECT_EQ(TextureCache::getInstance().addImage(dir + "corrupt.png"), nullptr);
    EXPECT_TRUE(log.contains("corrupt.png"));
}

// The platform maps the canvas by fill and crop; the renderer draws into whatever viewport it is
// given, including one that reaches past the framebuffer.
TEST_F(GlRendererTest, CanvasFillsACroppedViewport) {
    // A 128 x 64 frame: the 128 x 96 canvas keeps its scale and loses 16 rows at top and bottom.
    CanvasFit fit = CanvasFit::fillAndCrop(Size(kWidth, kHeight), Size(kWidth, 64));
    CanvasFit::PixelRect vp = fit.viewport();
    ASSERT_EQ(vp.y, -16);
    renderer_->setViewport(vp.x, vp.y, vp.width, vp.height, kWidth, kHeight);
    begin();
    draw(rect(0, 16, kWidth, 2, Color4B(255, 0, 0, 255))); // first visible canvas rows
    draw(rect(0, 0, kWidth, 16, Color4B(0, 255, 0, 255))); // cropped away
    renderer_->endFrame();
    EXPECT_TRUE(near(pixel(64, 0), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(near(pixel(64, 1), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(near(pixel(64, 2), Color4B(0, 0, 0, 255)));
}

TEST_F(GlRendererTest, ReadPixelsRowOrderAndScreenshot) {
    begin();
    draw(rect(0, kHeight - 8, kWidth, 8, Color4B(255, 0, 0, 255))); // a red band along the top
    renderer_->endFrame();
    auto bottomUp = renderer_->readPixels(0, 0, kWidth, kHeight, GlRenderer::RowOrder::BottomUp);
    auto topDown = renderer_->readPixels(0, 0, kWidth, kHeight, GlRenderer::RowOrder::TopDown);
    ASSERT_EQ(bottomUp.size(), size_t(kWidth * kHeight * 4));
    EXPECT_EQ(bottomUp[0], 0);                                        // first row: bottom
    EXPECT_EQ(bottomUp[size_t((kHeight - 1) * kWidth * 4)], 255);     // last row: top
    EXPECT_EQ(topDown[0], 255);                                       // first row: top

    std::string path = (std::filesystem::temp_directory_path() / "nest_render_screenshot.png").string();
    ASSERT_TRUE(renderer_->saveScreenshot(path));
    int w = 0, h = 0, n = 0;
    stbi_uc* png = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    EXPECT_TRUE(near(Color4B(png[0], png[1], png[2], png[3]), Color4B(255, 0, 0, 255), 0));
    size_t last = size_t((w * h - 1) * 4);
    EXPECT_TRUE(near(Color4B(png[last], png[last + 1], png[last + 2], png[last + 3]), Color4B(0, 0, 0, 255), 0));
    stbi_image_free(png);
    std::remove(path.c_str());

    LogCapture log;
    EXPECT_FALSE(renderer_->saveScreenshot("/nonexistent-dir/shot.png"));
    EXPECT_TRUE(log.contains("shot.png"));
}

// The window's own pixels, read straight from its framebuffer (bottom-up RGBA).
static std::vector<uint8_t> windowPixels(int width, int height) {
    std::vector<uint8_t> px(size_t(width * height * 4));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

// A frame where nothing changed puts nothing on the window; a window that lost its pixels (here
// wiped to black) gets the kept frame back whole, and a frame with a change is shown again.
TEST_F(GlRendererTest, AnUnchangedFrameIsNotShownAndALostWindowGetsTheKeptFrameBack) {
    auto frame = [&](Color4B c) {
        begin(Color4F(0, 0, 1, 1));
        draw(rect(20, 10, 40, 30, c));
        renderer_->endFrame();
    };
    frame(Color4B(255, 0, 0, 255));
    EXPECT_TRUE(renderer_->presentedLastFrame());
    const auto kept = renderer_->readPixels(0, 0, fbWidth_, fbHeight_, GlRenderer::RowOrder::BottomUp);
    if (windowPixels(fbWidth_, fbHeight_) != kept)
        GTEST_SKIP() << "this driver's window framebuffer cannot be read back";

    frame(Color4B(255, 0, 0, 255));
    EXPECT_FALSE(renderer_->presentedLastFrame());

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_NE(windowPixels(fbWidth_, fbHeight_), kept);
    EXPECT_TRUE(renderer_->presentKeptFrame());
    EXPECT_EQ(windowPixels(fbWidth_, fbHeight_), kept);

    frame(Color4B(0, 255, 0, 255));
    EXPECT_TRUE(renderer_->presentedLastFrame());
    EXPECT_TRUE(near(pixel(21, 11), Color4B(0, 255, 0, 255)));
    EXPECT_EQ(windowPixels(fbWidth_, fbHeight_),
              renderer_->readPixels(0, 0, fbWidth_, fbHeight_, GlRenderer::RowOrder::BottomUp));
}

// A frame tinted for --show-damage is followed, once nothing changes, by one that shows the kept
// frame without the tint, so no wash stays on the window.
TEST_F(GlRendererTest, TheDamageTintDoesNotOutstayItsFrame) {
    renderer_->setShowDamage(true);
    for (int i = 0; i < 3; ++i) {
        begin(Color4F(0, 0, 1, 1));
        draw(rect(20, 10, 40, 30, Color4B(255, 0, 0, 255)));
        renderer_->endFrame();
        EXPECT_EQ(renderer_->presentedLastFrame(), i < 2) << "frame " << i;
    }
    EXPECT_EQ(windowPixels(fbWidth_, fbHeight_),
              renderer_->readPixels(0, 0, fbWidth_, fbHeight_, GlRenderer::RowOrder::BottomUp));
}

// Pure arithmetic of the fill-and-crop policy.
TEST(CanvasFit, ScalesToCoverAndCentres) {
    struct Case {
        Size frame;
        float scale, offsetX, offsetY;
    } cases[] = {
        {Size(1024, 768), 1, 0, 0},
        {Size(2048, 1536), 2, 0, 0},
        {Size(1920, 1080), 1.875f, 0, -180},   // wider: top and bottom cropped
        {Size(768, 1024), 1.3333334f, -298.66666f, 0}, // taller: sides cropped
    };
    for (const Case& c : cases) {
        CanvasFit fit = CanvasFit::fillAndCrop(Size(1024, 768), c.frame);
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
        EXPECT_NEAR(fit.offsetX, c.offsetX, 1e-3);
        EXPECT_NEAR(fit.offsetY, c.offsetY, 1e-3);
        // The frame's centre is the canvas's centre; its top-left corner is the visible top-left.
        EXPECT_TRUE(fit.frameToCanvas(c.frame.width / 2, c.frame.height / 2).fuzzyEquals(Vec2(512, 384), 1e-3f));
        Rect visible = fit.visibleCanvasRect();
        EXPECT_TRUE(fit.frameToCanvas(0, 0).fuzzyEquals(Vec2(visible.getMinX(), visible.getMaxY()), 1e-3f));
    }
}

} // namespace
} // namespace nest::testing
