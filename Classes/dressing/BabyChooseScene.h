// Before the dressing room, when the mother has twins: both babies stand side by side, a
// picture asks the player to pick one, the tapped baby gets a mark, and Next dresses that baby.
#pragma once

#include "game/GameBaseScene.h"

namespace nest {
class Scene;
class Sprite;
} // namespace nest
class DressBaby;

class BabyChooseScene : public GameBaseScene {
public:
    static constexpr float kFirstBabyX = 352, kSecondBabyX = 672, kBabyY = 261;
    // Where the mark sits in the chosen baby's own space: worn on its head, under the bunting.
    static constexpr float kMarkX = 175, kMarkY = 544;
    // The prompt shows for this long before the babies listen to taps.
    static constexpr float kPromptSeconds = 6;

    static nest::Scene* createScene();
    static BabyChooseScene* create();
    bool init() override;
    void initData();

    void babyChoosed(DressBaby* baby, bool isBoy);
    void NextBtnClicked(nest::Ref* sender) override;

    DressBaby* getFirstBaby() const { return firstBaby; }
    DressBaby* getSecondBaby() const { return secondBaby; }
    nest::Sprite* getSelectMark() const { return selectMark; }
    bool getChosenIsBoy() const { return _isboy; }

    const char* getDescription() const override { return "BabyChooseScene"; }

protected:
    using GameBaseScene::init;
    BabyChooseScene() = default;
    template <class T, class... Args>
    friend T* createLayer(Args&&... args);

    // Children of this scene (the mark a child of the chosen baby).
    DressBaby* firstBaby = nullptr;
    DressBaby* secondBaby = nullptr;
    bool _isboy = false;
    nest::Sprite* selectMark = nullptr;
    bool leaving = false;
};
