// The game's application object: the platform calls it at launch, on going to the background
// and on coming back.
#pragma once

#include "nest/base/Geometry.h"

namespace nest {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application of the process (null before one exists).
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The screen (window, full screen, display) now has this size in pixels. The platform has
    // already given the view its new frame size; the running scene is shown whole on it.
    virtual void applicationScreenSizeChanged(const Size& /*frame*/) {}
};

} // namespace nest
