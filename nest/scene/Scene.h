// The root of a scene graph that the director shows.
#pragma once

#include "nest/scene/Node.h"

namespace nest {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* getDescription() const override { return "Scene"; }

protected:
    Scene() = default;
};

} // namespace nest
