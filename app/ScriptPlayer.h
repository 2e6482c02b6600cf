// Replays a script of input events (see ScriptSteps.h) on the program's clock (which, unlike the
// game's, runs on while the game is in the background), through the same dispatch as real input.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ScriptSteps.h"

class ScriptPlayer {
public:
    using Step = ScriptStep;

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
