// The play-through (which mother, twins or not, each baby's gender) and every scene switch.
// A plain process-wide object, created on first use and never destroyed.
#pragma once

#include <cstdint>
#include <functional>

namespace nest {
class Scene;
}

// A uniformly drawn integer from lo to hi, both included, from the process's lrand48 generator.
int randomBetween(int lo, int hi);

class GameController {
public:
    static GameController* getInstance();
    virtual bool init();

    // Wraps the scene in a 1 s fade through black, pops the stack back to its bottom scene and
    // pushes the fade: the stack never holds more than the bottom scene and the current one.
    void PushSceneAnimated(nest::Scene* scene);
    // Set by the shell while a play-time limit is kept: may show another scene (bedtime) in
    // place of the one a switch asked for.
    std::function<nest::Scene*(nest::Scene*)> sceneSwitchFilter;

    void GoHomeScene();
    void GoRoleChooseScene();
    void GoRoomChooseScene();
    void GoEatScene();
    void GoSickScene();
    void GoCareScene();
    void GoShowerScene();
    void GoBeautifyScene();
    void GoDressScene();
    void GoRaceGameScene(bool isBoy);

    int32_t modelIndex = 0;       // the mother, 0..2
    int32_t firstBabyGender = 0;  // 1 = boy, 0 = girl
    int32_t secondBabyGender = 0; // the second twin, same coding
    bool isTwins = false;
    bool hasEnteredRoom = false;  // a room was entered since the last Start

private:
    GameController() = default;
};
