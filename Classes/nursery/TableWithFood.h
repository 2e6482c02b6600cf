// The nursery's milk kitchen: a table with one feeding bottle per baby, a water jug, a tin of
// milk powder and a ladle. Each bottle takes water once and three ladles of powder, in either
// order, and is shaken by a tap on its lid; when every bottle is mixed the table goes and the
// bottles glide aside, and the scene hears where they ended.
#pragma once

#include <functional>

#include "nest/base/RefPtr.h"
#include "nest/scene/Layer.h"
#include "nest/scene/Sprite.h"
#include "widgets/DragSpriteDelegate.h"

namespace nest {
class Ref;
}
class DragSprite;
class SpriteButton;
class TipFinger;

class TableWithFood : public nest::Layer, public DragSpriteDelegate {
public:
    static constexpr int kJugTag = 1002;
    static constexpr int kLadleTag = 1003;
    static constexpr int kWaterParticlesTag = 1005;
    static constexpr int kScoopsPerBottle = 3;

    static TableWithFood* create();
    bool init() override;

    void openMilkFeeder();
    void onMilkFeederTouched(nest::Ref* sender);

    void DragSpriteTouchBegin(nest::Touch* touch, nest::Node* sprite) override;
    void DragSpriteTouchMove(nest::Touch* touch, nest::Node* sprite) override;
    void DragSpriteTouchEnd(nest::Touch* touch, nest::Node* sprite) override;
    void DragSpriteTouchCancel(nest::Touch* touch, nest::Node* sprite) override { DragSpriteTouchEnd(touch, sprite); }
    void DragSpriteIdentityEnd(nest::Node* sprite) override;

    void onExit() override;
    const char* getDescription() const override { return "TableWithFood"; }

    // (first bottle's place, second bottle's place) in the scene; the second is the zero point
    // with one baby.
    std::function<void(nest::Vec2, nest::Vec2)> milkMixedCallback;

    struct Bottle {
        nest::RefPtr<nest::Sprite> bottleBack; // kept alive after it has left the table
        nest::Sprite* powderLevel = nullptr;   // children of bottleBack
        nest::Sprite* waterLevel = nullptr;
        nest::Sprite* bottleFront = nullptr;
        SpriteButton* bottleLid = nullptr;     // child of bottleFront
        TipFinger* bottleFinger = nullptr;     // child of bottleBack; removes itself when ended
        bool hasWater = false;
        int scoops = 0;
        bool isMixed = false;
        unsigned stirSoundId = 0;
    };
    const Bottle& bottle(int i) const { return bottles[i]; }
    int bottleCount() const { return twins ? 2 : 1; }
    nest::Sprite* getTableTop() const { return tableTop; }
    DragSprite* getJug() const { return jug; }
    DragSprite* getLadle() const { return ladle; }
    nest::Sprite* getTinLid() const { return tinLid; }
    nest::Sprite* getTin() const { return tin; }
    bool ladleHasPowder() const { return ladlePowder != nullptr; }

protected:
    TableWithFood() = default;

    Bottle* buildBottle(int i, nest::Vec2 at);
    void openTin();
    void closeTin();
    // The bowl of the ladle, a quarter of its width left of its centre, on the table.
    nest::Vec2 ladleBowl() const;
    bool overMouth(const Bottle& b, nest::Vec2 point) const;
    void refuseEmptyLadle();
    void pourPowder(int i);
    void pourWater(int i);
    void attachFingerIfReady(Bottle& b);
    bool allScooped() const;
    bool allWatered() const;
    void leaveOne();
    void leaveTwo();
    // Moves a bottle from the table to the scene, keeping its place on screen.
    void moveToScene(Bottle& b);

    bool twins = false;
    Bottle bottles[2];
    nest::Sprite* tableTop = nullptr; // child of the table until the bottles leave
    DragSprite* jug = nullptr;        // children of tableTop
    nest::Sprite* tin = nullptr;
    nest::Sprite* tinLid = nullptr;
    DragSprite* ladle = nullptr;
    nest::Sprite* ladlePowder = nullptr; // child of the ladle while it holds powder
    bool tinOpened = false;
    bool scoopDelivered = false;
    bool isPouring = false; // a scoop of powder is being poured (its loop is playing)
    unsigned powderSoundId = 0;
    unsigned waterSoundId = 0;
};
