// The mothers' picture names and blink.
#include "game/MotherPictures.h"

#include "game/GameController.h"
#include "nest/actions/Animate.h"
#include "nest/actions/CompositeActions.h"
#include "nest/scene/Sprite.h"

// Builds picture names from the mother index held by GameController at the moment of the call, so
// a figure made earlier keeps its old pictures.
std::string MotherPictures::named(const char* suffix) {
    return "select_model_" + std::to_string(GameController::getInstance()->modelIndex) + "_" + suffix;
}

void MotherPictures::runBlink(nest::Sprite* figure) {
    auto* animation = nest::Animation::create();
    std::string open = named("common.png"), closed = named("close_eye.png");
    // Index 4 is the middle of 0 to 8, so eight open frames, 2.4 s, also lie between one blink and
    // the next.
    for (int i = 0; i < 9; ++i) animation->addSpriteFrameWithFile(i == 4 ? closed : open);
    animation->setDelayPerUnit(0.3f);
    animation->setLoops(nest::Repeat::FOREVER_COUNT);
    figure->runAction(nest::Animate::create(animation));
}
