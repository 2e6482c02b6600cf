// Paces the desktop loop to the display: presented frames never outrun its refresh rate. Where
// the swap waits for the display (vsync granted and honoured) nothing more is needed; where it
// does not (no vsync, or a driver that ignores it), the loop sleeps to the next frame deadline.
// While the window is minimised or hidden, the loop blocks on events instead of drawing.
#pragma once

#include <chrono>

namespace nest {

class SdlWindow;

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Headless pacers never sleep: headless runs go as fast as the machine allows.
    FramePacer(SdlWindow& window, bool headless);

    // Call once a frame, right after the present (false: nothing new was drawn, so nothing
    // presented, and the loop sleeps to the deadline whatever the swap would have done).
    void framePresented(bool presented = true);
    // Blocks until an event arrives while the window is minimised or hidden; true if it waited,
    // so the caller's frame clock should start afresh.
    bool waitWhileHidden();

    double period() const { return period_; }
    // Whether the last frames were held to the display by the swap itself.
    bool swapWaitsForDisplay() const { return swapWaits_; }

private:
    SdlWindow& window_;
    bool headless_;
    double period_ = 1.0 / 60;
    Clock::time_point lastPresent_{}, deadline_{};
    double slept_ = 0;          // seconds slept after the previous present
    double ownInterval_ = 0;    // smoothed time between presents, not counting our sleeping
    bool swapWaits_ = false;
    bool started_ = false;
    bool lastWasPresented_ = false;
};

} // namespace nest
