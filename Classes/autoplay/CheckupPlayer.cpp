// The checkup: the thermometer, the scale and the heart monitor for a look, then the x-ray plate
// over the belly until the babies are revealed.
#include "autoplay/Hands.h"
#include "autoplay/RoomPlayers.h"
#include "autoplay/SceneLookup.h"
#include "basics/VisibleRect.h"
#include "checkup/HeartSensorTool.h"
#include "checkup/SickScene.h"
#include "checkup/XRayTool.h"
#include "nest/scene/Sprite.h"
#include "widgets/DragSprite.h"

using nest::Vec2;

namespace {
constexpr int kThermometerButton = 301, kScaleButton = 302, kHeartButton = 303, kXRayButton = 304;

// Looks only at the direct children of the running content, so that content must exist. The rfind
// at position 0 is a prefix test: a picture name counts only if it begins with "word_".
bool revealShown() {
    for (nest::Node* child : runningContent()->getChildren())
        if (auto* s = dynamic_cast<nest::Sprite*>(child); s && s->getPictureName().rfind("word_", 0) == 0) return true;
    return false;
}
} // namespace

Play playCheckupRoom(Hands& hands) {
    if (!dynamic_cast<SickScene*>(runningContent())) co_return false;
    co_await hands.tap(findByTag(kThermometerButton));
    // Fixed waits like this one last the same game time at either pace; only the think() pauses
    // drop out when pace is 0.
    co_await hands.wait(5.2);
    co_await hands.think(0.5);
    co_await hands.tap(findByTag(kScaleButton));
    co_await hands.wait(6.0);
    co_await hands.think(0.5);
    co_await hands.tap(findByTag(kHeartButton));
    co_await hands.wait(0.3);
    // The monitor is optional: if it is not found the visit goes on, since the x-ray alone decides
    // the result.
    if (auto* monitor = findFirst<HeartSensorTool>()) {
        const Vec2 home = worldPosition(monitor->getSensor());
        const Vec2 baby = VisibleRect::getRealPositionForDesignPosition(Vec2(410, 335));
        hands.press(0, home);
        co_await hands.slide(0, home, baby, 0.6);
        co_await hands.wait(hands.pace > 0 ? 2.0 : 0.5);
        hands.release(0, baby);
        co_await hands.wait(0.3);
    }
    co_await hands.think(0.5);
    co_await hands.tap(findByTag(kXRayButton));
    co_await hands.wait(0.3);
    auto* xray = findFirst<XRayTool>();
    if (!xray) co_return false;
    const Vec2 home = worldPosition(xray->getPlate());
    const Vec2 belly = VisibleRect::getRealPositionForDesignPosition(Vec2(400, 345));
    hands.press(0, home);
    co_await hands.slide(0, home, belly, 0.8);
    // The answer is taken as soon as the plate reaches the belly. The words go away again, so a
    // look after the waits below could miss them.
    const bool revealed = revealShown();
    co_await hands.wait(1.0);
    hands.release(0, belly);
    co_await hands.wait(4.0); // the words come and go, the balloons fly
    co_return revealed;
}
