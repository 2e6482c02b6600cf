// A small offscreen GL window and renderer for the drawing tests. Machines without an offscreen
// GL context skip those tests with a message instead of failing them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "nest/base/AutoreleasePool.h"
#include "nest/platform/sdl/SdlWindow.h"
#include "nest/render/Texture.h"
#include "nest/render/TextureCache.h"
#include "nest/render/gl/GlRenderer.h"

namespace nest::testing {

class GlTest : public ::testing::Test {
protected:
    // 4:3 like the game's canvas; one canvas unit per pixel unless a test says otherwise.
    static constexpr int kWidth = 128, kHeight = 96;

    void SetUp() override {
        WindowOptions options;
        options.title = "render test";
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        options.offscreen = true;
        window_ = SdlWindow::create(options);
        if (!window_) GTEST_SKIP() << "no offscreen GL context (SDL offscreen driver with EGL); GL tests skipped";
        renderer_ = GlRenderer::create();
        ASSERT_TRUE(renderer_) << "the GL context exists but the renderer could not be set up";
        Size fb = window_->drawableSize();
        fbWidth_ = int(fb.width);
        fbHeight_ = int(fb.height);
        renderer_->setViewport(0, 0, fbWidth_, fbHeight_, fbWidth_, fbHeight_);
        TextureCache::getInstance().setRenderer(renderer_.get());
    }

    void TearDown() override {
        AutoreleasePool::getInstance().drain();
        TextureCache::getInstance().setRenderer(nullptr); // destroys the GL textures first
        renderer_.reset();
        window_.reset();
    }

    void begin(const Color4F& clear = Color4F(0, 0, 0, 1), Size canvas = Size(kWidth, kHeight)) {
        renderer_->beginFrame(canvas, clear);
    }

    // The framebuffer pixel at (x, y), origin bottom left.
    Color4B pixel(int x, int y) {
        std::vector<uint8_t> p = renderer_->readPixels(x, y, 1, 1, GlRenderer::RowOrder::BottomUp);
        return Color4B(p[0], p[1], p[2], p[3]);
    }

    // A cached texture of one straight-alpha colour, premultiplied as the cache expects.
    Texture* solidTexture(const std::string& key, Color4B c, int w = 8, int h = 8) {
        std::vector<uint8_t> px;
        for (int i = 0; i < w * h; ++i) {
            px.push_back(uint8_t(c.r * c.a / 255));
            px.push_back(uint8_t(c.g * c.a / 255));
            px.push_back(uint8_t(c.b * c.a / 255));
            px.push_back(c.a);
        }
        return TextureCache::getInstance().addPixels(key, w, h, px.data());
    }

    // An axis-aligned quad in canvas units with a premultiplied colour over the whole texture.
    static Quad rect(float x, float y, float w, float h, Color4B c = Color4B(255, 255, 255, 255)) {
        auto v = [&](float px, float py, float u, float t) { return QuadVertex{px, py, c.r, c.g, c.b, c.a, u, t}; };
        return Quad{v(x, y + h, 0, 0), v(x, y, 0, 1), v(x + w, y + h, 1, 0), v(x + w, y, 1, 1)};
    }

    void draw(const Quad& q, const Texture* texture = nullptr, BlendMode blend = BlendMode::Normal) {
        renderer_->drawQuads(texture, blend, &q, 1);
    }

    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;
    int fbWidth_ = 0, fbHeight_ = 0;
};

// Colours compared channel by channel within a tolerance (filtering and rounding differ by driver).
inline ::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 3) {
    auto off = [&](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a))
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
               << int(actual.a) << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
               << int(expected.b) << ", " << int(expected.a) << ") ± " << tolerance;
    return ::testing::AssertionSuccess();
}

} // namespace nest::testing
