// A script of input events, one a line, positions in design coordinates (the 1024 x 768 area):
//   wait S | tap X Y [EDGES] | press ID X Y | move ID X Y | release ID X Y | drag X1 Y1 X2 Y2 S
//   key back | tilt X | background | foreground | notify NAME | screenshot FILE
//   scene NAME (straight to a screen of the game's table: home, dining, checkup, ...)
// EDGES (left, right, top, bottom, or two joined by '+') place the tap as a node placed with
// those edge flags: at its distance from that screen edge, on any screen shape.
// A wait lasts at most a day, a drag at most a minute.
// Blank lines and lines starting with # are ignored. Only wait, tap (one frame) and drag
// (its length plus one frame) move the script's clock on.
#pragma once

#include <string>
#include <vector>

#include "nest/base/Geometry.h"

struct ScriptStep {
    enum class Kind { Press, Move, Release, Back, Tilt, Background, Foreground, Notify, Screenshot, Scene };
    double time = 0;
    Kind kind = Kind::Press;
    int finger = 0;
    nest::Vec2 at;
    bool top = false, bottom = false, left = false, right = false; // tap: edge flags
    double value = 0;
    std::string text;
};

struct ScriptSteps {
    std::vector<ScriptStep> steps; // in time order
    double end = 0;                // the script's clock after its last line
};

// Reads the script; `screens` are the names a scene line may use. False with `error` naming the
// line that could not be read (and `out` empty).
bool parseScript(const std::string& text, const std::vector<std::string>& screens, ScriptSteps& out,
                 std::string& error);
