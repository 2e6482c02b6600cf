// Room 4, the bath: the baby sits in its tub under a shower head, with a shelf of tools on the
// left. The player showers the baby wet, soaps it foamy, scrubs the dirt off with the sponge,
// rinses, and dries it with the towel a hand brings in from the right; the hair dryer and the
// perfume are toys that always play. Twins take their baths one after the other; then the
// room celebrates. Next always leads back to the room choice.
#pragma once

#include "game/GameBaseScene.h"
#include "nest/base/Geometry.h"
#include "widgets/DragSpriteDelegate.h"

namespace nest {
class ParticleSystemQuad;
class Scene;
class Sprite;
} // namespace nest
class BabyShowerModel;
class DragSprite;

class ShowerScene : public GameBaseScene, public DragSpriteDelegate {
public:
    static constexpr int kSoapID = 1021;
    static constexpr int kShowerHeadID = 1022;
    static constexpr int kSpongeID = 1023;
    static constexpr int kDryerID = 1024;
    static constexpr int kPerfumeID = 1025;
    static constexpr int kTowelID = 1026;

    static nest::Scene* CreateScene();
    static ShowerScene* create();
    bool init() override;

    void DragSpriteTouchBegin(nest::Touch* touch, nest::Node* sprite) override;
    void DragSpriteTouchMove(nest::Touch* touch, nest::Node* sprite) override;
    void DragSpriteTouchEnd(nest::Touch* touch, nest::Node* sprite) override;
    void DragSpriteTouchCancel(nest::Touch* touch, nest::Node* sprite) override;
    void DragSpriteIdentityEnd(nest::Node* sprite) override;

    // The water timer: while the head pours over the baby it wets it and rinses the foam.
    void FaucetPet(float dt);
    void towelMoveIn();
    void towelMoveOut();
    void SpurtsPerfume();
    void showWelldoneAnimate();
    void _createQiqiu();

    void HomeBtnClicked(nest::Ref* sender) override;
    void NextBtnClicked(nest::Ref* sender) override;
    void onKeyReleased(nest::KeyCode keyCode, nest::Event* event) override;
    void onExitTransitionDidStart() override;

    // For tests and the monkey: what the room holds now (null where it holds nothing).
    BabyShowerModel* getBaby() const { return baby; }
    DragSprite* getTool(int id) const;
    nest::Sprite* getWetLayer() const { return wetLayer; }
    nest::Sprite* getDirt() const { return dirt; }
    nest::Sprite* getBubbleBody() const { return bubbleBody; }
    nest::Sprite* getBubbleBath() const { return bubbleBath; }
    nest::Sprite* getHand() const { return hand; }
    nest::ParticleSystemQuad* getWaterParticle() const { return waterParticle; }
    const nest::Rect& getWashArea() const { return washArea; }
    bool getIsBabyWet() const { return isBabyWet; }
    bool getIsSpongeUsable() const { return isSpongeUsable; }
    bool getIsShowerRunning() const { return isShowerRunning; }
    int getSoapStrokeCount() const { return soapStrokeCount; }
    int getShowerCount() const { return _showerCount; }
    bool getIsRoomFinished() const { return isRoomFinished; }

    const char* getDescription() const override { return "ShowerScene"; }

protected:
    using GameBaseScene::init;
    ShowerScene() = default;
    template <class T, class... Args>
    friend T* createLayer(Args&&... args);

    DragSprite* makeTool(const char* image, int id, float x, float y);
    bool isOverBaby(nest::Node* tool) const;
    void startFaucet();
    // The head is let go or sent home: no water, no shower sound.
    void stopShower();
    void removeFoam();
    void setToolsLocked(std::initializer_list<DragSprite*> tools, bool locked);
    // The room is being left or interrupted: every timer, loop and move stops.
    void stopRoom();
    // Every tool that is held or away goes home at once (which silences every loop).
    void sendToolsHome();
    void startSecondBath();

    // Children of this scene (non-owning; cleared where the scene removes them).
    DragSprite* showerHead = nullptr;
    DragSprite* soap = nullptr;
    DragSprite* sponge = nullptr;
    DragSprite* dryer = nullptr;
    DragSprite* perfume = nullptr;
    DragSprite* towel = nullptr;
    nest::Sprite* soapDish = nullptr;
    nest::ParticleSystemQuad* waterParticle = nullptr; // child of the shower head
    nest::Sprite* wetLayer = nullptr;
    nest::Sprite* dirt = nullptr;
    nest::Sprite* bubbleBody = nullptr;
    nest::Sprite* bubbleBath = nullptr;
    nest::Sprite* hand = nullptr;
    nest::Sprite* waterOver = nullptr;
    nest::Sprite* table = nullptr;
    BabyShowerModel* baby = nullptr;
    nest::Rect washArea;
    bool isBabyWet = false;
    bool isSpongeUsable = false;
    int soapStrokeCount = 0;
    bool isShowerRunning = false;
    unsigned showerSound = 0;
    unsigned soapSound = 0;
    unsigned towelSound = 0;
    unsigned dryerSound = 0;
    unsigned spongeSound = 0;
    int _showerCount = 0;
    bool isRoomFinished = false;
    // The towel has dried the baby and is on its way out; it is not sent home any more.
    bool isTowelLeaving = false;
};
