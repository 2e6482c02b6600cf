// Keeps the game's idea of the screen equal to the window's. Window systems do not always
// announce a change (a full screen switch without a window manager, a display change), so the
// sizes are compared every frame rather than trusted to resize events.
#pragma once

#include "nest/base/Geometry.h"

namespace nest {
class Application;
class SdlInput;
class SdlWindow;
} // namespace nest

class ScreenWatcher {
public:
    ScreenWatcher(nest::SdlWindow& window, nest::SdlInput& input, nest::Application& app);
    // When the window or its framebuffer changed size: the view's frame, the input's window
    // size and the application hear of it. True if anything changed.
    bool update();

private:
    nest::SdlWindow& window_;
    nest::SdlInput& input_;
    nest::Application& app_;
    nest::Size windowSize_, drawable_;
};
