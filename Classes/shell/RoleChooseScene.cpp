// Choosing a mother: the blink, the bounce and the draw of the family.
#include "shell/RoleChooseScene.h"

#include "basics/RandomDraw.h"
#include "basics/VisibleRect.h"
#include "bridges/PlatformBridges.h"
#include "game/GameController.h"
#include "game/SceneFactory.h"
#include "nest/actions/Animate.h"
#include "nest/actions/CompositeActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/base/Log.h"
#include "widgets/SpriteButton.h"

// Shows three mothers as buttons, starts them blinking one after another, and on a tap draws the
// family and moves on to the room choice. The tag carries the choice: initData sets it to
// kFirstMotherTag plus the index, and WomenSelected takes the base off again. The result travels
// in GameController, so it is stored before the scene switch.
nest::Scene* RoleChooseScene::createScene() { return wrapInScene(create()); }

RoleChooseScene* RoleChooseScene::create() { return createLayer<RoleChooseScene>(); }

bool RoleChooseScene::init() {
    if (!GameBaseScene::init("bg_select.jpg")) return false;
    setBtnShowStatus(true, false, false, false);
    initData();
    return true;
}

void RoleChooseScene::initData() {
    const float xs[3] = {202, 533, 850};
    for (int i = 0; i < 3; ++i) {
        std::string picture = "select_model_" + std::to_string(i) + "_common.png";
        mothers[i] = SpriteButton::create(picture.c_str(), [this](nest::Ref* s) { WomenSelected(s); }, true, false);
        // Her rug lies under her feet, placed like her so that it stays there on any screen.
        std::string rug = "select_rug_" + std::to_string(i) + ".png";
        // The rug is added before the mother so that she is drawn over it.
        if (nest::Sprite* piece = nest::Sprite::create(rug)) {
            VisibleRect::setPosition(piece, xs[i], 62);
            addChild(piece);
        }
        if (!mothers[i]) continue;
        VisibleRect::setPosition(mothers[i], xs[i], 377);
        mothers[i]->setTag(kFirstMotherTag + i);
        addChild(mothers[i]);
    }
    // A repeat count of 2 makes three calls, one for each mother, and the 0.3 s between them
    // staggers the blinks.
    schedule([this](float dt) { beginWomenAnimation(dt); }, 0.3f, 2, 0, "beginWomenAnimation");
}

void RoleChooseScene::beginWomenAnimation(float) {
    auto* animation = nest::Animation::create();
    std::string base = "select_model_" + std::to_string(blinkCounter);
    animation->addSpriteFrameWithFile(base + "_close_eye.png");
    // One frame with closed eyes and ten with open ones, at 0.2 s each, make a blink every 2.2 s.
    for (int i = 0; i < 10; ++i) animation->addSpriteFrameWithFile(base + "_common.png");
    animation->setDelayPerUnit(0.2f);
    animation->setLoops(1);
    SpriteButton* target = mothers[blinkCounter == 0 ? 0 : blinkCounter == 1 ? 1 : 2];
    // A mother whose button could not be made is passed over, and the counter still moves on to
    // the next.
    if (target) target->runAction(nest::RepeatForever::create(nest::Animate::create(animation)));
    ++blinkCounter;
}

void RoleChooseScene::onEnter() {
    GameBaseScene::onEnter();
    advertising->showBanner();
}

void RoleChooseScene::WomenSelected(nest::Ref* sender) {
    auto* mother = static_cast<nest::Node*>(sender);
    int tag = mother->getTag();
    // The bounce takes 0.4 s, and the switch below does not wait for it.
    mother->runAction(nest::Sequence::create({nest::ScaleTo::create(0.2f, 1.1f), nest::ScaleTo::create(0.2f, 1.0f)}));
    GameController* game = GameController::getInstance();
    game->isTwins = randomBetween(0, 1) != 0;
    game->firstBabyGender = randomBetween(0, 1);
    // Drawn even when there are no twins, so each choice takes the same three draws from the
    // random sequence.
    game->secondBabyGender = randomBetween(0, 1);
    nest::logDebug("isTwins:————————%d", int(game->isTwins));
    nest::logDebug("left:————————%d", game->firstBabyGender);
    nest::logDebug("right:————————%d", game->secondBabyGender);
    game->modelIndex = tag - kFirstMotherTag;
    game->GoRoomChooseScene();
}
