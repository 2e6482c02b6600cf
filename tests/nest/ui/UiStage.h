// A headless stage whose resources are the UI fixtures, with an empty scene running.
#pragma once

#include "nest/runtime/Director.h"
#include "nest/scene/Scene.h"
#include "nest/testing/Stage.h"

namespace nest::uitest {

inline Stage::Options fixtureOptions() {
    Stage::Options o;
    o.resourceRoot = NEST_FIXTURES_DIR "/ui";
    return o;
}

struct UiStage : Stage {
    Scene* scene;
    UiStage() : Stage(fixtureOptions()) {
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        frame();
    }
    size_t logLinesWith(const std::string& text) const {
        size_t n = 0;
        for (const auto& line : log()->lines()) n += line.find(text) != std::string::npos;
        return n;
    }
};

} // namespace nest::uitest
