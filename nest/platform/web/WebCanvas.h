// The page's canvas with its WebGL 2 context: it fills the page at the device's pixel ratio and
// follows the page when it is resized or the device is turned.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "nest/base/Geometry.h"

namespace nest {

class WebCanvas {
public:
    // Null, with a log line saying why, if the page has no such canvas or no WebGL 2.
    static std::unique_ptr<WebCanvas> create(const std::string& selector);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Sizes the drawing buffer to the canvas's size on the page times the pixel ratio; true when
    // that changed since the last call. The page is measured only after it said it may have
    // changed (a resize of the window or of the canvas).
    bool followPage();
    // The drawing buffer in pixels.
    Size pixelSize() const { return pixels_; }
    // Drawing-buffer pixels per CSS pixel (what page coordinates are multiplied by).
    float pixelsPerCssPixel() const { return ratio_; }

    // The browser took the GL context away (a GPU reset, too many contexts, a long time in the
    // background): nothing can be drawn until it gives it back. The loss is taken, so that the
    // browser may restore it.
    bool isContextLost() const { return lost_; }
    // True once when the context has come back (with none of the old GL objects in it).
    bool takeRestored() { return std::exchange(restored_, false); }

private:
    WebCanvas() = default;
    std::string selector_;
    int context_ = 0;
    Size pixels_;
    float ratio_ = 1;
    bool lost_ = false, restored_ = false;
    int pageChanged_ = 1; // set by the page's resize listeners
};

} // namespace nest
