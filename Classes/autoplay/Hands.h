// What the scripted child does to the game: fingers on the screen, tilting the device, and
// letting game time pass. Touches and tilts happen at once; waiting pauses the child's script
// (see Play.h) until its runner has let the time pass. Tests run it on the headless stage; the
// autoplay runs it from the frame loop at a child's pace, in the window or the browser.
#pragma once

#include <functional>

#include "autoplay/Play.h"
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
    // Game time passes (whole frames): the script pauses while the frames run.
    static Pause wait(double seconds) { return Pause{seconds}; }

    // Press, a frame, release, a frame.
    Task<> tap(nest::Vec2 at);
    Task<> tap(const nest::Node* node);
    // Press at `from`, slide to `to` over `seconds` (a move every frame), release there.
    Task<> drag(nest::Vec2 from, nest::Vec2 to, double seconds, int finger = 0);
    // A finger already down slides to `to` over `seconds`.
    Task<> slide(int finger, nest::Vec2 from, nest::Vec2 to, double seconds);
    // Frames pass until `done` holds (true) or `seconds` are over (false).
    Task<bool> waitUntil(std::function<bool()> done, double seconds);
    // A finger already down moves through `to` at a child's hand speed (about 500 points a second).
    Task<nest::Vec2> reach(int finger, nest::Vec2 from, nest::Vec2 to);
    // Picks up what lies at `from` and lets go of it at `to`.
    Task<> carry(nest::Vec2 from, nest::Vec2 to, int finger = 0);
    // A child's moment of looking before the next move: nothing in tests, real time in autoplay.
    Pause think(double seconds) const { return Pause{seconds * pace, pace <= 0}; }

    double pace = 0; // 0: as fast as the game allows; 1: a small child's pace
    static constexpr double kFrame = 1.0 / 60;

protected:
    ~Hands() = default;
};
