// How the canvas covers a browser page whose shape may change after launch (a tablet turned,
// a window resized): as on the desktop it fills the page and crops what overflows, but never so
// far that the design area itself is cut; then bands of the clear colour show beside it instead.
#pragma once

#include <algorithm>

#include "nest/platform/CanvasFit.h"

namespace nest {

inline CanvasFit fitCanvasToPage(const Size& canvas, const Size& design, const Size& page) {
    CanvasFit fit = CanvasFit::fillAndCrop(canvas, page);
    if (design.width <= 0 || design.height <= 0 || page.width <= 0 || page.height <= 0) return fit;
    float keepDesign = std::min(page.width / design.width, page.height / design.height);
    if (fit.scale <= keepDesign) return fit;
    fit.scale = keepDesign;
    fit.offsetX = (page.width - canvas.width * fit.scale) * 0.5f;
    fit.offsetY = (page.height - canvas.height * fit.scale) * 0.5f;
    return fit;
}

} // namespace nest
