// Layers take the size of the canvas.
#include "nest/scene/Layer.h"

#include "nest/render/Renderer.h"
#include "nest/runtime/Director.h"

namespace nest {

// Calls init() before handing the layer out, so callers get one that already has its size. The
// reference from new goes to the autorelease pool, so whoever wants to keep the layer must retain
// it or add it to a parent.
Layer* Layer::create() {
    auto* layer = new Layer();
    layer->init();
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    // The canvas size is read once, here; a later change of the canvas does not resize an existing
    // layer.
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size s = Director::getInstance().getWinSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    layer->initWithColor(color, width, height);
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    setContentSize(Size(width, height));
    // The colour and opacity are this layer's paint, not a tint for what it holds.
    setCascadeOpacityEnabled(false);
    setCascadeColorEnabled(false);
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& m) {
    unsigned a = displayedOpacity_;
    // Fully transparent paint adds nothing, so no quad is issued; children are still visited, as
    // visit() handles them separately.
    if (a == 0) return;
    // Premultiplies the colour by the opacity, rounding down: red 200 at opacity 128 becomes 200 *
    // 128 / 255 = 100.
    uint8_t r = uint8_t(displayedColor_.r * a / 255), g = uint8_t(displayedColor_.g * a / 255),
            b = uint8_t(displayedColor_.b * a / 255);
    auto corner = [&](float x, float y) {
        Vec2 p = m.apply(Vec2(x, y));
        return QuadVertex{p.x, p.y, r, g, b, uint8_t(a), 0, 0};
    };
    float w = contentSize_.width, h = contentSize_.height;
    // Corners go top left, bottom left, top right, bottom right, the same order as
    // Sprite::makeQuad.
    Quad q{corner(0, h), corner(0, 0), corner(w, h), corner(w, 0)};
    renderer.drawQuads(nullptr, BlendMode::Normal, &q, 1);
}

} // namespace nest
