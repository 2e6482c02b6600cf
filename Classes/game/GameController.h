// The play-through (which mother, twins or not, each baby's gender) and every scene switch.
// A plain process-wide object, created on first use and never destroyed. The switches go to
// the navigation the shell installed at launch.
#pragma once

#include <cstdint>

namespace nest {
class Scene;
}
class Navigation;

class GameController {
public:
    static GameController* getInstance();
    virtual bool init();

    // Wraps the scene in a 1 s fade through black, pops the stack back to its bottom scene and
    // pushes the fade: the stack never holds more than the bottom scene and the current one.
    void PushSceneAnimated(nest::Scene* scene);

    // The shell's scene switches; not owned.
    void setNavigation(Navigation* navigation) { navigation_ = navigation; }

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
    Navigation& navigation() const;

    Navigation* navigation_ = nullptr;
};
