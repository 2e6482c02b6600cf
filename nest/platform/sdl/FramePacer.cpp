// Frame deadlines and the wait while hidden.
#include "nest/platform/sdl/FramePacer.h"

#include <SDL2/SDL.h>

#include <thread>

#include "nest/platform/sdl/SdlWindow.h"

namespace nest {

FramePacer::FramePacer(SdlWindow& window, bool headless) : window_(window), headless_(headless) {
    int hz = window.refreshRate();
    period_ = 1.0 / (hz > 0 ? hz : 60);
}

void FramePacer::framePresented(bool presented) {
    if (headless_) return;
    auto now = Clock::now();
    if (!started_) {
        started_ = true;
        lastPresent_ = deadline_ = now;
        return;
    }
    // How long a frame takes on its own: if the swap blocks for the display, this is close to the
    // period even though we do not sleep.
    double interval = std::chrono::duration<double>(now - lastPresent_).count() - slept_;
    if (presented && lastWasPresented_) {
        ownInterval_ = ownInterval_ == 0 ? interval : ownInterval_ * 0.9 + interval * 0.1;
        swapWaits_ = window_.swapInterval() != 0 && ownInterval_ > period_ * 0.8;
    }
    lastWasPresented_ = presented;
    lastPresent_ = now;
    slept_ = 0;
    if (swapWaits_ && presented) {
        deadline_ = now;
        return;
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period_));
    deadline_ += period;
    // Far behind (a stall, a slow frame): start counting again rather than rushing to catch up.
    if (now > deadline_ + period) deadline_ = now;
    if (deadline_ > now) {
        std::this_thread::sleep_until(deadline_);
        slept_ = std::chrono::duration<double>(Clock::now() - now).count();
    }
}

bool FramePacer::waitWhileHidden() {
    if (headless_ || window_.isShown()) return false;
    // Wakes for any event (restore, expose, quit) and leaves it queued for the caller's poll.
    SDL_WaitEvent(nullptr);
    started_ = false;
    return true;
}

} // namespace nest
