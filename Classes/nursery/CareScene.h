// Room 3, the nursery: the baby (or both twins) in a cot runs one chain of tasks. The diaper is
// changed with the hand that carries it away and brings a wipe and a fresh one; the milk is made
// on the milk table and the bottles are held to the mouths; a lullaby on the music player and the
// light switched off let the player rock the cots to sleep by tilting the device.
#pragma once

#include "game/GameBaseScene.h"
#include "nest/base/Geometry.h"
#include "widgets/DragSpriteDelegate.h"

namespace nest {
class Scene;
class Sprite;
} // namespace nest
class BabyOnBed;
class DragSprite;
class EatMusicPlayer;
class SpriteButton;
class TableWithFood;
class TipFinger;

class CareScene : public GameBaseScene, public DragSpriteDelegate {
public:
    static constexpr int kWipeTag = 1001;
    static constexpr int kFreshDiaperTag = 1002;
    static constexpr int kBottleTag = 1011;
    static constexpr int kSecondBottleTag = 1012;
    static constexpr int kRockPromptTag = 105;
    static constexpr int kHandSlideTag = 2255;
    // The dark overlay of the switched-off light, and what stays bright in front of it (below
    // the figures' celebration at 82).
    static constexpr int kDarkZ = 80;
    static constexpr int kAboveTheDarkZ = 81;

    static nest::Scene* createScene();
    static CareScene* create();
    bool init() override;
    void initData();
    void loadUserInterface();

    nest::Sprite* getHand() const { return hand; }

    void handIn();
    void handOut(BabyOnBed* baby);
    void readyToEat();
    void BabyDrinkEnd(BabyOnBed* baby);
    void MilkMixedEnd(nest::Vec2 first, nest::Vec2 second);
    void MusicPlayerIn(float elapsed);
    void musicBtnClicked(nest::Ref* sender);
    void beginPlayMusicCallback();
    void closeOropenLight(nest::Ref* sender);
    void enableAccelerometer(float elapsed);
    void NextBtnClicked(nest::Ref* sender) override;
    void _createQiqiu();

    void DragSpriteTouchBegin(nest::Touch* touch, nest::Node* sprite) override;
    void DragSpriteTouchMove(nest::Touch* touch, nest::Node* sprite) override;
    void DragSpriteTouchEnd(nest::Touch* touch, nest::Node* sprite) override;
    void DragSpriteTouchCancel(nest::Touch* touch, nest::Node* sprite) override { DragSpriteTouchEnd(touch, sprite); }
    void DragSpriteIdentityEnd(nest::Node*) override {}

    void onExit() override;
    const char* getDescription() const override { return "CareScene"; }

    // What the room shows, for its tests.
    BabyOnBed* getBaby() const { return baby; }
    BabyOnBed* getSecondBaby() const { return secondBaby; }
    TableWithFood* getMilkTable() const { return milkTable; }
    DragSprite* getWipe() const { return wipe; }
    DragSprite* getFreshDiaper() const { return freshDiaper; }
    DragSprite* getBottle() const { return bottle; }
    DragSprite* getSecondBottle() const { return secondBottle; }
    SpriteButton* getLightSwitch() const { return lightSwitch; }
    SpriteButton* getMusicButton() const { return musicButton; }
    EatMusicPlayer* getMusicPlayer() const { return musicPlayer; }
    nest::Node* getDarkOverlay() const { return darkOverlay; }
    bool isLightOn() const { return lightOn; }
    nest::Rect getMouthArea() const { return mouthArea; }
    nest::Rect getSecondMouthArea() const { return secondMouthArea; }

protected:
    using GameBaseScene::init;
    CareScene() = default;
    template <class T, class... Args>
    friend T* createLayer(Args&&... args);

    bool isTwins() const { return secondBaby != nullptr; }
    void giveWipeKit();
    void giveFreshDiaper();
    // The wipe's or the fresh diaper's place in a baby's own coordinates.
    nest::Vec2 inBaby(nest::Node* tool, BabyOnBed* figure) const;
    bool wipeHits(BabyOnBed* figure) const;
    bool freshDiaperFits(BabyOnBed* figure) const;
    void rub(BabyOnBed* figure);
    void layFreshDiaper();
    void showRockPrompt();
    void feedMove(DragSprite* tool);
    nest::Node* makeOverlay(int z);

    // Children of the scene, of the hand, or null; the pointers are cleared where the scene
    // removes them.
    BabyOnBed* baby = nullptr;
    BabyOnBed* secondBaby = nullptr;
    nest::Sprite* titleWord = nullptr;
    nest::Sprite* hand = nullptr;
    DragSprite* wipe = nullptr;
    nest::Sprite* wipeBox = nullptr;
    DragSprite* freshDiaper = nullptr;
    nest::Node* darkOverlay = nullptr;
    nest::Node* feedOverlay = nullptr;
    TableWithFood* milkTable = nullptr;
    DragSprite* bottle = nullptr;
    DragSprite* secondBottle = nullptr;
    nest::Rect mouthArea;
    nest::Rect secondMouthArea;
    EatMusicPlayer* musicPlayer = nullptr;
    SpriteButton* musicButton = nullptr;
    SpriteButton* lightSwitch = nullptr;
    bool lightOn = true;
    bool switchLocked = false;
    bool playerShown = false;
    // Records only: the prompt and the fingers remove themselves; these say they were given.
    bool rockPromptShown = false;
    bool switchHintGiven = false;
    TipFinger* switchFinger = nullptr; // live until the hint is followed
    TipFinger* playerFinger = nullptr; // live until the player is opened
    bool musicStarted = false;
    unsigned rubSoundId = 0;
    // A diaper dropped into the hand while it still slides in: the hand leaves when it is in.
    bool leaveWhenIn = false;
    BabyOnBed* leaveWith = nullptr;
};
