// How the design canvas covers a frame of pixels: scaled uniformly until it fills the frame,
// centred, the overflow cropped. Used for the GL viewport and to map window points to the canvas.
#pragma once

#include <algorithm>
#include <cmath>

#include "nest/base/Geometry.h"

namespace nest {

struct CanvasFit {
    Size canvas;
    Size frame;
    float scale = 1;                 // frame pixels per canvas unit
    float offsetX = 0, offsetY = 0;  // frame pixels from the frame's bottom-left corner to the
                                     // canvas's; negative on the cropped axis

    static CanvasFit fillAndCrop(const Size& canvas, const Size& frame) {
        CanvasFit fit;
        fit.canvas = canvas;
        fit.frame = frame;
        if (canvas.width <= 0 || canvas.height <= 0 || frame.width <= 0 || frame.height <= 0) return fit;
        fit.scale = std::max(frame.width / canvas.width, frame.height / canvas.height);
        fit.offsetX = (frame.width - canvas.width * fit.scale) * 0.5f;
        fit.offsetY = (frame.height - canvas.height * fit.scale) * 0.5f;
        return fit;
    }

    // The rectangle `shown` of the canvas scaled as large as fits into the frame and centred on
    // it; the rest of the canvas lies around it (cropped where it overflows the frame). With a
    // `shown` that is fillAndCrop's visible part for this frame, the result is fillAndCrop's.
    static CanvasFit fitShown(const Size& canvas, const Rect& shown, const Size& frame) {
        CanvasFit fit;
        fit.canvas = canvas;
        fit.frame = frame;
        if (shown.size.width <= 0 || shown.size.height <= 0 || frame.width <= 0 || frame.height <= 0) return fit;
        fit.scale = std::min(frame.width / shown.size.width, frame.height / shown.size.height);
        fit.offsetX = frame.width * 0.5f - shown.getMidX() * fit.scale;
        fit.offsetY = frame.height * 0.5f - shown.getMidY() * fit.scale;
        return fit;
    }

    // The canvas's rectangle in whole frame pixels (origin bottom left), as a viewport.
    struct PixelRect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    PixelRect viewport() const {
        return {int(std::lround(offsetX)), int(std::lround(offsetY)),
                int(std::lround(canvas.width * scale)), int(std::lround(canvas.height * scale))};
    }

    // A point of the frame given in pixels from its top-left corner (y down, as windows report
    // touches) to canvas units (origin bottom left, y up).
    Vec2 frameToCanvas(float px, float py) const {
        return {(px - offsetX) / scale, (frame.height - py - offsetY) / scale};
    }
    // The part of the canvas that is on screen, in canvas units.
    Rect visibleCanvasRect() const {
        return {-offsetX / scale, -offsetY / scale, frame.width / scale, frame.height / scale};
    }
};

} // namespace nest
