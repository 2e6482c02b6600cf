// The screen changing size under a running scene (window resize, full screen, another display):
// the scene stays whole on screen and touches land on what is drawn under them; the next scene
// is laid out for the new shape and fills the screen.
#include <gtest/gtest.h>

#include "GameStage.h"
#include "nest/ui/MenuItem.h"
#include "widgets/AlertViewLayer.h"

using nest::Rect;
using nest::Size;
using nest::Vec2;

namespace {

// A node's box in frame pixels (origin top left, y down).
Rect frameBox(const nest::Node* node) {
    Rect box = node->getBoundingBox();
    const nest::Node* parent = node->getParent();
    Vec2 a = nest::Stage::canvasToFrame(parent->convertToWorldSpace(box.origin));
    Vec2 b = nest::Stage::canvasToFrame(parent->convertToWorldSpace(Vec2(box.getMaxX(), box.getMaxY())));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// Every button the player can see lies wholly inside the frame.
void expectButtonsOnScreen(GameStage& stage, const Size& frame) {
    int shown = 0;
    for (nest::MenuItem* item : stage.findAll<nest::MenuItem>()) {
        if (!nest::Stage::isShown(item)) continue;
        ++shown;
        Rect box = frameBox(item);
        SCOPED_TRACE(testing::Message() << "button at " << box.origin.x << "," << box.origin.y << " size "
                                        << box.size.width << "x" << box.size.height);
        EXPECT_GE(box.getMinX(), -0.5f);
        EXPECT_GE(box.getMinY(), -0.5f);
        EXPECT_LE(box.getMaxX(), frame.width + 0.5f);
        EXPECT_LE(box.getMaxY(), frame.height + 0.5f);
    }
    EXPECT_GT(shown, 0);
}

// Taps a node where it is drawn: its centre in frame pixels, mapped back the way the window's
// touches are.
void tapWhereDrawn(GameStage& stage, const nest::Node* node) {
    Rect box = frameBox(node);
    stage.tap(nest::Stage::frameToCanvas(Vec2(box.getMidX(), box.getMidY())));
}

nest::MenuItem* homeButton(GameStage& stage) {
    // The frame's Home button is the highest visible menu item on the right.
    nest::MenuItem* best = nullptr;
    for (nest::MenuItem* item : stage.findAll<nest::MenuItem>())
        if (nest::Stage::isShown(item) &&
            (!best || nest::Stage::worldPosition(item).y > nest::Stage::worldPosition(best).y))
            best = item;
    return best;
}

} // namespace

TEST(Resize, RunningRoomStaysWholeAndTouchableThenNextSceneFillsTheNewShape) {
    const Size frames[] = {{1200, 600}, {600, 900}, {1280, 1024}, {1920, 1080}, {2400, 1080}};
    for (Size frame : frames) {
        SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
        GameStage stage;
        stage.toHome();
        GameController::getInstance()->GoEatScene();
        stage.settle();
        ASSERT_EQ(stage.contentName(), "EatScene");

        stage.resize(frame);
        stage.frame();
        expectButtonsOnScreen(stage, frame);
        nest::MenuItem* home = homeButton(stage);
        ASSERT_TRUE(home);
        tapWhereDrawn(stage, home);
        AlertViewLayer* dialog = stage.findFirst<AlertViewLayer>();
        ASSERT_TRUE(dialog) << "the tap on the drawn Home button missed it";

        // Yes: the home screen is built for the new shape and fills it, no bars.
        stage.advance(0.5);
        // The dialog opened after the resize belongs to the running room: whole on screen.
        nest::Node* panel = stage.findByTag(AlertViewLayer::kYesTag, dialog)->getParent();
        Rect panelBox = frameBox(panel);
        EXPECT_GE(panelBox.getMinX(), -0.5f);
        EXPECT_GE(panelBox.getMinY(), -0.5f);
        EXPECT_LE(panelBox.getMaxX(), frame.width + 0.5f);
        EXPECT_LE(panelBox.getMaxY(), frame.height + 0.5f);
        nest::Node* yes = stage.findByTag(AlertViewLayer::kYesTag, dialog);
        ASSERT_TRUE(yes);
        Rect yesBox = frameBox(yes);
        EXPECT_TRUE(Rect(0, 0, frame.width, frame.height).containsPoint(Vec2(yesBox.getMidX(), yesBox.getMidY())));
        tapWhereDrawn(stage, yes);
        stage.advance(2.5); // the dialog pops away, then the fade
        ASSERT_EQ(stage.contentName(), "HomeScene");
        nest::CanvasFit fit = nest::Director::getInstance().getCanvasFit();
        Rect visible = fit.visibleCanvasRect();
        Size canvas = nest::Director::getInstance().getWinSize();
        EXPECT_GE(visible.getMinX(), -0.01f);
        EXPECT_GE(visible.getMinY(), -0.01f);
        EXPECT_LE(visible.getMaxX(), canvas.width + 0.01f);
        EXPECT_LE(visible.getMaxY(), canvas.height + 0.01f);
        expectButtonsOnScreen(stage, frame);
    }
}
