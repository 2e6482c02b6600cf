// Lays the 1024 x 768 design area onto the screen: uniformly scaled, centred, always whole;
// the screen's surplus on its longer side is a margin that backgrounds cover (scaled up, or
// painted wide) and that edge-flagged positions reach into.
#pragma once

#include "nest/base/Geometry.h"

namespace nest {
class Node;
}

class VisibleRect {
public:
    VisibleRect() = delete;

    // At launch; later through applyNewScreen.
    static void setupVisibleRect(const nest::Size& frameSize, const nest::Size& designSize);
    // The screen changed size. The running screen keeps its layout (nodes it adds later are
    // placed as its first ones were); the next screen takes the new one as it is built.
    static void screenSizeChanged(const nest::Size& frameSize);
    // Called as a screen starts being built: the new screen size, if any, takes effect.
    static void applyNewScreen();
    // Places a node at a design point; the flags (top, bottom, left, right) keep it at its
    // distance from that screen edge instead of from the design area's edge.
    static void setPosition(nest::Node* node, float x, float y, bool top = false, bool bottom = false,
                            bool left = false, bool right = false);
    static nest::Vec2 getRealPositionForDesignPosition(const nest::Vec2& point, bool top = false,
                                                       bool bottom = false, bool left = false,
                                                       bool right = false);
    static nest::Vec2 getDesignCeneter();
    static float getRealDesignScale();
    static nest::Size getRealDesignSize();
    static nest::Vec2 getDesignOffset();
    static nest::Vec2 getCornerOffset();
    // The smallest scale at which a picture centred on the design area covers the whole
    // visible screen: k for a 1024 x 768 picture on a wide screen, 1 for a room painted wide
    // enough for that screen.
    static float getCoverScale(const nest::Size& picture);

private:
    static nest::Size frameSize_;
    static nest::Size pendingFrameSize_; // zero: none
    static nest::Size designSize_;
    static float realDesignScale_;
    static nest::Size realDesignSize_;
    static nest::Vec2 designOffset_;
    static nest::Vec2 cornerOffset_;
};
