// What each room redraws at rest (the room just shown, nobody touching it), on the real
// renderer in an offscreen GL window: the share of frames that redraw anything and the share of
// the screen a frame redraws, on average and in the worst second, over seconds 4 to 16 of the
// room (where bench/room_pacing measures its CPU) and over seconds 16 to 28. These are counts of
// the game's own frames at 60 a second of game time, not timings, so they do not depend on what
// else the machine does: a figure for the scene's side of what the cost at rest follows.
//   damage_at_rest [WxH] [ROOM...]   (default 1024x768, every room; one baby, then twins)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GameStage.h"
#include "nest/base/AutoreleasePool.h"
#include "nest/platform/sdl/SdlWindow.h"
#include "nest/render/TextureCache.h"
#include "nest/render/gl/GlRenderer.h"
#include "nest/runtime/Director.h"
#include "shell/SceneDirectory.h"

namespace {

// The rooms, in the order a child meets them, by their names in the scene table.
const char* const kRooms[] = {"dining", "checkup", "nursery", "bath", "grooming", "dressing", "race"};

// Frames of one stretch of a room's time.
struct Stretch {
    long frames = 0, redrawing = 0;
    double screens = 0;     // the frames' redrawn shares of the screen, summed
    double worstSecond = 0; // the largest mean share of a second
};

// "redraw 95% of frames, 4.2% of the screen a frame (worst second 9.0%)"
std::string describe(const Stretch& s) {
    char out[96];
    std::snprintf(out, sizeof out, "%3.0f%% of frames, %5.1f%% of the screen (worst second %5.1f%%)",
                  100.0 * double(s.redrawing) / double(std::max(1L, s.frames)),
                  100.0 * s.screens / double(std::max(1L, s.frames)), 100.0 * s.worstSecond);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    nest::Size screen(1024, 768);
    std::vector<std::string> wanted;
    for (int i = 1; i < argc; ++i) {
        int w = 0, h = 0;
        if (std::sscanf(argv[i], "%dx%d", &w, &h) == 2 && w >= 64 && h >= 64) screen = nest::Size(float(w), float(h));
        else wanted.emplace_back(argv[i]);
    }
    nest::WindowOptions options;
    options.title = "damage at rest";
    options.width = 64;
    options.height = 64;
    options.vsync = false;
    options.offscreen = true;
    std::unique_ptr<nest::SdlWindow> window = nest::SdlWindow::create(options);
    if (!window) {
        std::fprintf(stderr, "damage_at_rest: no offscreen GL context (SDL_VIDEODRIVER=offscreen with EGL)\n");
        return 1;
    }
    std::unique_ptr<nest::GlRenderer> renderer = nest::GlRenderer::create();
    if (!renderer) return 1;

    std::printf("%dx%d; each stretch: frames that redraw anything, the screen a frame redraws on average\n",
                int(screen.width), int(screen.height));
    std::printf("%-9s %-6s | %-62s | %s\n", "room", "babies", "seconds 4-16", "seconds 16-28");
    const double all = double(screen.width) * double(screen.height);
    for (const std::string room : kRooms) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), room) == wanted.end()) continue;
        for (bool twins : {false, true}) {
            Stretch stretches[2];
            {
                GameStage::Setup setup;
                setup.screen = screen;
                setup.renderer = renderer.get();
                GameStage stage(setup);
                auto frame = [&] {
                    const auto vp = nest::Director::getInstance().getCanvasFit().viewport();
                    renderer->setViewport(vp.x, vp.y, vp.width, vp.height, int(screen.width), int(screen.height));
                    stage.frame();
                    return double(renderer->redrawnPixelsLastFrame()) / all;
                };
                stage.toHome();
                GameController& game = *GameController::getInstance();
                game.isTwins = twins;
                game.firstBabyGender = 1;
                game.secondBabyGender = 0;
                SceneDirectory::go(room);
                for (int i = 0; i < 4 * 60; ++i) frame();
                for (Stretch& s : stretches)
                    for (int second = 0; second < 12; ++second) {
                        double sum = 0;
                        for (int i = 0; i < 60; ++i) {
                            const double share = frame();
                            sum += share;
                            s.redrawing += share > 0;
                        }
                        s.frames += 60;
                        s.screens += sum;
                        s.worstSecond = std::max(s.worstSecond, sum / 60);
                    }
            }
            nest::AutoreleasePool::getInstance().drain();
            std::printf("%-9s %-6s | %-62s | %s\n", room.c_str(), twins ? "twins" : "one", describe(stretches[0]).c_str(),
                        describe(stretches[1]).c_str());
            std::fflush(stdout);
        }
    }
    nest::TextureCache::getInstance().setRenderer(nullptr);
    renderer.reset();
    return 0;
}
