// The desktop window and its GL context (OpenGL ES 3.0, or else OpenGL 3.3 core; a window on a
// display has an 8-bit stencil buffer, so frames can be drawn into it straight), or the same
// without a display through SDL's offscreen video driver.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "nest/base/Geometry.h"
#include "nest/platform/CanvasFit.h"

struct SDL_Window;

namespace nest {

struct WindowOptions {
    std::string title = "Nest";
    int width = 1024, height = 768;
    bool fullscreen = false; // the desktop's resolution, no mode change
    bool vsync = true;
    bool offscreen = false; // no display needed: SDL's offscreen driver, rendering through EGL
};

class SdlWindow {
public:
    // Null, with a log line saying why, if video or a suitable GL context is not available.
    static std::unique_ptr<SdlWindow> create(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    bool isGles() const { return gles_; }
    bool isOffscreen() const { return offscreen_; }
    // The size in window units, which is what mouse and touch positions use.
    Size windowSize() const;
    // The size of the framebuffer in pixels (larger than the window on high-density screens).
    Size drawableSize() const;
    // How a canvas covers the framebuffer (fill and crop).
    CanvasFit fitCanvas(const Size& canvas) const { return CanvasFit::fillAndCrop(canvas, drawableSize()); }

    // Full screen at the desktop's resolution. Without a window manager the window is made
    // borderless and sized to its display by hand (and put back on leaving).
    void setFullscreen(bool fullscreen);
    bool isFullscreen() const;
    void toggleFullscreen() { setFullscreen(!isFullscreen()); }
    // The picture the window manager shows for the window (taskbar, switcher): a PNG or JPEG
    // file. False, with a log line, if it cannot be read.
    bool setIcon(const std::string& pictureFile);
    void makeCurrent();
    void swapBuffers();

    // How frames reach the window, as its GL platform allows (found when the context is made).
    enum class Presentation {
        Swap,        // swapped in whole; nothing is told of what the back buffer then holds
        SwapWithAge, // swapped in whole; the platform tells how old the back buffer is
        CopyRegions, // rectangles of the back buffer are copied to the window, which it keeps
    };
    Presentation presentation() const { return presentation_; }
    // SwapWithAge: how many swaps ago the back buffer to be drawn now was shown (0: never, or
    // not told).
    int backBufferAge() const;
    // CopyRegions: puts these rectangles of the back buffer (framebuffer pixels, origin bottom
    // left) on the window; the rest of it stays as it was.
    void presentRegions(const std::vector<Rect>& regions);

    // Neither minimised nor hidden (an offscreen window always counts as shown).
    bool isShown() const;
    // The display's refresh rate in hertz, 0 if it does not say.
    int refreshRate() const;
    // The swap interval the driver granted (0: the swap does not wait for the display).
    int swapInterval() const;

private:
    SdlWindow() = default;
    void findPresentation();
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
    bool offscreen_ = false;
    Presentation presentation_ = Presentation::Swap;
    bool egl_ = false; // the context is EGL's (else GLX's, for the kinds but Swap)
    bool videoInitialised_ = false;
    bool handMadeFullscreen_ = false;
    int windowedX_ = 0, windowedY_ = 0, windowedWidth_ = 0, windowedHeight_ = 0;
};

} // namespace nest
