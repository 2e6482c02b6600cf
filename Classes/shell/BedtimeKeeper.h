// Keeps the day's play-time limit: counts every frame the game is in front (not the bedtime
// screen itself), and once the time is over sends the game to bed without cutting a room
// short. Outside a room (the home screen, the mother or room choice) bedtime comes at once; in
// a room it comes when the room is left, or after a grace of two minutes, whichever is first.
// A grown-up at the gate or in the corner is never interrupted.
#pragma once

namespace nest {
class Scene;
}

class BedtimeKeeper {
public:
    static constexpr float kGraceSeconds = 120;

    // Counts from the next frame on.
    void start();
    void stop();
    ~BedtimeKeeper() { stop(); }

    // The scene a switch should show instead of `scene`: bedtime while the time is over (the
    // shell's scene switches ask this), else the scene itself.
    static nest::Scene* instead(nest::Scene* scene);
    // Seconds of grace used in the room on stage since the time ran out.
    float graceUsed() const { return grace; }

private:
    void tick(float dt);
    float grace = 0;
    bool started = false;
};
