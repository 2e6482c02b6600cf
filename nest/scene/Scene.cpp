// Scenes take the size of the canvas.
#include "nest/scene/Scene.h"

#include "nest/runtime/Director.h"

namespace nest {

Scene* Scene::create() {
    auto* scene = new Scene();
    scene->init();
    scene->autorelease();
    return scene;
}

bool Scene::init() {
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

} // namespace nest
