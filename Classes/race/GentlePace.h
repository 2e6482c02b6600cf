// The gentle race's opponents: each keeps near the player's baby, at a place that drifts ahead
// of it and behind it as the track goes by (so they overtake and fall back), and crawls at the
// child's own pace to get there, however slow. When the child stops drumming they slow down
// and wait; they never reach the finish line, so a child who keeps drumming always wins.
// Everything is in the track's own units.
#pragma once

#include <array>

class GentlePace {
public:
    static constexpr float kWaitAfter = 1.5f;  // seconds without a step before the others wait
    static constexpr float kMostAhead = 200;   // no opponent is ever further ahead than this
    // How far short of `lastX` an opponent stops: its head, half a baby ahead of the point the
    // finish is measured at, stays short of the line, so it never seems to have crossed first.
    static constexpr float kShortOfLine = 110;

    // `lastX` is the furthest an opponent may go (the finish line less its reach).
    explicit GentlePace(float lastX) : lastX(lastX) {}

    // One frame of `dt` seconds with the player's baby at `player`; moves the opponents.
    void step(float dt, float player, std::array<float, 2>& opponents);

    // The child has not stepped for a while, and the others wait.
    bool waiting() const { return sinceStep >= kWaitAfter; }
    // An opponent is (almost) standing still.
    bool standing(int lane) const { return speeds[lane] < 1; }
    // The child's pace, in track units a second, smoothed over a couple of seconds.
    float pace() const { return smoothedPace; }

private:
    float placeNear(int lane, float player) const;

    float lastX;
    float lastPlayer = 0;
    bool started = false;
    float sinceStep = 0;
    float smoothedPace = 0;
    std::array<float, 2> speeds{};
};
