// Whether a window manager looks after the window. Without one (a bare X server, a kiosk) full
// screen requests go unanswered while SDL believes they were granted, so the window has to be
// sized and placed by hand instead.
#pragma once

struct SDL_Window;

namespace nest {

// True unless the window is on an X server that no window manager announces itself on.
bool hasWindowManager(SDL_Window* window);

} // namespace nest
