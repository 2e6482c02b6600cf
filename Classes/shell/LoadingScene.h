// The loading screen: one picture for 3 s, then the random generator is seeded, the default
// family stored, and the home screen replaces it (no transition).
#pragma once

#include <vector>

#include "nest/base/RefPtr.h"
#include "nest/render/Texture.h"
#include "nest/scene/Layer.h"

namespace nest {
class Scene;
}

class LoadingScene : public nest::Layer {
public:
    static nest::Scene* createScene();
    static LoadingScene* create();
    bool init() override;
    void endLoading(float dt);
    const char* getDescription() const override { return "LoadingScene"; }

private:
    std::vector<nest::RefPtr<nest::Texture>> homePictures; // held until the home screen has them
};
