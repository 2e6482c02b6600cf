// Two touch areas and a tilt listener that report to the trace.
#include "ProbeScene.h"

#include "nest/base/Create.h"
#include "nest/base/Trace.h"
#include "nest/input/EventDispatcher.h"
#include "nest/input/EventListener.h"
#include "nest/input/Touch.h"
#include "nest/runtime/Device.h"
#include "nest/runtime/Director.h"
#include "nest/scene/Scene.h"

// Fills the window with a dark layer that listens for tilt and carries two coloured halves, each
// with its own touch listener. If initProbe fails, the scene is still returned, only without the
// layer. After setup the callbacks do the work, writing to the trace.
nest::Scene* ProbeScene::createScene() {
    nest::Scene* scene = nest::Scene::create();
    auto* probe = new ProbeScene();
    if (nest::autoreleaseIfInitialised(probe, probe->initProbe())) scene->addChild(probe);
    return scene;
}

bool ProbeScene::initProbe() {
    nest::Size size = nest::Director::getInstance().getWinSize();
    if (!initWithColor(nest::Color4B(40, 40, 60, 255), size.width, size.height)) return false;
    addHalf("left", 0, size.width / 2, size.height);
    addHalf("right", size.width / 2, size.width / 2, size.height);

    // The web frame loop dispatches acceleration only while this is enabled; without it the
    // listener below would stay silent there.
    nest::Device::setAccelerometerEnabled(true);
    auto* tilt = nest::EventListenerAcceleration::create([](nest::Acceleration* a, nest::Event*) {
        nest::trace("probe-tilt x=%.2f y=%.2f z=%.2f", a->x, a->y, a->z);
    });
    nest::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(tilt, this);
    return true;
}

// The callbacks keep the bare name pointer, so it must outlive them, as string literals do.
void ProbeScene::addHalf(const char* name, float x, float width, float height) {
    auto* half = nest::LayerColor::create(nest::Color4B(x == 0 ? 90 : 60, 120, x == 0 ? 60 : 150, 255), width, height);
    half->setPosition(x, 0);
    addChild(half);
    auto* listener = nest::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [half, name](nest::Touch* touch, nest::Event*) {
        nest::Vec2 p = half->convertToNodeSpace(touch->getLocation());
        nest::Size s = half->getContentSize();
        // Far edges are excluded so the halves don't share a touch: at width 1024, x = 512 is 512
        // in the left half, refused, and 0 in the right, taken.
        if (p.x < 0 || p.y < 0 || p.x >= s.width || p.y >= s.height) return false;
        nest::trace("probe-touch %s began id=%d", name, touch->getId());
        return true;
    };
    listener->onTouchEnded = [name](nest::Touch* touch, nest::Event*) {
        nest::trace("probe-touch %s ended id=%d", name, touch->getId());
    };
    nest::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, half);
}
