// The heart monitor's spots, trace, beat and sound.
#include "checkup/HeartSensorTool.h"

#include <string>

#include "basics/VisibleRect.h"
#include "nest/actions/Animate.h"
#include "nest/actions/CompositeActions.h"
#include "nest/audio/AudioEngine.h"
#include "nest/base/Create.h"
#include "widgets/DragSprite.h"

// Shows a blank monitor with a heart icon and a draggable sensor, and turns the sensor's place
// into a running or blank display. Each drag move tests the sensor against two zones and either
// starts that zone's trace, beat and sound or ends them. Moves arrive many times inside one zone,
// so machineRunning and heartBeating turn repeated starts into no-ops. The looping sound's id is
// kept because lifting the finger, going home and leaving the stage all have to stop it.
HeartSensorTool* HeartSensorTool::create() {
    auto* tool = new HeartSensorTool();
    return nest::autoreleaseIfInitialised(tool, tool->init());
}

bool HeartSensorTool::init() {
    if (!initWithFile("null_heart_sensor.png")) return false;
    heart = nest::Sprite::create("heart_1.png");
    sensor = DragSprite::create("heart_sensor.png");
    if (!heart || !sensor) return false;
    heart->setPosition(85, 240);
    addChild(heart);
    sensor->setPosition(-100, -100);
    // The same point as the starting position, so going home puts the sensor back where it began.
    sensor->setIdentityPos(nest::Vec2(-100, -100));
    sensor->setDragSpriteDelegate(this);
    addChild(sensor, 10);

    // Only the corner is converted from design coordinates; the size is used as it stands.
    // DragSpriteTouchMove therefore has to compare a world position, not one local to the tool.
    babyZone = nest::Rect(VisibleRect::getRealPositionForDesignPosition(nest::Vec2(385, 310)), nest::Size(50, 50));
    momZone = nest::Rect(VisibleRect::getRealPositionForDesignPosition(nest::Vec2(450, 400)), nest::Size(30, 30));
    return true;
}

void HeartSensorTool::onExit() {
    // The sound loops by itself, so closing the tool in mid-drag would otherwise leave it playing.
    nest::AudioEngine::getInstance().stopEffectAndClear(heartSoundId);
    Sprite::onExit();
}

void HeartSensorTool::beginHeartBeatAniamte() {
    if (heartBeating) return;
    auto* animation = nest::Animation::create();
    animation->addSpriteFrameWithFile("heart_1.png");
    animation->addSpriteFrameWithFile("heart_2.png");
    // The second picture is listed twice to hold it longer: at 0.3 s a frame, one beat is 0.3 s of
    // heart_1 and 0.6 s of heart_2.
    animation->addSpriteFrameWithFile("heart_2.png");
    animation->setDelayPerUnit(0.3f);
    heart->runAction(nest::RepeatForever::create(nest::Animate::create(animation)));
    heartBeating = true;
}

void HeartSensorTool::endHeartBeatAniamte() {
    heart->stopAllActions();
    // Stopping the animation leaves whichever frame was showing, so the resting picture is set
    // again.
    heart->setTexture("heart_1.png");
    heartBeating = false;
}

void HeartSensorTool::beginMachineAniamte(const char* framePrefix) {
    // Without this check each move inside a zone would start another sound loop and overwrite the
    // only id that can stop the previous one.
    if (machineRunning) return;
    beginHeartBeatAniamte();
    heartSoundId = nest::AudioEngine::getInstance().playEffect("heart.mp3", true);
    auto* animation = nest::Animation::create();
    // The prefix "heart_sensor_" gives heart_sensor_0.png to heart_sensor_3.png, a loop of 1.2 s.
    for (int i = 0; i < 4; ++i) animation->addSpriteFrameWithFile(framePrefix + std::to_string(i) + ".png");
    animation->setDelayPerUnit(0.3f);
    runAction(nest::RepeatForever::create(nest::Animate::create(animation)));
    machineRunning = true;
}

void HeartSensorTool::beginBabyMachineAniamte() { beginMachineAniamte("heart_sensor_"); }

void HeartSensorTool::beginMomMachineAniamte() { beginMachineAniamte("m_heart_sensor_"); }

void HeartSensorTool::endMachineAniamte() {
    nest::AudioEngine::getInstance().stopEffectAndClear(heartSoundId);
    stopAllActions();
    setTexture("null_heart_sensor.png");
    endHeartBeatAniamte();
    machineRunning = false;
}

void HeartSensorTool::DragSpriteTouchBegin(nest::Touch*, nest::Node*) {}

void HeartSensorTool::DragSpriteTouchMove(nest::Touch*, nest::Node*) {
    // The sensor's anchor (its centre) decides, not its outline.
    nest::Vec2 at = convertToWorldSpace(sensor->getPosition());
    if (babyZone.containsPoint(at)) beginBabyMachineAniamte();
    else if (momZone.containsPoint(at)) beginMomMachineAniamte();
    else endMachineAniamte();
}

void HeartSensorTool::DragSpriteTouchEnd(nest::Touch*, nest::Node*) {
    endMachineAniamte();
    sensor->DragSpriteIdentity(false);
}

// A cancelled touch (the window lost it) ends like a lifted finger.
void HeartSensorTool::DragSpriteTouchCancel(nest::Touch* touch, nest::Node* sprite) { DragSpriteTouchEnd(touch, sprite); }

// Sent home (a lifted finger, the background, a break): the monitor and its sound stop with it.
void HeartSensorTool::DragSpriteIdentityEnd(nest::Node*) { endMachineAniamte(); }
