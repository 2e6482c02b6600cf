// What the scripted child does to the game: fingers on the screen, tilting the device, and
// letting game time pass. Tests drive it on the headless stage; the desktop program's autoplay
// drives it in the real window at a child's pace.
#pragma once

#include <functional>

#include "nest/base/Geometry.h"

namespace nest {
class Node;
}

class Hands {
public:
    // Positions are in canvas units, as touches reach the game.
    virtual void press(int finger, const nest::Vec2& at) = 0;
    virtual void move(int finger, const nest::Vec2& to) = 0;
    virtual void release(int finger, const nest::Vec2& at) = 0;
    virtual void tilt(float x) = 0;
    // Game time passes (whole frames).
    virtual void wait(double seconds) = 0;

    // Press, a frame, release, a frame.
    void tap(const nest::Vec2& at);
    void tap(const nest::Node* node);
    // Press at `from`, slide to `to` over `seconds` (a move every frame), release there.
    void drag(const nest::Vec2& from, const nest::Vec2& to, double seconds, int finger = 0);
    // A finger already down slides to `to` over `seconds`.
    void slide(int finger, const nest::Vec2& from, const nest::Vec2& to, double seconds);
    // Frames pass until `done` holds (true) or `seconds` are over (false).
    bool waitUntil(const std::function<bool()>& done, double seconds);
    // A finger already down moves through `to` at a child's hand speed (about 500 points a second).
    nest::Vec2 reach(int finger, const nest::Vec2& from, const nest::Vec2& to);
    // Picks up what lies at `from` and lets go of it at `to`.
    void carry(const nest::Vec2& from, const nest::Vec2& to, int finger = 0);
    // A child's moment of looking before the next move: nothing in tests, real time in autoplay.
    void think(double seconds) {
        if (pace > 0) wait(seconds * pace);
    }

    double pace = 0; // 0: as fast as the game allows; 1: a small child's pace
    static constexpr double kFrame = 1.0 / 60;

protected:
    ~Hands() = default;
};
