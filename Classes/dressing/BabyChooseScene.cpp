// The choice of twin: the prompt, the taps and the mark.
#include "dressing/BabyChooseScene.h"

#include "basics/VisibleRect.h"
#include "dressing/DressBaby.h"
#include "dressing/DressScene.h"
#include "game/GameController.h"
#include "game/SceneFactory.h"
#include "nest/actions/CompositeActions.h"
#include "nest/actions/InstantActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/audio/AudioEngine.h"
#include "nest/base/Log.h"
#include "nest/scene/Sprite.h"

// Stages the choice between the twins and hands the answer on. The babies start deaf to taps while
// a prompt fades in and out, and the end of that wait enables both. A tap then arrives in
// babyChoosed through the baby's callback, which puts the mark on that baby and stores its gender,
// and Next opens the dressing scene with the stored value. A later tap replaces the earlier choice
// until leaving is set.
nest::Scene* BabyChooseScene::createScene() { return wrapInScene(create()); }

BabyChooseScene* BabyChooseScene::create() { return createLayer<BabyChooseScene>(); }

bool BabyChooseScene::init() {
    if (!GameBaseScene::init("dress_bg.jpg")) return false;
    keepReadyAfterTheFade({"dress_select.png"}); // the mark a tap puts on the chosen baby
    setBtnShowStatus(true, false, false, false);
    initData();
    return true;
}

void BabyChooseScene::initData() {
    const GameController* game = GameController::getInstance();
    // A stored gender of 0 makes a girl, any other value a boy.
    firstBaby = DressBaby::create(game->firstBabyGender != 0);
    secondBaby = DressBaby::create(game->secondBabyGender != 0);
    const float xs[] = {kFirstBabyX, kSecondBabyX};
    int i = 0;
    for (DressBaby* baby : {firstBaby, secondBaby}) {
        const float x = xs[i++];
        if (!baby) continue;
        baby->setEnable(false);
        baby->babyChoosedCallback = [this](DressBaby* b, bool isBoy) { babyChoosed(b, isBoy); };
        VisibleRect::setPosition(baby, x, kBabyY);
        addChild(baby);
    }

    nest::Sprite* prompt = nest::Sprite::create("dress_prompt.png");
    auto enableBabies = [this] {
        for (DressBaby* baby : {firstBaby, secondBaby})
            if (baby) baby->setEnable(true);
    };
    if (!prompt) {
        // Without its picture the wait is still kept, so the timing never depends on the art.
        scheduleOnce([enableBabies](float) { enableBabies(); }, kPromptSeconds, "enableBabies");
        return;
    }
    const nest::Vec2 centre = VisibleRect::getDesignCeneter();
    VisibleRect::setPosition(prompt, centre.x, centre.y);
    prompt->setOpacity(0);
    addChild(prompt, 10);
    // The steps add up to 2 + 1 + 2 + 1 = 6 seconds, the same as kPromptSeconds in the branch
    // without a picture; change both together.
    prompt->runAction(nest::Sequence::create(
        {nest::DelayTime::create(2.0f), nest::FadeIn::create(1.0f), nest::DelayTime::create(2.0f),
         nest::FadeOut::create(1.0f), nest::CallFunc::create([prompt, enableBabies] {
             prompt->removeFromParent();
             enableBabies();
         })}));
}

void BabyChooseScene::babyChoosed(DressBaby* baby, bool isBoy) {
    if (leaving || !baby) return;
    nest::AudioEngine::getInstance().playEffect("tap_category.mp3");
    // The mark is a child of the baby chosen before, so it is taken off there and a new one is
    // made, even when the same baby is tapped twice.
    if (selectMark) selectMark->removeFromParent();
    selectMark = nest::Sprite::create("dress_select.png");
    if (selectMark) {
        selectMark->setPosition(kMarkX, kMarkY);
        baby->addChild(selectMark);
    }
    setBtnShowStatus(true, false, true, false);
    _isboy = isBoy;
    nest::logDebug("===========_isboy:==== %d", int(_isboy));
}

void BabyChooseScene::NextBtnClicked(nest::Ref* sender) {
    if (leaving) return;
    // Set before the push, so a second press of Next or a late tap cannot open another dressing
    // scene or change the choice.
    leaving = true;
    GameBaseScene::NextBtnClicked(sender);
    GameController::getInstance()->PushSceneAnimated(DressScene::createScene(_isboy));
}
