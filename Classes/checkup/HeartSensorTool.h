// The heart monitor: the player drags its sensor onto the mother's belly (the baby's heart)
// or her chest (her own); on a spot the trace runs, the heart icon beats and the heartbeat
// loops, anywhere else the screen goes blank. Letting go sends the sensor home at once.
#pragma once

#include "nest/scene/Sprite.h"
#include "widgets/DragSpriteDelegate.h"

class DragSprite;

class HeartSensorTool : public nest::Sprite, public DragSpriteDelegate {
public:
    static HeartSensorTool* create();
    bool init() override;
    void onExit() override;

    void beginHeartBeatAniamte();
    void endHeartBeatAniamte();
    void beginBabyMachineAniamte();
    void beginMomMachineAniamte();
    void endMachineAniamte();

    void DragSpriteTouchBegin(nest::Touch* touch, nest::Node* sprite) override;
    void DragSpriteTouchMove(nest::Touch* touch, nest::Node* sprite) override;
    void DragSpriteTouchEnd(nest::Touch* touch, nest::Node* sprite) override;
    void DragSpriteTouchCancel(nest::Touch* touch, nest::Node* sprite) override;
    void DragSpriteIdentityEnd(nest::Node* sprite) override;

    DragSprite* getSensor() const { return sensor; }
    nest::Sprite* getHeart() const { return heart; }
    const char* getDescription() const override { return "HeartSensorTool"; }

protected:
    HeartSensorTool() = default;
    // Starts the trace of one spot, unless a trace already runs.
    void beginMachineAniamte(const char* framePrefix);

    nest::Sprite* heart = nullptr;  // child
    DragSprite* sensor = nullptr;   // child
    nest::Rect babyZone;            // engine coordinates
    nest::Rect momZone;
    bool heartBeating = false;
    bool machineRunning = false;
    unsigned heartSoundId = 0;
};
