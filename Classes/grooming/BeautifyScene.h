// Room 5, grooming: the baby (or both twins) sits on a sofa, poorly with a rash on the face, a
// rash on the body and a runny nose, the hair all tousled. From the cabinet the player rubs the
// cream on the face, the powder puff on the body and the tissue on the nose, in any order; the
// comb and the teddy bear are treats. When every baby is well the room celebrates.
#pragma once

#include "game/GameBaseScene.h"
#include "widgets/DragSpriteDelegate.h"

namespace nest {
class ParticleSystemQuad;
class Scene;
class Sprite;
} // namespace nest
class BeautifyBaby;
class DragSprite;

class BeautifyScene : public GameBaseScene, public DragSpriteDelegate {
public:
    // The tools are told apart by these node tags.
    static constexpr int kBearTag = 1001;
    static constexpr int kCombTag = 1002;
    static constexpr int kTissueTag = 1003;
    static constexpr int kCreamTag = 1004;
    static constexpr int kPuffTag = 1005;
    static constexpr int kHeldZ = 50;
    static constexpr int kWellDoneZ = 50;
    static constexpr float kTwinsX[2] = {440, 733};
    static constexpr float kTwinsScale = 0.62f;

    static nest::Scene* createScene();
    static BeautifyScene* create();
    bool init() override;
    void initData();

    void DragSpriteTouchBegin(nest::Touch* touch, nest::Node* sprite) override;
    void DragSpriteTouchMove(nest::Touch* touch, nest::Node* sprite) override;
    void DragSpriteTouchEnd(nest::Touch* touch, nest::Node* sprite) override;
    // The platform took the touch away (an advertisement, the game going to the background):
    // the tool is put away as on a release, without giving the bear.
    void DragSpriteTouchCancel(nest::Touch* touch, nest::Node* sprite) override;
    void DragSpriteIdentityEnd(nest::Node* sprite) override;

    void babyCleanedCallback();
    void showWelldoneAnimate();
    void _createQiqiu();
    void NextBtnClicked(nest::Ref* sender) override;

    BeautifyBaby* getFirstBaby() const { return firstBaby; }
    BeautifyBaby* getSecondBaby() const { return secondBaby; }
    nest::Sprite* getCabinet() const { return cabinet; }
    nest::ParticleSystemQuad* getPowderParticle() const { return powderParticle; }

    const char* getDescription() const override { return "BeautifyScene"; }

protected:
    using GameBaseScene::init;
    BeautifyScene() = default;
    ~BeautifyScene() override;
    template <class T, class... Args>
    friend T* createLayer(Args&&... args);

    DragSprite* addTool(const char* picture, int tag, nest::Vec2 home, int z);
    nest::Sprite* addPicture(const char* picture, nest::Vec2 position, int z);
    // The first baby (then, with twins, the second) whose treatment is not done and whose head
    // (or body) is under the finger; null if none.
    BeautifyBaby* babyUnderFinger(nest::Touch* touch, bool onHead, bool (BeautifyBaby::*done)() const) const;
    bool isOverBody(nest::Touch* touch, BeautifyBaby* baby) const;
    // The tool's loop handle, null for the bear.
    unsigned* soundOf(int tag);
    void keepLooping(unsigned& handle, const char* sound);
    // What letting go of a tool does apart from the bear: loop stopped, cream closed, powder
    // gone, the tool at home at depth 0.
    void putAway(DragSprite* tool);
    void removePowder();

    // Children of the scene, or of the cabinet for the tools (not owned).
    nest::Sprite* cabinet = nullptr;
    BeautifyBaby* firstBaby = nullptr;
    BeautifyBaby* secondBaby = nullptr;
    DragSprite* comb = nullptr;
    DragSprite* bear = nullptr;
    DragSprite* tissue = nullptr;
    nest::Sprite* tissueBox = nullptr;
    DragSprite* cream = nullptr;
    nest::Sprite* powderFront = nullptr;
    nest::Sprite* powderMiddle = nullptr;
    nest::Sprite* powderBack = nullptr;
    DragSprite* puff = nullptr;
    nest::ParticleSystemQuad* powderParticle = nullptr; // child of the cabinet while the puff is held

    // Looping effects, 0 when silent.
    unsigned combSound = 0;
    unsigned creamSound = 0;
    unsigned puffSound = 0;
    unsigned tissueSound = 0;
};
