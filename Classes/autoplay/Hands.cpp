// The gestures every room is played with, built on the four primitives.
#include "autoplay/Hands.h"

#include <algorithm>
#include <cmath>

#include "autoplay/SceneLookup.h"

using nest::Vec2;

Task<> Hands::tap(Vec2 at) {
    press(0, at);
    // At a child's pace the finger stays down about seven frames, otherwise one. The frame after
    // the release keeps it apart from the next press.
    co_await wait(pace > 0 ? 0.12 : kFrame);
    release(0, at);
    co_await wait(kFrame);
}

Task<> Hands::tap(const nest::Node* node) {
    // A null node makes this a no-op, so callers can pass on a lookup that found nothing. The
    // position is read once, before the press.
    if (node) co_await tap(worldPosition(node));
}

Task<> Hands::drag(Vec2 from, Vec2 to, double seconds, int finger) {
    press(finger, from);
    co_await wait(kFrame);
    co_await slide(finger, from, to, seconds);
    release(finger, to);
    co_await wait(kFrame);
}

Task<> Hands::slide(int finger, Vec2 from, Vec2 to, double seconds) {
    // Only a pace above 1 stretches the slide: 0.25 s is 15 moves at pace 0 or 1 and 30 at pace 2.
    // At least one step keeps the division valid and ends on `to`.
    long steps = std::max(1l, std::lround(seconds * (pace > 0 ? std::max(1.0, pace) : 1.0) / kFrame));
    for (long i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        move(finger, from + (to - from) * t);
        co_await wait(kFrame);
    }
}

Task<bool> Hands::waitUntil(std::function<bool()> done, double seconds) {
    for (double waited = 0; waited < seconds; waited += kFrame) {
        if (done()) co_return true;
        co_await wait(kFrame);
    }
    // One last look, so the final frame's effect counts too.
    co_return done();
}

Task<Vec2> Hands::reach(int finger, Vec2 from, Vec2 to) {
    const float perFrame = 8;
    // A distance of 100 gives 13 steps of about 7.7 points, whatever the pace.
    int steps = std::max(1, int(std::ceil(from.distance(to) / perFrame)));
    for (int i = 1; i <= steps; ++i) {
        move(finger, from + (to - from) * (float(i) / float(steps)));
        co_await wait(kFrame);
    }
    co_return to;
}

Task<> Hands::carry(Vec2 from, Vec2 to, int finger) {
    press(finger, from);
    co_await wait(kFrame);
    co_await reach(finger, from, to);
    release(finger, to);
    co_await wait(kFrame);
}
