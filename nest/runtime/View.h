// The surface the game is shown on: a name and its size in pixels. The platform (window, or
// the headless stage) decides the size before the game asks for a view.
#pragma once

#include <string>

#include "nest/base/Geometry.h"
#include "nest/base/Ref.h"

namespace nest {

class View : public Ref {
public:
    // A new auto-released view of the platform's current frame size.
    static View* create(const std::string& name);
    // What the platform offers; used by views created afterwards.
    static void setDefaultFrameSize(const Size& pixels);
    static Size getDefaultFrameSize();

    const std::string& getViewName() const { return name_; }
    const Size& getFrameSize() const { return frameSize_; }
    void setFrameSize(const Size& pixels) { frameSize_ = pixels; }

private:
    View(std::string name, Size size) : name_(std::move(name)), frameSize_(size) {}
    std::string name_;
    Size frameSize_;
};

} // namespace nest
