// Bedtime, when the day's play time is over: the nursery in the dark, the family's babies
// asleep in their cots, a lullaby played quietly. Nothing here answers a child: taps change
// nothing and the back key, like the small grown-ups' button, only opens the press-and-hold
// gate, behind which the parents' corner can lift the limit or start the day's count again.
// Once the time is no longer over and the corner has closed, the game goes on at the home
// screen.
#pragma once

#include <vector>

#include "game/GameBaseScene.h"

namespace nest {
class Node;
class Scene;
class Sprite;
} // namespace nest

class BedtimeScene : public GameBaseScene {
public:
    static nest::Scene* createScene();
    static BedtimeScene* create();
    bool init() override;

    static constexpr const char* kLullaby = "Brahms Lullaby.mp3";
    // The lullaby's share of the chosen music volume.
    static constexpr float kLullabyVolume = 0.4f;

    void onEnter() override;
    void onExit() override;
    void onKeyReleased(nest::KeyCode keyCode, nest::Event* event) override;
    void update(float dt) override;
    // What the grown-ups' button does.
    void openGate();

    nest::Sprite* getGrownUpButton() const { return grownUpButton; }
    const std::vector<nest::Sprite*>& getSleepers() const { return sleepers; }
    const char* getDescription() const override { return "BedtimeScene"; }

protected:
    using GameBaseScene::init;
    void addCot(float x, float scale, int baby, bool boy);
    void playLullaby();

    nest::Sprite* grownUpButton = nullptr; // child of this scene
    std::vector<nest::Sprite*> sleepers;   // the babies' sleeping faces, children of their cots
    std::vector<nest::Node*> animated;     // the faces and blankets, breathing (in the scene's tree)
    bool stilled = false;                  // they wait behind the gate or the corner
    bool leaving = false;
};
