// Clipping node draw order and progress bar extents, checked through a renderer that records calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nest/actions/IntervalActions.h"
#include "nest/ui/ClippingNode.h"
#include "nest/ui/ProgressTimer.h"
#include "tests/nest/ui/UiStage.h"

using namespace nest;
using nest::uitest::UiStage;

namespace {

// Logs the calls a frame makes, and keeps the quads.
struct RecordingRenderer : NullRenderer {
    // Entries pile up in call order over all draws; a test that draws twice must clear the list in
    // between.
    std::vector<std::string> calls;
    std::vector<Quad> quads;
    // Logs the number of quads and passes the call on to the base class, so whatever NullRenderer
    // does with it still happens.
    void drawQuads(const Texture* t, BlendMode b, const Quad* q, size_t n) override {
        calls.push_back("quads:" + std::to_string(n));
        // Copied, so that the corners can be read after the call, whatever becomes of the caller's
        // array.
        quads.insert(quads.end(), q, q + n);
        NullRenderer::drawQuads(t, b, q, n);
    }
    void beginStencil(float threshold, bool inverted) override {
        // The threshold is logged as a whole percentage with its fraction cut off: 0.05 becomes
        // "stencil:5".
        calls.push_back("stencil:" + std::to_string(int(threshold * 100)) + (inverted ? ":inv" : ""));
    }
    void beginClippedContent() override { calls.push_back("content"); }
    void endClip() override { calls.push_back("end"); }
    void pushScissor(const Rect& r) override {
        calls.push_back("scissor:" + std::to_string(int(r.origin.x)) + "," + std::to_string(int(r.origin.y)) + "," +
                        std::to_string(int(r.size.width)) + "," + std::to_string(int(r.size.height)));
    }
    void popScissor() override { calls.push_back("pop"); }
};

// Draws a tree directly, without running a stage frame. The identity transform leaves the root's
// own placement as the sole offset, which lets the progress bar test work out corners from
// setPosition.
void drawScene(Node* root, RecordingRenderer& r) { root->visit(r, AffineTransform::identity(), true); }

} // namespace

TEST(ClippingNode, DrawsStencilThenContentThenEnds) {
    UiStage stage;
    Sprite* mask = Sprite::create("dot.png");
    auto* clip = ClippingNode::create(mask);
    clip->setAlphaThreshold(0.05f);
    clip->setInverted(true);
    clip->addChild(Sprite::create("button.png"));
    clip->addChild(Sprite::create("bar.png"));
    Node* root = Node::create();
    root->addChild(Sprite::create("dot.png"), -1); // drawn before, outside the clip
    root->addChild(clip);
    RecordingRenderer r;
    drawScene(root, r);
    // In order: the dot at -1, the start of the stencil, the mask's quad, the switch to content,
    // the button, the bar and the end of the clip.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"quads:1", "stencil:5:inv", "quads:1", "content", "quads:1", "quads:1",
                                                 "end"}));
    // A stencil that is also a child draws as content too; a hidden clip draws nothing at all.
    clip->addChild(Sprite::create("dot.png"));
    clip->setVisible(false);
    // Without this the first draw's seven entries would still be in the list compared below.
    r.calls.clear();
    drawScene(root, r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"quads:1"}));
}

TEST(ClippingNode, StencilFollowsTheClipOnStage) {
    UiStage stage;
    Sprite* mask = Sprite::create("dot.png");
    auto* clip = ClippingNode::create(mask);
    // The mask is never added as a child, so its action can advance only if the clip passes its
    // own time on stage to its stencil.
    mask->runAction(MoveBy::create(1, Vec2(60, 0)));
    stage.scene->addChild(clip);
    stage.advance(1.0);
    EXPECT_NEAR(mask->getPositionX(), 60, 0.5) << "the stencil's actions run while the clip is on stage";
    // Removing the clip may release the last other reference to the mask, and the check below
    // still has to read it.
    RefPtr<Node> keepMask(mask);
    clip->removeFromParent(); // with clean-up: the stencil's actions stop too
    EXPECT_EQ(mask->getNumberOfRunningActions(), 0u);
}

TEST(ProgressTimer, BarShowsThePercentageFromTheMidpoint) {
    UiStage stage;
    struct Case {
        // The rate says which axis shrinks with the percentage; an axis with rate 0 stays whole.
        // The visible part starts at midpoint * (1 - size): with midpoint 1 and 30 percent that is
        // 1 * (1 - 0.3) = 0.7, and with midpoint 0.5 and 50 percent it is 0.25.
        Vec2 midpoint, rate;
        float percent;
        Rect visible; // in the picture's unit square
    };
    const Case cases[] = {
        {{0, 0}, {0, 1}, 25, {0, 0, 1, 0.25f}},     // fills from the bottom
        {{0, 0.5f}, {1, 0}, 40, {0, 0, 0.4f, 1}},   // fills from the left
        {{1, 0}, {1, 0}, 30, {0.7f, 0, 0.3f, 1}},   // fills from the right
        {{0.5f, 0.5f}, {1, 0}, 50, {0.25f, 0, 0.5f, 1}}, // grows both ways from the middle
        {{0, 0}, {0, 1}, 0, {0, 0, 1, 0}},
        {{0, 0}, {0, 1}, 150, {0, 0, 1, 1}},       // clamped to 100
    };
    for (const Case& c : cases) {
        auto* bar = ProgressTimer::create(Sprite::create("bar.png")); // 200 × 40
        bar->setType(ProgressTimer::Type::Bar);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        SCOPED_TRACE(c.percent);
        Rect f = bar->getVisibleFraction();
        EXPECT_NEAR(f.getMinX(), c.visible.getMinX(), 1e-5);
        EXPECT_NEAR(f.getMinY(), c.visible.getMinY(), 1e-5);
        EXPECT_NEAR(f.size.width, c.visible.size.width, 1e-5);
        EXPECT_NEAR(f.size.height, c.visible.size.height, 1e-5);
        RecordingRenderer r;
        bar->setPosition(Vec2(100, 20)); // anchor in the middle: the picture covers (0, 0)–(200, 40)
        drawScene(bar, r);
        // At 0 percent the height is 0, and the bar must skip drawing altogether, not send a flat
        // quad. There is then no quad to examine, hence the continue.
        if (c.visible.size.width * c.visible.size.height == 0) {
            EXPECT_TRUE(r.quads.empty());
            continue;
        }
        // Stops the test here if the count is wrong, because the next line indexes the list.
        ASSERT_EQ(r.quads.size(), 1u);
        const Quad& q = r.quads[0];
        // The unit square is scaled to the 200 × 40 picture: the row that shows 30 percent from
        // the right gives a left edge of 140 and a right edge of 200.
        EXPECT_NEAR(q.bl.x, 200 * c.visible.getMinX(), 1e-3);
        EXPECT_NEAR(q.bl.y, 40 * c.visible.getMinY(), 1e-3);
        EXPECT_NEAR(q.tr.x, 200 * c.visible.getMaxX(), 1e-3);
        EXPECT_NEAR(q.tr.y, 40 * c.visible.getMaxY(), 1e-3);
        // Texture coordinates match the part shown (v runs from the picture's top).
        EXPECT_NEAR(q.bl.u, c.visible.getMinX(), 1e-5);
        EXPECT_NEAR(q.tr.u, c.visible.getMaxX(), 1e-5);
        // A bar filled 25 percent from the bottom has v 0.75 at its top edge and 1 at its bottom
        // edge.
        EXPECT_NEAR(q.tr.v, 1 - c.visible.getMaxY(), 1e-5);
        EXPECT_NEAR(q.bl.v, 1 - c.visible.getMinY(), 1e-5);
    }
}

TEST(ProgressTimer, ProgressActionsDriveThePercentage) {
    UiStage stage;
    auto* bar = ProgressTimer::create(Sprite::create("bar.png"));
    EXPECT_EQ(bar->getContentSize(), Size(200, 40));
    stage.scene->addChild(bar);
    // ProgressTo starts from the current percentage, so this sets its start: halfway from 30 to 40
    // is 35.
    bar->setPercentage(30);
    bar->runAction(ProgressTo::create(0.5f, 40));
    stage.advance(0.25);
    EXPECT_NEAR(bar->getPercentage(), 35, 0.5);
    // Runs to 0.75 s in total, past the action's 0.5 s, so the value must stop at 40 and not carry
    // on rising.
    stage.advance(0.5);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 40);
    // This action brings its own start value, 100, and does not continue from the 40 reached
    // above.
    bar->runAction(ProgressFromTo::create(0.5f, 100, 0));
    stage.advance(0.6);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
    // Without a sprite there is no bar at all: create returns null, so callers have to check the
    // result.
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}
