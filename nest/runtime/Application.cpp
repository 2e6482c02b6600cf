// Keeps track of the process's application object.
#include "nest/runtime/Application.h"

namespace nest {

namespace {
Application* current = nullptr;
}

Application::Application() { current = this; }
Application::~Application() {
    if (current == this) current = nullptr;
}
Application* Application::getInstance() { return current; }

} // namespace nest
