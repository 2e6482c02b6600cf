// Keeps one hidden offscreen GL window for the whole test program, so the GL driver is loaded
// once instead of with every test's window (it halves the time of the drawing tests).
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL2/SDL.h>

namespace {

class GlDriverEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // The frames drawn here are small: a software rasteriser's threads would cost more in
        // handing work over than they save.
        setenv("LP_NUM_THREADS", "0", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return; // the GL tests will skip themselves
        // Deliberately never destroyed: the driver must stay loaded until the process exits.
        SDL_CreateWindow("driver keeper", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GlDriverEnvironment);

} // namespace
