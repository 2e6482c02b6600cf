// The short wait before a room whose files are still on their way.
#include "shell/RoomWaitScene.h"

#include <cmath>

#include "basics/VisibleRect.h"
#include "game/GameController.h"
#include "game/SceneFactory.h"
#include "nest/actions/CompositeActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/base/Trace.h"
#include "nest/input/EventDispatcher.h"
#include "nest/input/EventListener.h"
#include "nest/runtime/Director.h"
#include "nest/scene/Scene.h"
#include "nest/scene/Sprite.h"

namespace {
constexpr int kStars = 6;
constexpr float kRingRadius = 70, kTurnSeconds = 2.4f;
constexpr float kPi = 3.14159265f;
} // namespace

RoomWaitScene::RoomWaitScene(std::string room, Check arrived, Open open)
    : room(std::move(room)), arrived(std::move(arrived)), open(std::move(open)) {}

nest::Scene* RoomWaitScene::createScene(std::string room, Check arrived, Open open) {
    return wrapInScene(create(std::move(room), std::move(arrived), std::move(open)));
}

RoomWaitScene* RoomWaitScene::create(std::string room, Check arrived, Open open) {
    return createLayer<RoomWaitScene>(std::move(room), std::move(arrived), std::move(open));
}

bool RoomWaitScene::init() {
    if (!Layer::init()) return false;
    const nest::Vec2 centre = VisibleRect::getDesignCeneter();
    if (auto* picture = nest::Sprite::create("loading_bg_android.jpg")) {
        VisibleRect::setPosition(picture, centre.x, centre.y);
        picture->setScale(VisibleRect::getCoverScale(picture->getContentSize()));
        addChild(picture);
    }
    // The ring turns as a whole; its stars are placed around its centre, fading out along it.
    auto* ring = nest::Node::create();
    VisibleRect::setPosition(ring, centre.x, centre.y - 230);
    for (int i = 0; i < kStars; ++i) {
        auto* star = nest::Sprite::create("particle_star.png");
        if (!star) break;
        const float angle = 2 * kPi * float(i) / kStars;
        star->setPosition(nest::Vec2(kRingRadius * std::cos(angle), kRingRadius * std::sin(angle)));
        star->setColor(nest::Color3B(255, 190, 60));
        star->setOpacity(uint8_t(255 - i * 30));
        ring->addChild(star);
    }
    ring->runAction(nest::RepeatForever::create(nest::RotateBy::create(kTurnSeconds, -360)));
    addChild(ring, 1);
    nest::trace("room-wait %s", room.c_str());
    scheduleUpdate();

    // The back key is the way out while the files are still on their way (a slow or lost
    // network): back to the room choice, which the child came from.
    auto* keys = nest::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](nest::KeyCode code, nest::Event*) {
        if (code != nest::KeyCode::KEY_BACK || opened) return;
        opened = true;
        GameController::getInstance()->GoRoomChooseScene();
    };
    nest::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void RoomWaitScene::update(float) {
    if (opened || !arrived()) return;
    opened = true;
    nest::trace("room-files-in %s", room.c_str());
    open();
}
