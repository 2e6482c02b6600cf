// Scissor and stencil clipping in the GL renderer, checked by reading back pixels.
#include <gtest/gtest.h>

#include "render/GlTestWindow.h"

namespace nest::testing {
namespace {

using GlClipTest = GlTest;

const Color4B kRed(255, 0, 0, 255), kBlack(0, 0, 0, 255), kGreen(0, 255, 0, 255);

// Scissor rectangles are in canvas units: here the canvas is half the framebuffer's size, so
// each unit is two pixels.
TEST_F(GlClipTest, ScissorLimitsDrawingAndNestedScissorsIntersect) {
    const Size canvas(kWidth / 2, kHeight / 2);
    begin(Color4F(0, 0, 0, 1), canvas);
    renderer_->pushScissor(Rect(10, 10, 20, 20)); // pixels 20..60
    draw(rect(0, 0, canvas.width, canvas.height, kRed));
    renderer_->pushScissor(Rect(20, 0, 30, 15)); // with the outer: pixels x 40..60, y 20..30
    draw(rect(0, 0, canvas.width, canvas.height, kGreen));
    renderer_->popScissor();
    renderer_->popScissor();
    draw(rect(50, 40, 4, 4, kRed)); // unclipped again
    renderer_->endFrame();

    EXPECT_TRUE(near(pixel(21, 58), kRed));
    EXPECT_TRUE(near(pixel(19, 40), kBlack));
    EXPECT_TRUE(near(pixel(40, 61), kBlack));
    EXPECT_TRUE(near(pixel(45, 25), kGreen));
    EXPECT_TRUE(near(pixel(45, 35), kRed));   // inside the outer scissor, above the inner one
    EXPECT_TRUE(near(pixel(61, 25), kBlack)); // inside the inner rectangle alone
    EXPECT_TRUE(near(pixel(102, 82), kRed));
}

// A stencil picture whose left half is transparent: the threshold decides whether it marks.
class StencilTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::vector<uint8_t> px;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) {
                uint8_t v = col < 2 ? 0 : 255;
                px.insert(px.end(), {v, v, v, v});
            }
        halfTexture_ = TextureCache::getInstance().addPixels("half", 4, 4, px.data());
    }
    // The stencil shape: x 32..96, y 24..72; its left half (x < 64) is transparent.
    void drawShape() {
        Quad q = rect(32, 24, 64, 48);
        // Sample texel centres only, so filtering does not blur the edge between the halves.
        q.tl.u = q.bl.u = 0.125f;
        q.tr.u = q.br.u = 0.875f;
        renderer_->drawQuads(halfTexture_, BlendMode::Normal, &q, 1);
    }
    Texture* halfTexture_ = nullptr;
};

TEST_F(StencilTest, ContentShowsInsideOutsideOrWhereOpaque) {
    struct Case {
        const char* name;
        float threshold;
        bool inverted;
        Color4B outside, leftHalf, rightHalf;
    } cases[] = {
        {"whole quad", 1.0f, false, kBlack, kRed, kRed},
        {"opaque part", 0.05f, false, kBlack, kBlack, kRed},
        {"inverted whole quad", 1.0f, true, kRed, kBlack, kBlack},
        {"inverted opaque part", 0.05f, true, kRed, kRed, kBlack},
    };
    for (const Case& c : cases) {
        begin();
        renderer_->beginStencil(c.threshold, c.inverted);
        drawShape();
        renderer_->beginClippedContent();
        draw(rect(0, 0, kWidth, kHeight, kRed));
        renderer_->endClip();
        renderer_->endFrame();
        EXPECT_TRUE(near(pixel(10, 10), c.outside)) << c.name;
        EXPECT_TRUE(near(pixel(40, 48), c.leftHalf)) << c.name;
        EXPECT_TRUE(near(pixel(88, 48), c.rightHalf)) << c.name;
    }
}

TEST_F(StencilTest, NestedClipsIntersectAndEndingOneRestoresTheOuter) {
    begin();
    renderer_->beginStencil(1.0f, false);
    draw(rect(0, 0, 64, kHeight)); // outer clip: left half of the canvas
    renderer_->beginClippedContent();
    {
        renderer_->beginStencil(1.0f, false);
        draw(rect(0, 0, kWidth, 48)); // inner clip: lower half
        renderer_->beginClippedContent();
        draw(rect(0, 0, kWidth, kHeight, kRed));
        renderer_->endClip();

        renderer_->beginStencil(1.0f, true);
        draw(rect(0, 0, kWidth, 48)); // inverted inner clip: all but the lower half
        renderer_->beginClippedContent();
        draw(rect(0, 0, kWidth, kHeight, kGreen));
        renderer_->endClip();
    }
    draw(rect(56, 0, 72, 4, Color4B(0, 0, 255, 255))); // the outer clip alone again
    renderer_->endClip();
    draw(rect(120, 90, 8, 6, kRed)); // no clip at all
    renderer_->endFrame();

    EXPECT_TRUE(near(pixel(20, 20), kRed));
    EXPECT_TRUE(near(pixel(20, 70), kGreen));
    EXPECT_TRUE(near(pixel(90, 20), kBlack));   // outside the outer clip
    EXPECT_TRUE(near(pixel(90, 70), kBlack));   // the inverted inner clip stays inside the outer
    EXPECT_TRUE(near(pixel(60, 2), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(near(pixel(70, 2), kBlack));
    EXPECT_TRUE(near(pixel(124, 93), kRed));
}

// The stencil quads themselves leave no colour, and a clip inside a scissor cleans up fully.
TEST_F(StencilTest, StencilQuadsAreInvisibleAndClipsInsideScissorsCleanUp) {
    begin();
    renderer_->pushScissor(Rect(0, 0, 64, kHeight));
    renderer_->beginStencil(1.0f, false);
    draw(rect(0, 0, kWidth, kHeight, kGreen));
    renderer_->beginClippedContent();
    draw(rect(0, 0, 32, kHeight, kRed));
    renderer_->endClip();
    renderer_->popScissor();
    draw(rect(0, 0, kWidth, 8, Color4B(0, 0, 255, 255)));
    renderer_->endFrame();
    EXPECT_TRUE(near(pixel(16, 48), kRed));
    EXPECT_TRUE(near(pixel(48, 48), kBlack));
    EXPECT_TRUE(near(pixel(100, 48), kBlack));
    EXPECT_TRUE(near(pixel(100, 4), Color4B(0, 0, 255, 255))); // stencil test is off again

    // Ending the clip put the stencil back to zero everywhere: a later clip in the same frame
    // keeps exactly its own shape, the right half, and nothing the first clip marked.
    begin();
    renderer_->pushScissor(Rect(0, 0, 64, kHeight));
    renderer_->beginStencil(1.0f, false);
    draw(rect(0, 0, kWidth, kHeight));
    renderer_->beginClippedContent();
    renderer_->endClip();
    renderer_->popScissor();
    renderer_->beginStencil(1.0f, false);
    draw(rect(64, 0, 64, kHeight));
    renderer_->beginClippedContent();
    draw(rect(0, 0, kWidth, kHeight, kRed));
    renderer_->endClip();
    renderer_->endFrame();
    EXPECT_TRUE(near(pixel(16, 48), kBlack));
    EXPECT_TRUE(near(pixel(100, 48), kRed));
}

} // namespace
} // namespace nest::testing
