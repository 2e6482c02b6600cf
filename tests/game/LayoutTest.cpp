// The design area's layout on screens of several shapes.
#include <gtest/gtest.h>

#include "basics/VisibleRect.h"
#include "nest/runtime/Director.h"
#include "nest/runtime/View.h"
#include "nest/scene/Node.h"
#include "nest/testing/Stage.h"

using nest::Size;
using nest::Vec2;

namespace {

// The default frame size is set before the view is created, because create() is given only a
// title. VisibleRect comes last and gets the same screen size together with the 1024 x 768 design
// area. A Stage must already exist in the calling test.
void setUpScreen(float w, float h) {
    nest::View::setDefaultFrameSize(Size(w, h));
    nest::Director::getInstance().setOpenGLView(nest::View::create("My Game"));
    VisibleRect::setupVisibleRect(Size(w, h), Size(1024, 768));
}

// One screen and what it should give. k is the screen's aspect ratio against 4:3, inverted when
// the screen is the narrower one: 1920/1080 over 4/3 is 1.33333. The real size is 1024 x 768 times
// k, the offset is half of what that adds (1365.333 - 1024 = 341.333, so 170.667), and the corner
// is the offset minus the visible origin.
struct Worked {
    float w, h, k, realW, realH, offX, offY, originX, originY, cornerX, cornerY;
};

} // namespace

TEST(VisibleRect, WorkedValuesForCommonScreens) {
    const Worked table[] = {
        {2048, 1536, 1.0f, 1024, 768, 0, 0, 0, 0, 0, 0},
        {1920, 1080, 1.33333f, 1365.333f, 1024, 170.667f, 128, 0, 128, 170.667f, 0},
        {1280, 800, 1.2f, 1228.8f, 921.6f, 102.4f, 76.8f, 0, 76.8f, 102.4f, 0},
        {1280, 1024, 1.06667f, 1092.267f, 819.2f, 34.133f, 25.6f, 34.133f, 0, 0, 25.6f},
    };
    for (const Worked& row : table) {
        // A new stage for each row keeps one screen's view from carrying over to the next.
        nest::Stage stage;
        setUpScreen(row.w, row.h);
        SCOPED_TRACE(testing::Message() << row.w << "x" << row.h);
        EXPECT_NEAR(VisibleRect::getRealDesignScale(), row.k, 1e-4);
        EXPECT_NEAR(VisibleRect::getRealDesignSize().width, row.realW, 1e-2);
        EXPECT_NEAR(VisibleRect::getRealDesignSize().height, row.realH, 1e-2);
        EXPECT_NEAR(VisibleRect::getDesignOffset().x, row.offX, 1e-2);
        EXPECT_NEAR(VisibleRect::getDesignOffset().y, row.offY, 1e-2);
        // The origin is non-zero only on the axis where the enlarged area is cropped: y 128 on the
        // wide 1920 x 1080, x 34.133 on the tall 1280 x 1024.
        Vec2 origin = nest::Director::getInstance().getVisibleOrigin();
        EXPECT_NEAR(origin.x, row.originX, 1e-2);
        EXPECT_NEAR(origin.y, row.originY, 1e-2);
        EXPECT_NEAR(VisibleRect::getCornerOffset().x, row.cornerX, 1e-2);
        EXPECT_NEAR(VisibleRect::getCornerOffset().y, row.cornerY, 1e-2);
    }
}

TEST(VisibleRect, EdgeFlagsOnAWideScreen) {
    nest::Stage stage;
    setUpScreen(1920, 1080);
    // The design centre (512, 384) plus the offset (170.667, 128).
    Vec2 centre = VisibleRect::getRealPositionForDesignPosition(VisibleRect::getDesignCeneter());
    EXPECT_NEAR(centre.x, 682.667f, 1e-2);
    EXPECT_NEAR(centre.y, 512, 1e-2);
    // The flags run top, bottom, left, right. Left takes the corner's 170.667 off again, so x
    // stays 60. The corner's y is 0 on this screen, so top adds nothing and y is 700 + 128.
    Vec2 topLeft = VisibleRect::getRealPositionForDesignPosition(Vec2(60, 700), true, false, true, false);
    EXPECT_NEAR(topLeft.x, 60, 1e-2);
    EXPECT_NEAR(topLeft.y, 828, 1e-2);
    // Left wins over right, top over bottom; on a wide screen only left and right move anything.
    EXPECT_EQ(VisibleRect::getRealPositionForDesignPosition(Vec2(0, 0), false, false, true, true),
              VisibleRect::getRealPositionForDesignPosition(Vec2(0, 0), false, false, true, false));
    EXPECT_EQ(VisibleRect::getRealPositionForDesignPosition(Vec2(5, 5), true, true, false, false),
              VisibleRect::getRealPositionForDesignPosition(Vec2(5, 5)));
    // The left edge of the screen is engine x 0: the visible area starts there.
    Vec2 leftEdge = VisibleRect::getRealPositionForDesignPosition(Vec2(0, 384), false, false, true, false);
    EXPECT_NEAR(leftEdge.x, nest::Director::getInstance().getVisibleOrigin().x, 1e-3);
    nest::Node* node = nest::Node::create();
    // Without an edge flag, design x 0 lands on the design area's own left side, 170.667 in from
    // the screen's edge.
    VisibleRect::setPosition(node, 0, 384);
    EXPECT_NEAR(node->getPositionX(), 170.667f, 1e-2);
}

TEST(VisibleRect, FourThreeScreenChangesNothing) {
    nest::Stage stage;
    setUpScreen(1024, 768);
    EXPECT_EQ(VisibleRect::getRealDesignScale(), 1.0f);
    // The four low bits of the counter stand for top, bottom, left and right, so 0 to 15 covers
    // every combination.
    for (int flags = 0; flags < 16; ++flags)
        EXPECT_EQ(VisibleRect::getRealPositionForDesignPosition(Vec2(100, 200), flags & 1, flags & 2, flags & 4,
                                                                flags & 8),
                  Vec2(100, 200));
}

// The expected scale is the larger of visible width over picture width and visible height over
// picture height. At 2520 x 1080 the visible area is 1792 x 768, so a 1664 x 768 picture needs
// 1792/1664 = 1.07692.
TEST(VisibleRect, BackgroundsCoverTheScreenAtTheSmallestScale) {
    struct Case {
        float w, h;     // screen
        float pw, ph;   // picture
        float scale;
    } const cases[] = {
        {1024, 768, 1024, 768, 1},       {1920, 1080, 1024, 768, 1.33333f}, {2340, 1080, 1024, 768, 1.625f},
        {1024, 768, 1664, 768, 1},       {1280, 720, 1664, 768, 1},         {1560, 720, 1664, 768, 1},
        {2520, 1080, 1664, 768, 1.07692f}, // wider than the painting: enlarged a little
        {1280, 1024, 1664, 768, 1.06667f}, // taller than 4:3: enlarged to the height, sides cropped
    };
    for (const Case& c : cases) {
        nest::Stage stage;
        setUpScreen(c.w, c.h);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " picture " << c.pw << "x" << c.ph);
        const float scale = VisibleRect::getCoverScale(Size(c.pw, c.ph));
        EXPECT_NEAR(scale, c.scale, 1e-4);
        // Centred on the design area, the scaled picture reaches every edge of the screen.
        const Vec2 centre = VisibleRect::getRealPositionForDesignPosition(VisibleRect::getDesignCeneter());
        const Vec2 origin = nest::Director::getInstance().getVisibleOrigin();
        const Size shown = nest::Director::getInstance().getVisibleSize();
        // The scale alone would not show that the picture is placed well, so each edge is compared
        // with the visible area. On the tighter axis the two edges coincide, hence the 0.01 of
        // slack for rounding.
        EXPECT_LE(centre.x - c.pw * scale / 2, origin.x + 1e-2);
        EXPECT_GE(centre.x + c.pw * scale / 2, origin.x + shown.width - 1e-2);
        EXPECT_LE(centre.y - c.ph * scale / 2, origin.y + 1e-2);
        EXPECT_GE(centre.y + c.ph * scale / 2, origin.y + shown.height - 1e-2);
    }
}
