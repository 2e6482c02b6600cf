// Layers: full-screen containers; LayerColor also paints itself in one colour.
#pragma once

#include "nest/scene/Node.h"

namespace nest {

// Inherits Node's empty draw(), so a plain layer shows only its children.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* getDescription() const override { return "Layer"; }

protected:
    Layer() = default;
};

class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    // Takes the size from its arguments; create() calls this instead of init(), so the canvas size
    // matters only where the one-argument create() passes it in.
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;
    const char* getDescription() const override { return "LayerColor"; }

protected:
    LayerColor() = default;
};

} // namespace nest
