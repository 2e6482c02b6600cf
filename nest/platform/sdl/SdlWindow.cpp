// Window and GL context creation, trying OpenGL ES 3.0 first (what phones and browsers offer)
// and OpenGL 3.3 core second.
#include "nest/platform/sdl/SdlWindow.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <dlfcn.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>
#if defined(SDL_VIDEO_DRIVER_X11) && defined(NEST_HAVE_X11)
#include <epoxy/glx.h>
#define NEST_HAVE_GLX 1
#endif

#include <stb_image.h>

#include <algorithm>
#include <cstring>

#include "nest/base/Log.h"
#include "nest/platform/sdl/WindowManagerCheck.h"

#if defined(__SANITIZE_ADDRESS__)
#define NEST_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NEST_LEAK_CHECKED 1
#endif
#endif

#ifdef NEST_LEAK_CHECKED
#include <dlfcn.h>
#include <link.h>

// The Mesa drivers keep a few hundred bytes per context in memory that only their own globals
// reach. When the drivers are unloaded at exit, leak checking reports those blocks (from modules
// it can no longer name, so they cannot be suppressed); the libraries loaded with the GL context
// therefore stay loaded until the process ends, in sanitizer builds only.
namespace {
void pinLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
} // namespace
#endif

namespace nest {

namespace {

struct ContextKind {
    int profile, major, minor;
    const char* name;
};

constexpr ContextKind kContextKinds[] = {
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"},
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"},
};

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const WindowOptions& options) {
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->offscreen_ = options.offscreen;
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("cannot start video: %s", SDL_GetError());
        return nullptr;
    }
    w->videoInitialised_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (options.offscreen && (!driver || std::strcmp(driver, "offscreen") != 0))
        log("offscreen video asked for, but video already runs on \"%s\"", driver ? driver : "?");
    // When the display cannot be opened SDL falls back to a driver that shows nothing: a window
    // nobody sees, playing at full speed. That is no window at all.
    if (!options.offscreen && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !SDL_getenv("SDL_VIDEODRIVER")) {
        log("cannot open the display (video would run on \"%s\", which shows nothing)", driver);
        return nullptr;
    }

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    std::string failures;
    for (const ContextKind& kind : kContextKinds) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        // Where the platform tells what the back buffer holds, the renderer draws into it
        // straight and clips with its stencil; offscreen it draws into a frame of its own.
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, options.offscreen ? 0 : 8);
        // Each attempt gets a fresh window: some drivers choose the pixel format at window creation.
        SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (!window) {
            failures += std::string(" ") + kind.name + ": " + SDL_GetError() + ";";
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (!context) {
            failures += std::string(" ") + kind.name + ": " + SDL_GetError() + ";";
            SDL_DestroyWindow(window);
            continue;
        }
        w->window_ = window;
        w->context_ = context;
        w->gles_ = kind.profile == SDL_GL_CONTEXT_PROFILE_ES;
#ifdef NEST_LEAK_CHECKED
        pinLoadedLibraries();
#endif
        break;
    }
    if (!w->window_) {
        log("cannot create a GL window:%s", failures.c_str());
        return nullptr;
    }
    if (!options.offscreen) w->findPresentation();
    // Too small a window makes the game unplayable; never force one larger than asked for.
    SDL_SetWindowMinimumSize(w->window_, std::min(320, options.width), std::min(240, options.height));
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0); // not every driver can; a failure is harmless
    if (options.fullscreen) w->setFullscreen(true);
    return w;
}

SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Size SdlWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Size(float(w), float(h));
}

Size SdlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return Size(float(w), float(h));
}

void SdlWindow::setFullscreen(bool fullscreen) {
    if (fullscreen == isFullscreen()) return;
    if (handMadeFullscreen_) {
        handMadeFullscreen_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
        return;
    }
    if (fullscreen && !offscreen_ && !hasWindowManager(window_)) {
        SDL_Rect bounds;
        int display = SDL_GetWindowDisplayIndex(window_);
        if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) {
            log("cannot switch full screen: %s", SDL_GetError());
            return;
        }
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        handMadeFullscreen_ = true;
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        return;
    }
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        log("cannot switch full screen: %s", SDL_GetError());
}

bool SdlWindow::isFullscreen() const {
    return handMadeFullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool SdlWindow::setIcon(const std::string& pictureFile) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(pictureFile.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        log("cannot read the window icon %s: %s", pictureFile.c_str(), stbi_failure_reason());
        return false;
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    stbi_image_free(pixels);
    return icon != nullptr;
}

namespace {
// Whether a library is loaded already (by SDL, for its context): its functions may be called
// without loading anything new.
bool isLoaded(const char* library) {
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}
} // namespace

// GLX on X11 (EGL if SDL was told to use it there), EGL elsewhere. A back buffer whose age the
// platform tells comes first: swaps then follow the display. Copying rectangles comes next.
void SdlWindow::findPresentation() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info)) return;
#ifdef NEST_HAVE_GLX
    if (info.subsystem == SDL_SYSWM_X11 && isLoaded("libGL.so.1") && glXGetCurrentContext()) {
        Display* display = glXGetCurrentDisplay();
        const int screen = DefaultScreen(display);
        if (epoxy_has_glx_extension(display, screen, "GLX_EXT_buffer_age")) presentation_ = Presentation::SwapWithAge;
        else if (epoxy_has_glx_extension(display, screen, "GLX_MESA_copy_sub_buffer"))
            presentation_ = Presentation::CopyRegions;
        return;
    }
#endif
    if (isLoaded("libEGL.so.1") && eglGetCurrentContext() != EGL_NO_CONTEXT) {
        egl_ = true;
        if (epoxy_has_egl_extension(eglGetCurrentDisplay(), "EGL_EXT_buffer_age"))
            presentation_ = Presentation::SwapWithAge;
    }
}

int SdlWindow::backBufferAge() const {
    if (presentation_ != Presentation::SwapWithAge) return 0;
    if (egl_) {
        EGLint age = 0;
        if (!eglQuerySurface(eglGetCurrentDisplay(), eglGetCurrentSurface(EGL_DRAW), EGL_BUFFER_AGE_EXT, &age)) return 0;
        return int(age);
    }
#ifdef NEST_HAVE_GLX
    unsigned age = 0;
    glXQueryDrawable(glXGetCurrentDisplay(), glXGetCurrentDrawable(), GLX_BACK_BUFFER_AGE_EXT, &age);
    return int(age);
#else
    return 0;
#endif
}

void SdlWindow::presentRegions(const std::vector<Rect>& regions) {
#ifdef NEST_HAVE_GLX
    if (presentation_ == Presentation::CopyRegions) {
        Display* display = glXGetCurrentDisplay();
        GLXDrawable drawable = glXGetCurrentDrawable();
        for (const Rect& r : regions)
            glXCopySubBufferMESA(display, drawable, int(r.origin.x), int(r.origin.y), int(r.size.width),
                                 int(r.size.height));
        return;
    }
#endif
    (void)regions;
    swapBuffers();
}

void SdlWindow::makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void SdlWindow::swapBuffers() { SDL_GL_SwapWindow(window_); }

bool SdlWindow::isShown() const {
    if (offscreen_) return true;
    return !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
    return mode.refresh_rate;
}

int SdlWindow::swapInterval() const { return SDL_GL_GetSwapInterval(); }

} // namespace nest
