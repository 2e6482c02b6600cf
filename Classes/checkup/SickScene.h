// Room 2, the checkup: the chosen mother in the doctor's room and a tool bar of four tools
// (thermometer, scale, heart monitor, x-ray) that work in any order, as often as the player
// likes. The x-ray reveals the baby or twins drawn at the mother choice.
#pragma once

#include "checkup/ScaleModelDelegate.h"
#include "checkup/ThermometerActionDelegate.h"
#include "game/GameBaseScene.h"

namespace nest {
class Scene;
class Sprite;
} // namespace nest
class HeartSensorTool;
class ScaleModel;
class SpriteButton;
class Test_WomenModel;
class Thermometer;
class XRayTool;

class SickScene : public GameBaseScene, public ThermometerActionDelegate, public ScaleModelDelegate {
public:
    static nest::Scene* createScene();
    static SickScene* create();
    bool init() override;
    void initData();

    void ToolBtnClicked(nest::Ref* sender);
    void TakeTemperature();
    void TakeBodyWeight();
    // The heart monitor and the x-ray open and close with their buttons; one closes the other.
    void TakeHeartbeats();
    void TakeXRay();
    void ThermometerActionEnd() override;
    void ScaleModelActionEnd() override;
    void NextBtnClicked(nest::Ref* sender) override;

    const char* getDescription() const override { return "SickScene"; }

    static constexpr int kThermometerTag = 301;
    static constexpr int kScaleTag = 302;
    static constexpr int kHeartTag = 303;
    static constexpr int kXRayTag = 304;

protected:
    using GameBaseScene::init;
    void closeHeartAndXRay();
    void showNormalImage(int tag);
    // Whatever a measurement still has in store (its sound, the voice, the stamp) must not
    // happen in the room the player has just left.
    void stopMeasurements();

    // All children of this scene; the pointers are cleared when the scene removes them.
    Test_WomenModel* mother = nullptr;
    Thermometer* thermometer = nullptr;
    ScaleModel* scaleDial = nullptr;
    nest::Sprite* scalePlatform = nullptr;
    HeartSensorTool* heartTool = nullptr;
    XRayTool* xrayTool = nullptr;
    SpriteButton* toolButtons[4] = {};
    int selectedTool = 0;
    bool toolsEnabled = true;
};
