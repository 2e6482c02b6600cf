// The scene switches a room may ask for. The shell, which alone knows every scene, implements
// them and installs its implementation at launch (GameController::setNavigation).
#pragma once

class Navigation {
public:
    virtual ~Navigation() = default;
    virtual void GoHomeScene() = 0;
    virtual void GoRoleChooseScene() = 0;
    virtual void GoRoomChooseScene() = 0;
    virtual void GoEatScene() = 0;
    virtual void GoSickScene() = 0;
    virtual void GoCareScene() = 0;
    virtual void GoShowerScene() = 0;
    virtual void GoBeautifyScene() = 0;
    // The dressing room (twins first choose which baby).
    virtual void GoDressScene() = 0;
    virtual void GoRaceGameScene(bool isBoy) = 0;
};
