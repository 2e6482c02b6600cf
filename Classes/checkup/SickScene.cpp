// The checkup room's tool bar and the four tools' timelines.
#include "checkup/SickScene.h"

#include <string>

#include "basics/VisibleRect.h"
#include "checkup/HeartSensorTool.h"
#include "checkup/ScaleModel.h"
#include "checkup/Test_WomenModel.h"
#include "checkup/Thermometer.h"
#include "checkup/XRayTool.h"
#include "game/GameController.h"
#include "game/SceneFactory.h"
#include "nest/actions/CompositeActions.h"
#include "nest/actions/EaseActions.h"
#include "nest/actions/InstantActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/audio/AudioEngine.h"
#include "nest/scene/Scene.h"
#include "nest/ui/ProgressTimer.h"
#include "widgets/Celebration.h"
#include "widgets/SpriteButton.h"

namespace {

// Builds the checkup room and sends each tap on the tool bar to one of four tools. The thermometer
// and the scale are timed chains: the scene brings the instrument in, the instrument measures and
// calls back through its delegate, and the scene pulses it, removes it and accepts taps again. The
// heart monitor and the x-ray have no such end; they stay until a tap on a tool closes them, and
// at most one is open. Leaving the room has to cut the timed chains short first.
std::string iconName(int tag, bool pressed) {
    return "icon_" + std::to_string(tag - 300) + (pressed ? "_h.png" : ".png");
}

// Two short pulses and a pause: how a finished instrument shows its reading.
std::vector<nest::FiniteTimeAction*> pulsesAndPause() {
    // The steps add up to 2.0 s. Each call makes new action objects, so two nodes can run the same
    // pulses side by side.
    return {nest::ScaleTo::create(0.3f, 1.05f), nest::ScaleTo::create(0.2f, 1.0f), nest::ScaleTo::create(0.3f, 1.05f),
            nest::ScaleTo::create(0.2f, 1.0f), nest::DelayTime::create(1.0f)};
}

} // namespace

nest::Scene* SickScene::createScene() { return wrapInScene(create()); }

SickScene* SickScene::create() { return createLayer<SickScene>(); }

bool SickScene::init() {
    if (!GameBaseScene::init("bg_sickroom.jpg")) return false;
    // The pressed icons and the tools come in on a tap: asked for once the fade is over, in the
    // tool bar's order, and kept.
    std::vector<std::string> tools;
    // For example, iconName(301, true) gives "icon_1_h.png".
    for (int tag : {kThermometerTag, kHeartTag, kScaleTag, kXRayTag}) tools.push_back(iconName(tag, true));
    for (const char* name : {"thermometer_1.png", "thermometer_2.png", "thermometer_3.png", "safe.png",
                             "null_heart_sensor.png", "heart_sensor.png", "heart_1.png", "heart_2.png", "scales.png",
                             "scales_1.png", "scales_2.png", "x_ray_1.png", "x_ray_2.png", "x_ray_3.png",
                             "baby_mask.png"})
        tools.emplace_back(name);
    keepReadyAfterTheFade(tools);
    prefetchAfterTheFade(Celebration::pictureNames());
    setBtnShowStatus(true, false, true, false);
    initData();
    return true;
}

void SickScene::initData() {
    mother = Test_WomenModel::create();
    if (mother) {
        VisibleRect::setPosition(mother, 457, 375);
        addChild(mother, 10);
    }
    // Added in this order: thermometer, heart monitor, scale, x-ray.
    const int tags[4] = {kThermometerTag, kHeartTag, kScaleTag, kXRayTag};
    for (int tag : tags) {
        // The tag, not the order of adding, sets the place: the heart monitor is added second, but
        // tag 303 gives index 2 and so y 411, below the scale at 544.
        const int index = tag - 301;
        const float ys[4] = {679, 544, 411, 277};
        SpriteButton* button = SpriteButton::create(iconName(tag, false).c_str(),
                                                    [this](nest::Ref* s) { ToolBtnClicked(s); }, true, false);
        // A button that could not be made leaves its slot null, and the other tools still work.
        if (!button) continue;
        button->setTag(tag);
        VisibleRect::setPosition(button, 107, ys[index], false, false, true, false);
        addChild(button);
        toolButtons[index] = button;
    }
}

void SickScene::showNormalImage(int tag) {
    // The cast gives null both for a missing child and for one that is not a sprite, so an unknown
    // tag changes nothing.
    if (auto* button = dynamic_cast<nest::Sprite*>(getChildByTag(tag))) button->setTexture(iconName(tag, false));
}

void SickScene::ToolBtnClicked(nest::Ref* sender) {
    // While an instrument is measuring, taps are dropped; a second measurement would overwrite the
    // pointer to the first.
    if (!toolsEnabled) return;
    auto* button = static_cast<SpriteButton*>(sender);
    const int tag = button->getTag();
    button->setTexture(iconName(tag, true));
    // 0 means that no tool has been tapped yet. Tapping the selected tool again must not undo the
    // pressed picture set just above.
    if (selectedTool != 0 && selectedTool != tag) showNormalImage(selectedTool);
    selectedTool = tag;
    switch (tag) {
    case kThermometerTag: TakeTemperature(); break;
    case kScaleTag: TakeBodyWeight(); break;
    case kHeartTag: TakeHeartbeats(); break;
    case kXRayTag: TakeXRay(); break;
    default: break;
    }
}

// Clears both pointers along with the removals, because a child may be gone once its parent lets
// go of it and later taps test these pointers.
void SickScene::closeHeartAndXRay() {
    if (heartTool) {
        heartTool->removeFromParent();
        heartTool = nullptr;
    }
    if (xrayTool) {
        xrayTool->removeFromParent();
        xrayTool = nullptr;
    }
}

void SickScene::TakeTemperature() {
    closeHeartAndXRay();
    toolsEnabled = false;
    thermometer = Thermometer::create();
    if (!thermometer) return;
    thermometer->setThermometerActionDelegate(this);
    VisibleRect::setPosition(thermometer, 702, 490);
    thermometer->setOpacity(0);
    addChild(thermometer, 11);
    // The callback holds this instrument itself and runs on the instrument's own sequence, so it
    // doesn't depend on what the member points to by then.
    Thermometer* measuring = thermometer;
    thermometer->runAction(nest::Sequence::create(
        {nest::FadeIn::create(1.0f), nest::CallFunc::create([measuring] { measuring->TakeTemperatureAction(); })}));
}

void SickScene::ThermometerActionEnd() {
    if (nest::Sprite* stamp = nest::Sprite::create("safe.png")) {
        nest::Vec2 centre = VisibleRect::getDesignCeneter();
        VisibleRect::setPosition(stamp, centre.x, centre.y + 70);
        // Above the whole room: into the engine scene that holds it.
        nest::Node* holder = getParent() ? getParent() : this;
        holder->addChild(stamp, 100);
        stamp->setOpacity(0);
        // The stamp lasts 0.5 + 2.0 + 1.0 = 3.5 s on its own sequence, while the thermometer goes
        // after 2.0 s, so the tools work again before the stamp has left.
        stamp->runAction(nest::Sequence::create(
            {nest::FadeIn::create(0.5f), nest::DelayTime::create(2.0f),
             nest::EaseIn::create(nest::MoveBy::create(1.0f, nest::Vec2(0, -500)), 5), nest::RemoveSelf::create()}));
    }
    if (!thermometer) return;
    auto steps = pulsesAndPause();
    // Removal has to be the last step, since the sequence runs on the very node being removed.
    steps.push_back(nest::CallFunc::create([this] {
        thermometer->removeFromParent();
        thermometer = nullptr;
        toolsEnabled = true;
        showNormalImage(kThermometerTag);
    }));
    thermometer->runAction(nest::Sequence::create(steps));
}

void SickScene::TakeBodyWeight() {
    closeHeartAndXRay();
    toolsEnabled = false;
    scalePlatform = nest::Sprite::create("scales.png");
    if (!scalePlatform) return;
    VisibleRect::setPosition(scalePlatform, 455, -80);
    addChild(scalePlatform, 9);
    // MoveTo works in engine coordinates, so the target is converted here;
    // VisibleRect::setPosition takes the design position directly.
    nest::Vec2 up = VisibleRect::getRealPositionForDesignPosition(nest::Vec2(455, 20));
    // The platform rises for 0.5 s, the dial appears and squashes for 0.4 s, and the needle turns
    // for 2 s, so ScaleModelActionEnd comes about 2.9 s after the tap.
    scalePlatform->runAction(nest::Sequence::create({nest::MoveTo::create(0.5f, up), nest::CallFunc::create([this] {
                                                         scaleDial = ScaleModel::create();
                                                         if (!scaleDial) return;
                                                         scaleDial->setScaleModelDelegate(this);
                                                         VisibleRect::setPosition(scaleDial, 720, 543);
                                                         addChild(scaleDial, 11);
                                                         ScaleModel* dial = scaleDial;
                                                         dial->runAction(nest::Sequence::create(
                                                             {nest::ScaleTo::create(0.2f, 1.2f, 0.9f),
                                                              nest::ScaleTo::create(0.2f, 1.0f, 1.0f),
                                                              nest::CallFunc::create([dial] { dial->beginRoundAction(); })}));
                                                     })}));
}

void SickScene::ScaleModelActionEnd() {
    nest::AudioEngine::getInstance().playEffect("female_lark_great.mp3");
    if (!scaleDial) return;
    // The needle and the dial get separate sequences of equal length, 2.0 s of pulses and pause
    // and 1.0 s of fading, so they vanish together.
    auto needleSteps = pulsesAndPause();
    needleSteps.push_back(nest::FadeOut::create(1.0f));
    scaleDial->getNeedle()->runAction(nest::Sequence::create(needleSteps));

    auto dialSteps = pulsesAndPause();
    dialSteps.push_back(nest::FadeOut::create(1.0f));
    // This runs on the dial, the longest-lived part of the chain, so the platform and the dial can
    // both be cleared here before taps are accepted again.
    dialSteps.push_back(nest::CallFunc::create([this] {
        if (scalePlatform) scalePlatform->removeFromParent();
        scalePlatform = nullptr;
        scaleDial->removeFromParent();
        scaleDial = nullptr;
        toolsEnabled = true;
        showNormalImage(kScaleTag);
    }));
    scaleDial->runAction(nest::Sequence::create(dialSteps));
}

void SickScene::TakeHeartbeats() {
    // A tap while the monitor is open only closes it; returning here keeps it from being opened
    // again at once.
    if (heartTool) {
        heartTool->removeFromParent();
        heartTool = nullptr;
        return;
    }
    if (xrayTool) {
        xrayTool->removeFromParent();
        xrayTool = nullptr;
    }
    heartTool = HeartSensorTool::create();
    if (!heartTool) return;
    VisibleRect::setPosition(heartTool, 831, 562);
    addChild(heartTool, 11);
}

void SickScene::TakeXRay() {
    if (xrayTool) {
        xrayTool->removeFromParent();
        xrayTool = nullptr;
        return;
    }
    if (heartTool) {
        heartTool->removeFromParent();
        heartTool = nullptr;
    }
    // Each opening builds a new tool, so the plate starts at home and the reveal can happen again.
    xrayTool = XRayTool::create();
    if (!xrayTool) return;
    VisibleRect::setPosition(xrayTool, 842, 356);
    addChild(xrayTool, 11);
}

// Stopping a node's actions doesn't stop its children's. The column and the needle run the
// sequences that call the delegates, so they are stopped separately.
void SickScene::stopMeasurements() {
    if (thermometer) {
        thermometer->stopAllActions();
        thermometer->getColumn()->stopAllActions();
    }
    if (scalePlatform) scalePlatform->stopAllActions();
    if (scaleDial) {
        scaleDial->stopAllActions();
        scaleDial->getNeedle()->stopAllActions();
    }
}

void SickScene::NextBtnClicked(nest::Ref* sender) {
    // Actions are stopped before the effects, so that no pending step is left to start a new sound
    // after the silence.
    stopMeasurements();
    nest::AudioEngine::getInstance().stopAllEffects();
    GameBaseScene::NextBtnClicked(sender);
    GameController::getInstance()->GoRoomChooseScene();
}
