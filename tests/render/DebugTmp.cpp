/*
 * Prints a drawn frame's viewport, GL error and coarse pixel map, asserting nothing.
 */
#include <epoxy/gl.h>
#include "render/GlTestWindow.h"
namespace nest::testing {
TEST_F(GlTest, DebugTmp) {
    begin(Color4F(0, 0, 1, 1));
    draw(rect(20, 10, 40, 30, Color4B(255, 0, 0, 255)));
    renderer_->endFrame();
    GLint vp[4]; glGetIntegerv(GL_VIEWPORT, vp);
    printf("vp %d %d %d %d err %x\n", vp[0], vp[1], vp[2], vp[3], glGetError());
    // Row 0 is the canvas bottom, so the map prints upside down.
    for (int y = 0; y < 96; y += 8) { for (int x = 0; x < 128; x += 4) printf("%c", pixel(x, y).r > 128 ? '#' : '.'); printf("\n"); }
}
}
