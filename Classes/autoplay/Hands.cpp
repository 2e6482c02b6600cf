// The gestures every room is played with, built on the four primitives.
#include "autoplay/Hands.h"

#include <algorithm>
#include <cmath>

#include "autoplay/SceneLookup.h"

using nest::Vec2;

void Hands::tap(const Vec2& at) {
    press(0, at);
    wait(pace > 0 ? 0.12 : kFrame);
    release(0, at);
    wait(kFrame);
}

void Hands::tap(const nest::Node* node) {
    if (node) tap(worldPosition(node));
}

void Hands::drag(const Vec2& from, const Vec2& to, double seconds, int finger) {
    press(finger, from);
    wait(kFrame);
    slide(finger, from, to, seconds);
    release(finger, to);
    wait(kFrame);
}

void Hands::slide(int finger, const Vec2& from, const Vec2& to, double seconds) {
    long steps = std::max(1l, std::lround(seconds * (pace > 0 ? std::max(1.0, pace) : 1.0) / kFrame));
    for (long i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        move(finger, from + (to - from) * t);
        wait(kFrame);
    }
}

bool Hands::waitUntil(const std::function<bool()>& done, double seconds) {
    for (double waited = 0; waited < seconds; waited += kFrame) {
        if (done()) return true;
        wait(kFrame);
    }
    return done();
}

Vec2 Hands::reach(int finger, const Vec2& from, const Vec2& to) {
    const float perFrame = 8;
    int steps = std::max(1, int(std::ceil(from.distance(to) / perFrame)));
    for (int i = 1; i <= steps; ++i) {
        move(finger, from + (to - from) * (float(i) / float(steps)));
        wait(kFrame);
    }
    return to;
}

void Hands::carry(const Vec2& from, const Vec2& to, int finger) {
    press(finger, from);
    wait(kFrame);
    reach(finger, from, to);
    release(finger, to);
    wait(kFrame);
}
