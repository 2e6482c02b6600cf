// The browser build's pure arithmetic: how the canvas covers a page that changed shape after
// launch, and how devicemotion readings become the engine's acceleration.
#include <gtest/gtest.h>

#include "nest/platform/web/MotionReading.h"
#include "nest/platform/web/PageFit.h"

namespace {

const nest::Size kDesign(1024, 768);

TEST(PageFit, LaunchShapeFillsAndCropsLikeTheDesktop) {
    // A 16:9 page at launch: the canvas was made 1365.33 x 1024 for it.
    nest::Size canvas(1024 * 4.0f / 3, 1024), page(1920, 1080);
    nest::CanvasFit web = nest::fitCanvasToPage(canvas, kDesign, page);
    nest::CanvasFit desktop = nest::CanvasFit::fillAndCrop(canvas, page);
    EXPECT_FLOAT_EQ(web.scale, desktop.scale);
    EXPECT_FLOAT_EQ(web.offsetX, desktop.offsetX);
    EXPECT_FLOAT_EQ(web.offsetY, desktop.offsetY);
}

TEST(PageFit, TurnedPageKeepsTheWholeDesignAreaInView) {
    // Launched in landscape 16:9, then turned to portrait: cropping to fill would cut the design
    // area in half; instead it fits the page's width, with bands above and below.
    nest::Size canvas(1024 * 4.0f / 3, 1024), page(1080, 1920);
    nest::CanvasFit fit = nest::fitCanvasToPage(canvas, kDesign, page);
    EXPECT_FLOAT_EQ(fit.scale, 1080.0f / 1024);
    // The design area's corners (centred in the canvas) land inside the page...
    nest::Vec2 designOrigin((canvas.width - 1024) / 2, (canvas.height - 768) / 2);
    float left = fit.offsetX + designOrigin.x * fit.scale, right = left + 1024 * fit.scale;
    float bottom = fit.offsetY + designOrigin.y * fit.scale, top = bottom + 768 * fit.scale;
    EXPECT_NEAR(left, 0, 0.01);
    EXPECT_NEAR(right, 1080, 0.01);
    EXPECT_GT(bottom, 0);
    EXPECT_LT(top, 1920);
    // ...and a touch in the page's centre is the canvas's centre.
    nest::Vec2 centre = fit.frameToCanvas(540, 960);
    EXPECT_NEAR(centre.x, canvas.width / 2, 0.01);
    EXPECT_NEAR(centre.y, canvas.height / 2, 0.01);
}

TEST(MotionReading, GravityBecomesUnitsOfGAlongTheTurnedScreen) {
    struct Case {
        int angle;
        float ax, ay, az;   // m/s², the reaction to gravity as browsers report it
        float x, y, z;      // the engine's reading
    };
    const float g = 9.80665f;
    const Case cases[] = {
        {0, 0, 0, g, 0, 0, -1},          // flat on a table, screen up
        {0, -g / 2, 0, 0, 0.5f, 0, 0},   // right edge down (held upright)
        {90, 0, g / 2, 0, 0.5f, 0, 0},   // turned a quarter anticlockwise: the device's top is left
        {270, 0, -g / 2, 0, 0.5f, 0, 0}, // turned the other way
        {180, g / 2, 0, 0, 0.5f, 0, 0},  // upside down
        {-90, 0, -g / 2, 0, 0.5f, 0, 0}, // the same as 270, as some browsers report it
    };
    for (const Case& c : cases) {
        nest::MotionVector v = nest::motionToAcceleration(c.ax, c.ay, c.az, c.angle);
        EXPECT_NEAR(v.x, c.x, 1e-5) << "angle " << c.angle;
        EXPECT_NEAR(v.y, c.y, 1e-5) << "angle " << c.angle;
        EXPECT_NEAR(v.z, c.z, 1e-5) << "angle " << c.angle;
    }
}

} // namespace
