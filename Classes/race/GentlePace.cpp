// How the gentle race's opponents follow the child.
#include "race/GentlePace.h"

#include <algorithm>
#include <cmath>

namespace {
// Each lane's place drifts around the player's baby: a centre, a swing and the stretch of
// track over which it swings once (the two lanes differ, so they cross each other too).
struct Drift {
    float centre, swing, wavelength, phase;
};
constexpr Drift kDrift[2] = {{15, 120, 640, 0.6f}, {-5, 135, 900, 2.6f}};
constexpr float kPaceSeconds = 2.0f;   // how long the pace is smoothed over
constexpr float kPull = 0.7f;          // how hard an opponent is drawn towards its place, per second
constexpr float kAcceleration = 45;    // track units per second, per second
constexpr float kFinishStretch = 450;  // over the last stretch the child draws ahead
constexpr float kTwoPi = 6.2831853f;
} // namespace

float GentlePace::placeNear(int lane, float player) const {
    const Drift& d = kDrift[lane];
    float offset = d.centre + d.swing * std::sin(kTwoPi * player / d.wavelength + d.phase);
    // Towards the line the others fall in behind: the child crosses it first, with them close.
    float towardsEnd = std::clamp((player - (lastX - kFinishStretch)) / kFinishStretch, 0.0f, 1.0f);
    float behind = -60.0f - 50.0f * float(lane);
    return player + offset + (behind - offset) * towardsEnd;
}

void GentlePace::step(float dt, float player, std::array<float, 2>& opponents) {
    if (dt <= 0) return;
    if (!started) {
        started = true;
        lastPlayer = player;
    }
    const float moved = std::max(0.0f, player - lastPlayer);
    lastPlayer = player;
    sinceStep = moved > 0 ? 0 : sinceStep + dt;
    // The pace: what the child covered, smoothed (a tap a second is 15 units a second).
    const float blend = 1 - std::exp(-dt / kPaceSeconds);
    smoothedPace += (moved / dt - smoothedPace) * blend;

    for (int lane = 0; lane < 2; ++lane) {
        float& x = opponents[size_t(lane)];
        float& speed = speeds[size_t(lane)];
        float wanted = 0;
        if (!waiting()) {
            float gap = placeNear(lane, player) - x;
            wanted = std::max(0.0f, smoothedPace + kPull * gap);
            wanted = std::min(wanted, 2 * smoothedPace + 40);
        }
        speed += std::clamp(wanted - speed, -kAcceleration * 2 * dt, kAcceleration * dt);
        speed = std::max(0.0f, speed);
        x += speed * dt;
        x = std::min({x, player + kMostAhead, lastX - kShortOfLine});
    }
}
