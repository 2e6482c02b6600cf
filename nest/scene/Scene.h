// The root of a scene graph that the director shows.
#pragma once

#include "nest/base/Geometry.h"
#include "nest/scene/Node.h"

namespace nest {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* getDescription() const override { return "Scene"; }

    // The canvas this scene was laid out on and the part of it that has to stay on screen. The
    // director stamps it when the scene first goes on the stack; a screen of another shape then
    // shows that part whole (with bars where needed) instead of cropping it.
    struct Layout {
        Size canvas;
        Rect shown;
        bool stamped = false;
    };
    const Layout& getLayout() const { return layout_; }
    void setLayout(const Layout& layout) { layout_ = layout; }

protected:
    Scene() = default;

private:
    Layout layout_;
};

} // namespace nest
