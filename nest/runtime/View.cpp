// Views and the platform's frame size.
#include "nest/runtime/View.h"

namespace nest {

namespace {
Size defaultFrame(1024, 768);
}

View* View::create(const std::string& name) {
    auto* view = new View(name, defaultFrame);
    view->autorelease();
    return view;
}

void View::setDefaultFrameSize(const Size& pixels) { defaultFrame = pixels; }
Size View::getDefaultFrameSize() { return defaultFrame; }

} // namespace nest
