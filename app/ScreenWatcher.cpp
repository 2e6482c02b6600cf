// Follows the window's size into the view, the input and the game.
#include "ScreenWatcher.h"

#include "nest/platform/sdl/SdlInput.h"
#include "nest/platform/sdl/SdlWindow.h"
#include "nest/runtime/Application.h"
#include "nest/runtime/Director.h"
#include "nest/runtime/View.h"

// Compares the window's size and its framebuffer's with the pair kept from the last call, and
// passes a difference on to input, view and application.
ScreenWatcher::ScreenWatcher(nest::SdlWindow& window, nest::SdlInput& input, nest::Application& app)
    : window_(window), input_(input), app_(app), windowSize_(window.windowSize()), drawable_(window.drawableSize()) {}

bool ScreenWatcher::update() {
    nest::Size w = window_.windowSize(), d = window_.drawableSize();
    if (w == windowSize_ && d == drawable_) return false;
    windowSize_ = w;
    drawable_ = d;
    // Both sizes are stored by now, so a minimised window counts as one change, and restoring it
    // as another that does reach the game.
    if (w.width <= 0 || w.height <= 0 || d.width <= 0 || d.height <= 0) return true; // minimised
    input_.setWindowSize(int(w.width), int(w.height));
    nest::View::setDefaultFrameSize(d);
    if (nest::View* view = nest::Director::getInstance().getOpenGLView()) view->setFrameSize(d);
    app_.applicationScreenSizeChanged(d);
    return true;
}
