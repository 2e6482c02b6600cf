// Replays a script of input events on the program's clock (which, unlike the game's, runs on
// while the game is in the background), through the same dispatch as real input.
// One event a line, positions in design coordinates (the 1024 x 768 area):
//   wait S | tap X Y [EDGES] | press ID X Y | move ID X Y | release ID X Y | drag X1 Y1 X2 Y2 S
//   key back | tilt X | background | foreground | notify NAME | screenshot FILE
//   scene NAME (straight to a screen of the game's table: home, dining, checkup, ...)
// EDGES (left, right, top, bottom, or two joined by '+') place the tap as a node placed with
// those edge flags: at its distance from that screen edge, on any screen shape.
// A wait lasts at most a day, a drag at most a minute.
// Blank lines and lines starting with # are ignored. Only wait, tap (one frame) and drag
// (its length plus one frame) move the script's clock on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "nest/base/Geometry.h"

class ScriptPlayer {
public:
    struct Step {
        enum class Kind { Press, Move, Release, Back, Tilt, Background, Foreground, Notify, Screenshot, Scene };
        double time = 0;
        Kind kind = Kind::Press;
        int finger = 0;
        nest::Vec2 at;
        bool top = false, bottom = false, left = false, right = false; // tap: edge flags
        double value = 0;
        std::string text;
    };

    // Reads the script; false with `error` naming the line that could not be read.
    bool load(const std::string& path, std::string& error);
    bool parse(const std::string& text, std::string& error);

    // Runs every step due by time `now` on the program's clock. The hooks do what the platform would.
    struct Hooks {
        std::function<void()> background, foreground;
        std::function<void(const std::string&)> screenshot;
    };
    void run(double now, const Hooks& hooks);
    // Every step has run and the script's clock (with its last wait) has passed.
    bool finished(double now) const { return next_ >= steps_.size() && now + 1e-9 >= end_; }
    double endTime() const { return end_; }
    const std::vector<Step>& steps() const { return steps_; }

private:
    std::vector<Step> steps_;
    size_t next_ = 0;
    double end_ = 0;
};
