// WebGL 2 context creation and canvas sizing through Emscripten's html5 API.
#include "nest/platform/web/WebCanvas.h"

#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <cmath>

#include "nest/base/Log.h"
#include "nest/platform/web/WebPage.h"
#include "nest/platform/web/gl/WebGlState.h"

namespace nest {

std::unique_ptr<WebCanvas> WebCanvas::create(const std::string& selector) {
    std::unique_ptr<WebCanvas> canvas(new WebCanvas());
    canvas->selector_ = selector;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;    // the page behind the canvas must not show through
    attributes.depth = false;
    // Frames are drawn straight into the canvas: its drawing buffer keeps the last frame, so a
    // frame redraws only what changed, and clips need the canvas's own stencil.
    attributes.stencil = true;
    attributes.preserveDrawingBuffer = true;
    attributes.antialias = false;
    attributes.premultipliedAlpha = true;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_LOW_POWER;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (context <= 0) {
        log("cannot create a WebGL 2 context on %s (error %d)", selector.c_str(), int(context));
        return nullptr;
    }
    canvas->context_ = int(context);
    emscripten_webgl_make_context_current(context);
    webgl::forgetGlState();
    WebCanvas* self = canvas.get();
    emscripten_set_webglcontextlost_callback(selector.c_str(), self, true, [](int, const void*, void* data) -> EM_BOOL {
        static_cast<WebCanvas*>(data)->lost_ = true;
        return EM_TRUE; // taken: the browser may give the context back
    });
    emscripten_set_webglcontextrestored_callback(selector.c_str(), self, true, [](int, const void*, void* data) -> EM_BOOL {
        auto* c = static_cast<WebCanvas*>(data);
        c->lost_ = false;
        c->restored_ = true;
        webgl::forgetGlState(); // the context comes back in its first state
        return EM_TRUE;
    });
    // The page tells when the canvas may have changed size (the window resized, the device
    // turned, the page zoomed, full screen), so a frame does not measure the page each time.
    nest_web_watch_canvas_size(selector.c_str(), &canvas->pageChanged_);
    canvas->followPage();
    return canvas;
}

WebCanvas::~WebCanvas() {
    nest_web_unwatch_canvas_size(&pageChanged_);
    emscripten_set_webglcontextlost_callback(selector_.c_str(), nullptr, true, nullptr);
    emscripten_set_webglcontextrestored_callback(selector_.c_str(), nullptr, true, nullptr);
    if (context_ > 0) emscripten_webgl_destroy_context(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(context_));
}

bool WebCanvas::followPage() {
    if (!pageChanged_ && pixels_.width > 0) return false;
    pageChanged_ = 0;
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    float ratio = float(emscripten_get_device_pixel_ratio());
    if (!(ratio > 0)) ratio = 1;
    int width = std::max(1, int(std::lround(cssWidth * ratio)));
    int height = std::max(1, int(std::lround(cssHeight * ratio)));
    ratio_ = ratio;
    if (width == int(pixels_.width) && height == int(pixels_.height)) return false;
    emscripten_set_canvas_element_size(selector_.c_str(), width, height);
    pixels_ = Size(float(width), float(height));
    return true;
}

} // namespace nest
